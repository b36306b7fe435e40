// The Raman view under a real display with the stand-in's `raman` scene (a 532 nm laser on
// cyclohexane): the curve against the Raman shift, the laser at 0 cm-1 and the bands at their
// shifts, peaks marked in the unit shown over a zoomed range, a new incident wavelength, nm on
// request, and a screenshot.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "chart/chart_axis.h"
#include "chart/chart_axis_label.h"
#include "platform/base/string_table.h"
#include "res/string_ids.h"
#include "tests/gui/measure_views/measure_view_test.h"
#include "views/model/x_axis_unit.h"
#include "views/raman_view.h"

namespace {

constexpr double kLaserNm = 532.0;  // the scene's `RamanLaser`

class RamanViewTest : public MeasureViewTest {
 protected:
  void SetUp() override {
    Start("raman");
    Store().m_dIncidentWavelength = kLaserNm;  // as the Raman wizard leaves it
    m_raman = Open<CRamanView>(MeasureKind::Raman);
    ASSERT_NE(m_raman, nullptr);
    Settle(*m_raman);
  }

  // The index of the curve's highest point within `halfWidth` of `x` (X in the unit shown).
  static size_t HighestNear(const ChartSerieBuffer& curve, double x, double halfWidth) {
    size_t best = 0;
    double bestY = -1.0;
    for (size_t i = 0; i < static_cast<size_t>(curve.count); ++i) {
      if (std::abs(curve.X[i] - x) > halfWidth || curve.Y[i] <= bestY) continue;
      best = i;
      bestY = curve.Y[i];
    }
    return best;
  }
  // The width of one pixel in the unit shown, at point i.
  static double PixelWidth(const ChartSerieBuffer& curve, size_t i) {
    return std::abs(curve.X[std::min(i + 1, static_cast<size_t>(curve.count) - 1)] - curve.X[i == 0 ? 0 : i - 1]) / 2.0;
  }

  CRamanView* m_raman = nullptr;
};

}  // namespace

TEST_F(RamanViewTest, TheBandsStandAtTheirShiftsAndTheLaserAtZero) {
  EXPECT_EQ(m_raman->m_strTitle, LoadResString(IDS_RAMAN_VIEW));
  EXPECT_EQ(m_raman->m_nXUnit, ToInt(XAxisUnit::RamanShift));
  EXPECT_EQ(m_raman->GetChart()->m_pBottomAxis->GetLabel()->GetText(), L"Raman Shift ( cm-1 )");
  // The 16-bit converter's full scale.
  EXPECT_EQ(m_raman->GetChart()->m_pLeftAxis->GetMaxValue(), 66000.0);
  PauseOn(*m_raman);

  const ChartSerieBuffer& curve = CurveOf(*m_raman);
  ASSERT_EQ(curve.name, L"Raman View");
  ASSERT_EQ(curve.count, kPixels);
  for (const double band : {0.0, 801.3, 1028.3, 1444.4, 2852.9}) {
    const size_t at = HighestNear(curve, band, 40.0);
    EXPECT_NEAR(curve.X[at], band, PixelWidth(curve, at)) << band << " cm-1";
  }
  // The user zooms in on the bands for the screenshot.
  m_raman->GetChart()->m_pBottomAxis->SetMinMax(-200.0, 3200.0);
  m_raman->GetChart()->m_pLeftAxis->SetMinMax(0.0, 16000.0);
  ASSERT_TRUE(WaitForUpdates(*m_raman, 2));
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("raman_view_cyclohexane.png")));
}

TEST_F(RamanViewTest, PeaksOfAZoomedRangeAreMarkedInRamanShift) {
  Settings().bShowPeak = 1;
  Settings().bShowFwhm = 1;
  PauseOn(*m_raman);
  // Only the 801.3 and 1028.3 cm-1 bands in view.
  m_raman->GetChart()->m_pBottomAxis->SetMinMax(700.0, 1100.0);
  ASSERT_TRUE(WaitForUpdates(*m_raman, 2));
  const ChartSerieBuffer& curve = CurveOf(*m_raman);
  std::vector<double> marks;
  for (const ChartPeakInfo& peak : m_raman->GetChart()->GetPeaks()) {
    if (peak.m_nPixel == 0) break;
    marks.push_back(peak.m_dPeakWave);
    // The bar spans the peak, its width the distance of its ends, all in cm-1.
    EXPECT_LT(peak.m_dLeftWave, peak.m_dPeakWave);
    EXPECT_GT(peak.m_dRightWave, peak.m_dPeakWave);
    EXPECT_NEAR(peak.m_dFwhm, peak.m_dRightWave - peak.m_dLeftWave, 1e-9);
    EXPECT_LT(peak.m_dFwhm, 100.0);
  }
  std::sort(marks.begin(), marks.end());
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_NEAR(marks[0], 801.3, PixelWidth(curve, HighestNear(curve, 801.3, 40.0)));
  EXPECT_NEAR(marks[1], 1028.3, PixelWidth(curve, HighestNear(curve, 1028.3, 40.0)));
  EXPECT_EQ(m_raman->GetChart()->GetPeakDisplay().m_strUnit, L"cm-1");
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("raman_view_peaks.png")));
}

TEST_F(RamanViewTest, ANewIncidentWavelengthAndTheNmUnitShowAtTheNextUpdate) {
  PauseOn(*m_raman);
  const ChartSerieBuffer& curve = CurveOf(*m_raman);
  const double nm = Wavelength(1000);
  Store().m_dIncidentWavelength = 540.0;
  ASSERT_TRUE(WaitForUpdates(*m_raman, 1));
  EXPECT_NEAR(curve.X[999], 1e7 / 540.0 - 1e7 / nm, 1e-9);

  m_raman->SetXUnit(ToInt(XAxisUnit::Nm));
  ASSERT_TRUE(WaitForUpdates(*m_raman, 1));
  EXPECT_EQ(curve.X[999], nm);
  EXPECT_EQ(m_raman->GetChart()->m_pBottomAxis->GetLabel()->GetText(), L"λ ( nm )");
}
