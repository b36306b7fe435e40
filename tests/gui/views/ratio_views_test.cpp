// The absorbance, transmissivity and reflectivity views under a real display, inside the main
// frame, with one virtual device attached through the stand-in library: each opened from its menu
// command after a background on the `dark` scene and a reference, showing the stand-in scene's own
// absorbance, transmittance and reflectance; the empty curves before a reference exists; the
// transmissivity view's peak markers on the curve's maxima in cm-1 and µm; the cursor spin of the
// wavelength variant in µm and its hold-to-repeat; and a screenshot of each view.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "chart/chart_axis.h"
#include "chart/chart_axis_label.h"
#include "chart/chart_drag_line_cursor.h"
#include "chart/chart_peak_annotations.h"
#include "chart/chart_serie.h"
#include "chart/chart_serie_base.h"
#include "chart/wx/tw_chart_ctrl.h"
#include "core/acquisition_settings.h"
#include "core/spectrum_store.h"
#include "platform/base/number_text.h"
#include "platform/spectrometer/include/spectrometer.h"
#include "platform/spectrometer/include/spectrometer_sim.h"
#include "platform/wx/wx_text.h"
#include "shell/command_ids.h"
#include "shell/main_frame.h"
#include "tests/gui/shell/live_view_test.h"
#include "tests/gui/shell/shell_test_support.h"
#include "tests/gui/support/gui_test.h"
#include "views/absorptivity_view.h"
#include "views/cursor_spin.h"
#include "views/model/x_axis_unit.h"
#include "views/reflectivity_view.h"
#include "views/transimission_view.h"

using namespace std::chrono_literals;
using namespace cmd;

namespace {

// The absorber's band centres (nm).
constexpr double kBandCentres[] = {430.0, 520.0, 630.0};

class RatioViewsTest : public LiveViewTest {
 protected:
  void SetUp() override {
    StartWithDevice("dark");
    ASSERT_TRUE(RunEventLoopUntil([&] { return Curve().count == kPixels; }, 5s)) << "no scan reached the chart";
  }

  // Opens a view from its menu command; it is the active view afterwards.
  template <class View>
  View* Open(int command) {
    SendFrameCommand(*m_frame, command);
    auto* view = dynamic_cast<View*>(m_frame->GetActiveView());
    EXPECT_NE(view, nullptr);
    return view;
  }
  static const ChartSerieBuffer& CurveOf(const CBaseView& view) { return view.GetChart()->GetSerieBuffers().front(); }
  // The curve's point nearest to a wavelength shown in nm.
  static std::size_t IndexNear(const ChartSerieBuffer& curve, double nm) {
    std::size_t best = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(curve.count); ++i)
      if (std::abs(curve.X[i] - nm) < std::abs(curve.X[best] - nm)) best = i;
    return best;
  }
  void Screenshot(const char* name) { EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath(name))); }
};

double SceneAbsorbance(double nm) {
  return -std::log10(SceneIrradiance("absorber", nm) / SceneIrradiance("lamp", nm));
}

}  // namespace

