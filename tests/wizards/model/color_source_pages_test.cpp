/*
 * Checks that ColorSourcePages returns, for each of the three colour sources, exactly its ordered
 * list of wizard pages, each list ending with the colour options page. A failing case prints the
 * source as its integer value.
 */
#include "wizards/model/color_source_pages.h"

#include <gtest/gtest.h>

namespace {

using P = WizardPageId;

TEST(ColorSourcePages, EachSourceHasItsPagesAndEndsWithTheOptions) {
  const struct {
    ColorSource source;
    std::vector<WizardPageId> pages;
  } kCases[] = {
      {ColorSource::Reflectivity, {P::WhiteBoard, P::ReferenceTemp, P::Background, P::ColorOptions}},
      {ColorSource::RelIrradiance, {P::ReferenceTemp, P::Background, P::ColorOptions}},
      {ColorSource::AbsIrradiance, {P::Background, P::CalFile, P::ColorOptions}},
  };
  for (const auto& c : kCases) EXPECT_EQ(ColorSourcePages(c.source), c.pages) << static_cast<int>(c.source);
}

}  // namespace
