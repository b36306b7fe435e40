/*
 * Tests MeasurementViewsFor. It takes a measurement kind number, a colour-source number and
 * whether an absolute-irradiance view is open. From these it gives the views to open, in order,
 * and whether they get their own tab group. Kinds 1 to 11 each have a case. Any other kind yields
 * an unknown result with no views. For kind 8, a colour source outside the three handled ones
 * leaves only the colour view.
 */
#include <gtest/gtest.h>

#include <vector>

#include "shell/model/measurement_views.h"
#include "views/model/color_source.h"

namespace {

using VT = ViewTemplate;
using MK = MeasureKind;

}  // namespace

TEST(MeasurementViews, EachKindOpensItsViewsInOrder) {
  // One table row: the raw kind number, the colour source as an integer (0 where the kind ignores
  // it), the open-view flag, then the expected views and tab-group flag.
  struct Case {
    int kind;
    int colorSource;
    bool absOpen;
    std::vector<ViewOpening> views;
    bool ownGroup;
  };
  // The colour sources are passed as plain integers, so the enum values are cast to feed the same
  // int parameter that MeasurementViewsFor takes.
  constexpr int kRefl = static_cast<int>(ColorSource::Reflectivity);
  constexpr int kRel = static_cast<int>(ColorSource::RelIrradiance);
  constexpr int kAbs = static_cast<int>(ColorSource::AbsIrradiance);
  // Kind 8 depends on the colour source. Absolute irradiance pairs AbsIrradiance with Color, and
  // relative irradiance pairs RelIrradiance with Color. Reflectivity opens RelIrradiance,
  // Reflectivity, then Color. Kind 10 skips its AbsIrradiance view when one is already open and
  // keeps Power.
  const Case cases[] = {
      {1, 0, false, {{VT::Spectrum, MK::Spectrum}}, false},
      {2, 0, false, {{VT::Transmission, MK::Transmissivity}}, false},
      {3, 0, false, {{VT::Reflectivity, MK::Reflectivity}}, false},
      {4, 0, false, {{VT::Absorptivity, MK::Absorbance}}, false},
      {5, 0, true, {{VT::AbsIrradiance, MK::AbsIrradiance, false}}, false},
      {6, 0, true, {{VT::AbsIrradiance, MK::AbsIrradiance}}, false},
      {7, 0, false, {{VT::RelIrradiance, MK::RelIrradiance}}, false},
      {8, kAbs, true, {{VT::AbsIrradiance, MK::AbsIrradiance}, {VT::Color, MK::Color}}, true},
      {8, kRel, false, {{VT::RelIrradiance, MK::RelIrradiance}, {VT::Color, MK::Color}}, true},
      {8, kRefl, false,
       {{VT::RelIrradiance, MK::RelIrradiance}, {VT::Reflectivity, MK::Reflectivity}, {VT::Color, MK::Color}}, true},
      {9, 0, false, {{VT::Raman, MK::Raman}}, false},
      {10, 0, false, {{VT::AbsIrradiance, MK::AbsIrradiance}, {VT::Power, MK::Power}}, true},
      {10, 0, true, {{VT::Power, MK::Power}}, true},
      {11, 0, false, {{VT::Concentration, MK::Concentration}}, false},
  };
  for (const Case& c : cases) {
    // The loop body is shared by every case, so the trace tags each failure with that case's kind,
    // source and flag.
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " source " << c.colorSource << " abs open " << c.absOpen);
    const MeasurementViews views = MeasurementViewsFor(c.kind, c.colorSource, c.absOpen);
    EXPECT_FALSE(views.isUnknown);
    EXPECT_EQ(views.ownTabGroup, c.ownGroup);
    EXPECT_EQ(views.views, c.views);
  }
}

TEST(MeasurementViews, KindsWithoutAViewAreUnknownApplications) {
  // Zero, a negative number and numbers past 11 all count as unknown: no views and no own tab
  // group.
  for (const int kind : {0, 12, 13, -1}) {
    SCOPED_TRACE(kind);
    const MeasurementViews views = MeasurementViewsFor(kind, 0, false);
    EXPECT_TRUE(views.isUnknown);
    EXPECT_TRUE(views.views.empty());
    EXPECT_FALSE(views.ownTabGroup);
  }
  // The constant is checked against its exact text, so any change to what the user is shown must
  // change this line too.
  EXPECT_EQ(kUnknownApplicationText, L"Unknow Application");
}

TEST(MeasurementViews, AColourSourceOutsideTheListOpensOnlyTheColourView) {
  // Colour source 7 matches none of the handled sources, so kind 8 falls back to the Color view
  // alone, still in its own tab group.
  const MeasurementViews views = MeasurementViewsFor(8, 7, false);
  EXPECT_EQ(views.views, (std::vector<ViewOpening>{{VT::Color, MK::Color}}));
  EXPECT_TRUE(views.ownTabGroup);
}