TEST_F(RatioViewsTest, AbsorbanceAndTransmissivityShowTheAbsorbersOwnBands) {
  StoreBackgroundAndReference("lamp");
  ShowScene("absorber");

  auto* absorbance = Open<CAbsorptivityView>(ID_OPEN_ABSORBANCE_VIEW);
  ASSERT_NE(absorbance, nullptr);
  EXPECT_EQ(absorbance->m_strTitle, L"Absorbance");
  EXPECT_EQ(absorbance->GetChart()->m_pLeftAxis->GetLabel()->GetText(), L"Absorbance(OD)");
  EXPECT_EQ(absorbance->GetChart()->m_pLeftAxis->GetMaxValue(), 3.5);
  ASSERT_TRUE(WaitForUpdates(*absorbance, 3));
  const ChartSerieBuffer& a = CurveOf(*absorbance);
  ASSERT_EQ(a.name, L"Absorbance View");
  ASSERT_EQ(a.count, kPixels);
  for (const double centre : kBandCentres) {
    const std::size_t i = IndexNear(a, centre);
    SCOPED_TRACE(a.X[i]);
    EXPECT_GT(SceneAbsorbance(a.X[i]), 0.3);
    EXPECT_NEAR(a.Y[i], SceneAbsorbance(a.X[i]), 0.002);
  }
  Screenshot("views_absorbance.png");

  auto* transmissivity = Open<CTransimissionView>(ID_OPEN_TRANSMISSIVITY_VIEW);
  ASSERT_NE(transmissivity, nullptr);
  EXPECT_EQ(transmissivity->m_strTitle, L"Transmissivity");
  EXPECT_EQ(transmissivity->GetChart()->m_pLeftAxis->GetLabel()->GetText(), L"Transmissivity(%)");
  ASSERT_TRUE(WaitForUpdates(*transmissivity, 3));
  const ChartSerieBuffer& t = CurveOf(*transmissivity);
  ASSERT_EQ(t.name, L"Transmissivity View");
  ASSERT_EQ(t.count, kPixels);
  // Over the lamp's useful range, band centres included: 100 · 10^(−A) within 0.5 %.
  for (std::size_t i = 0; i < static_cast<std::size_t>(t.count); ++i) {
    if (t.X[i] < 420.0 || t.X[i] > 1000.0) continue;
    const double expected = 100.0 * std::pow(10.0, -SceneAbsorbance(t.X[i]));
    ASSERT_NEAR(t.Y[i], expected, 0.005 * expected) << t.X[i];
  }
  Screenshot("views_transmissivity.png");
}

TEST_F(RatioViewsTest, ReflectivityShowsTheReflectorAgainstTheWhiteBoard) {
  StoreBackgroundAndReference("whiteboard");
  LoadStandIn("whiteboard", SpectrumDataType::WhiteBoard);
  ShowScene("reflector");

  auto* reflectivity = Open<CReflectivityView>(ID_OPEN_REFLECTIVITY_VIEW);
  ASSERT_NE(reflectivity, nullptr);
  EXPECT_EQ(reflectivity->m_strTitle, L"Reflectivity");
  EXPECT_EQ(reflectivity->GetChart()->m_pLeftAxis->GetLabel()->GetText(), L"Reflectivity (%)");
  EXPECT_EQ(reflectivity->GetChart()->m_pLeftAxis->GetMaxValue(), 120.0);
  ASSERT_TRUE(WaitForUpdates(*reflectivity, 3));
  const ChartSerieBuffer& r = CurveOf(*reflectivity);
  ASSERT_EQ(r.name, L"Reflectivity");
  ASSERT_EQ(r.count, kPixels);
  double worst = 0.0;
  double lowest = 100.0;
  double highest = 0.0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(r.count); ++i) {
    if (r.X[i] < 420.0 || r.X[i] > 1000.0) continue;
    const double expected = 100.0 * SceneIrradiance("reflector", r.X[i]) / SceneIrradiance("lamp", r.X[i]);
    ASSERT_NEAR(r.Y[i], expected, 0.5) << r.X[i];
    if (r.X[i] > 500.0) worst = std::max(worst, std::abs(r.Y[i] - expected) / expected);
    lowest = std::min(lowest, r.Y[i]);
    highest = std::max(highest, r.Y[i]);
  }
  EXPECT_LT(worst, 0.005);
  // The green sample with its red edge.
  EXPECT_LT(lowest, 10.0);
  EXPECT_GT(highest, 40.0);
  Screenshot("views_reflectivity.png");
}

TEST_F(RatioViewsTest, WithoutAReferenceTheCurvesAreEmpty) {
  // Made before its first update the absorbance view shows the raw spectrum; the update empties
  // its curve. The reflectivity view starts empty; the transmissivity view has nothing to keep.
  auto* absorbance = Open<CAbsorptivityView>(ID_OPEN_ABSORBANCE_VIEW);
  ASSERT_NE(absorbance, nullptr);
  EXPECT_EQ(CurveOf(*absorbance).count, kPixels);
  ASSERT_TRUE(WaitForUpdates(*absorbance, 2));
  EXPECT_EQ(CurveOf(*absorbance).count, 0);

  auto* reflectivity = Open<CReflectivityView>(ID_OPEN_REFLECTIVITY_VIEW);
  ASSERT_NE(reflectivity, nullptr);
  EXPECT_EQ(CurveOf(*reflectivity).count, 0);
  auto* transmissivity = Open<CTransimissionView>(ID_OPEN_TRANSMISSIVITY_VIEW);
  ASSERT_NE(transmissivity, nullptr);
  ASSERT_TRUE(WaitForUpdates(*transmissivity, 2));
  EXPECT_EQ(CurveOf(*transmissivity).count, 0);

  // A reference without the white board still leaves the reflectivity empty.
  StoreBackgroundAndReference("lamp");
  SendFrameCommand(*m_frame, ID_OPEN_REFLECTIVITY_VIEW);
  auto* second = dynamic_cast<CReflectivityView*>(m_frame->GetActiveView());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->m_strTitle, L"Reflectivity(2)");
  ASSERT_TRUE(WaitForUpdates(*second, 2));
  EXPECT_EQ(CurveOf(*second).count, 0);
}

TEST_F(RatioViewsTest, TransmissivityPeaksSitOnTheCurvesMaximaInEveryUnit) {
  StoreBackgroundAndReference("lamp");
  ShowScene("absorber");
  auto* view = Open<CTransimissionView>(ID_OPEN_TRANSMISSIVITY_VIEW);
  ASSERT_NE(view, nullptr);
  Settings().bShowFwhm = 1;
  CTWChartCtrl& chart = *view->GetChart();
  struct Unit {
    int command;
    XAxisUnit unit;
  };
  for (const Unit shown : {Unit{ID_XUNIT_WAVENUMBER, XAxisUnit::Wavenumber}, Unit{ID_XUNIT_UM, XAxisUnit::Um},
                           Unit{ID_XUNIT_NM, XAxisUnit::Nm}}) {
    SendFrameCommand(*m_frame, shown.command);
    ASSERT_TRUE(WaitForUpdates(*view, 2));
    SCOPED_TRACE(view->m_nXUnit);
    // Zoomed in on the absorber's bands (420 to 700 nm in the unit shown): the peaks are searched
    // in the visible range, which holds the two transmission windows between the bands.
    const double a = WavelengthToX(shown.unit, 420.0, 0, 0.0);
    const double b = WavelengthToX(shown.unit, 700.0, 0, 0.0);
    chart.m_pBottomAxis->SetMinMax(std::min(a, b), std::max(a, b));
    ASSERT_TRUE(WaitForUpdates(*view, 2));
    const ChartSerieBuffer& curve = CurveOf(*view);
    const std::size_t listed = CountListedPeaks(chart.GetPeaks());
    ASSERT_EQ(listed, 2u);
    const auto* serie = dynamic_cast<const CChartSerieBase<SChartXYPoint>*>(chart.FindSerie(L"Transmissivity View"));
    ASSERT_NE(serie, nullptr);
    for (std::size_t k = 0; k < listed; ++k) {
      const ChartPeakInfo& peak = chart.GetPeaks()[k];
      const auto pixel = static_cast<std::size_t>(peak.m_nPixel);
      // The marker stands at the peak's own point, a maximum of the curve around it.
      EXPECT_DOUBLE_EQ(peak.m_dPeakWave, curve.X[pixel]) << k;
      const std::optional<unsigned> marker = FindPeakPoint(*serie, peak.m_dPeakWave);
      ASSERT_TRUE(marker) << k;
      EXPECT_EQ(serie->GetPoint(*marker).X, curve.X[pixel]) << k;
      EXPECT_EQ(serie->GetPoint(*marker).Y, curve.Y[pixel]) << k;
      for (std::size_t j = pixel - 10; j <= pixel + 10; ++j) EXPECT_LE(curve.Y[j], curve.Y[pixel]) << k << " " << j;
      // The bar spans the peak in the axis's unit and lies inside the axis.
      EXPECT_LT((peak.m_dLeftWave - peak.m_dPeakWave) * (peak.m_dRightWave - peak.m_dPeakWave), 0.0) << k;
      EXPECT_NEAR(peak.m_dFwhm, std::abs(peak.m_dRightWave - peak.m_dLeftWave), 1e-9);
      EXPECT_GE(std::min(peak.m_dLeftWave, peak.m_dRightWave), chart.m_pBottomAxis->GetMinValue());
      EXPECT_LE(std::max(peak.m_dLeftWave, peak.m_dRightWave), chart.m_pBottomAxis->GetMaxValue());
    }
    // The windows lie near 465 and 578 nm.
    for (std::size_t k = 0; k < listed; ++k) {
      const double nm = XToWavelength(shown.unit, chart.GetPeaks()[k].m_dPeakWave, 0.0);
      EXPECT_TRUE(std::abs(nm - 465.0) < 15.0 || std::abs(nm - 578.0) < 15.0) << nm;
    }
    if (shown.unit == XAxisUnit::Wavenumber) Screenshot("views_transmissivity_peaks_wavenumber.png");
  }
}

TEST_F(RatioViewsTest, TheWavelengthVariantsSpinStepsInTheUnitShownAndRepeatsWhileHeld) {
  StoreBackgroundAndReference("lamp");
  auto* view = Open<CAbsorptivityView>(ID_OPEN_ABSORBANCE_VIEW);
  ASSERT_NE(view, nullptr);
  SendFrameCommand(*m_frame, ID_XUNIT_UM);
  ASSERT_TRUE(WaitForUpdates(*view, 2));
  wxTextCtrl* edit = view->GetCursorEdit();
  CCursorSpin* spin = view->GetCursorSpin();
  CChartDragLineCursor& cursor = *view->GetChart()->m_pCursor;
  edit->ChangeValue("0.532");
  wxCommandEvent enter(wxEVT_TEXT_ENTER, edit->GetId());
  enter.SetEventObject(edit);
  edit->ProcessWindowEvent(enter);
  EXPECT_EQ(cursor.GetPosition(), 0.532);

  // One step is one device pixel, written in µm.
  const int pixel = SPWaveLengthToPixel(m_handle, 532.0);
  spin->SendStep(true);
  EXPECT_EQ(FromWx(edit->GetValue()), platform::FormatFixed(Wavelength(pixel + 1) / 1000.0, 4));
  EXPECT_DOUBLE_EQ(cursor.GetPosition(), Wavelength(pixel + 1) / 1000.0);

  // Held down on its upper half, the button repeats; let go, it stops.
  int steps = 0;
  spin->Bind(wxEVT_SPIN_UP, [&](wxSpinEvent& event) {
    ++steps;
    event.Skip();
  });
  wxMouseEvent press(wxEVT_LEFT_DOWN);
  press.SetPosition(wxPoint(spin->GetClientSize().GetWidth() / 2, 1));
  spin->ProcessWindowEvent(press);
  EXPECT_TRUE(RunEventLoopUntil([&] { return steps >= 5; }, 10s)) << "the held button repeats";
  wxMouseEvent release(wxEVT_LEFT_UP);
  spin->ProcessWindowEvent(release);
  EXPECT_GE(steps, 5);
  const int held = steps;
  const double where = cursor.GetPosition();
  EXPECT_GT(where, Wavelength(pixel + 5) / 1000.0);
  RunEventLoopFor(300ms);
  EXPECT_EQ(steps, held);
  EXPECT_EQ(cursor.GetPosition(), where);

  // In pixel numbers the edit holds whole numbers and a step is one pixel.
  SendFrameCommand(*m_frame, ID_XUNIT_PIXEL);
  ASSERT_TRUE(WaitForUpdates(*view, 2));
  edit->ChangeValue("1000");
  edit->ProcessWindowEvent(enter);
  spin->SendStep(true);
  EXPECT_EQ(FromWx(edit->GetValue()), L"1001");
  EXPECT_EQ(cursor.GetPosition(), 1001.0);
}
