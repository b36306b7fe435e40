/*
 * Fits standard points with a least-squares straight line or quadratic, and builds what the
 * standard-curve page draws: the sampled curve, axis ranges and per-point residuals.
 * ParseConcEntry screens typed entries, DeleteConcPoints removes chosen points, and ConcDealValue
 * reduces an absorbance spectrum to one value by the settings' deal method.
 */
#include "wizards/model/concentration_curve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "core/concentration_settings.h"
#include "core/integrate_band.h"
#include "core/least_squares.h"
#include "platform/base/number_text.h"

namespace {

constexpr double kCurveSpan = 1.2;
constexpr double kAxisMargin = 0.1;
constexpr double kSingleWaveSearch = 1000.0;
constexpr int kQuadraticCoefficients = 3;

}  // namespace

std::optional<double> ParseConcEntry(std::wstring_view text) {
  const std::optional<double> value = platform::ParseNumber(text);
  // NaN and the infinities fail IsConcFitValue, since their fabs is not within the limit, so they
  // are refused like text.
  if (!value || !IsConcFitValue(*value)) return std::nullopt;
  return value;
}

int ConcPointsNeeded(int fitMethod) { return fitMethod == kConcFitCurve ? 3 : 2; }

double ConcCurveFit::Predict(double absorbance) const {
  return m_bQuadratic ? EvalPolynomial(absorbance, m_c, kQuadraticCoefficients) : m_c[1] * absorbance + m_c[0];
}

ConcCurveFit FitConcCurve(const std::vector<ConcPoint>& points, int fitMethod, bool zeroIntercept) {
  ConcCurveFit fit;
  fit.m_bQuadratic = fitMethod == kConcFitCurve;
  std::vector<double> x, y;
  x.reserve(points.size() + 1);
  y.reserve(points.size() + 1);
  for (const ConcPoint& point : points) {
    x.push_back(point.dAbsorbance);
    y.push_back(point.dConcentration);
  }
  const int needed = ConcPointsNeeded(fitMethod);
  // The origin is added only to fill a short zero-intercept set. A straight line over one point
  // then fits that point and (0, 0), while two points get nothing added.
  if (static_cast<int>(x.size()) < needed && zeroIntercept) {
    x.push_back(0.0);
    y.push_back(0.0);
  }
  fit.m_nFitPoints = static_cast<int>(x.size());
  // Too few points leave m_bDone false but still report the count in m_nFitPoints.
  if (fit.m_nFitPoints < needed) return fit;

  bool ok = false;
  if (fit.m_bQuadratic) {
    ok = zeroIntercept ? PolyFitThroughOrigin(kQuadraticCoefficients, x, y, fit.m_c, fit.m_dGoodness)
                       : PolyFit(kQuadraticCoefficients, x, y, fit.m_c, fit.m_dGoodness);
  } else {
    double slope = 0.0, intercept = 0.0;
    ok = LinearFit(x, y, zeroIntercept, slope, intercept, fit.m_dGoodness);
    // Stored as c0 = intercept and c1 = slope so Predict's straight-line branch reads them.
    fit.m_c = {intercept, slope, 0.0};
  }
  if (!ok) {
    // Points that do not determine the curve (all at one absorbance, say) give no curve to use.
    fit.m_c = {};
    fit.m_dGoodness = 0.0;
    return fit;
  }
  fit.m_bDone = true;

  const double maxX = std::max(0.0, *std::max_element(x.begin(), x.end()));
  const double minX = std::min(0.0, *std::min_element(x.begin(), x.end()));
  // Samples run from 0 in 500 equal steps. For a largest absorbance of 1.0 the step is 0.0024 and
  // the last sample sits at 1.1976. With no positive absorbance, every sample is at 0.
  const double step = maxX * kCurveSpan / kConcCurveSamples;
  fit.m_adCurveX.resize(kConcCurveSamples);
  fit.m_adCurveY.resize(kConcCurveSamples);
  for (int k = 0; k < kConcCurveSamples; ++k) {
    const double at = k * step;
    fit.m_adCurveX[static_cast<size_t>(k)] = at;
    fit.m_adCurveY[static_cast<size_t>(k)] = fit.Predict(at);
  }
  // Ten per cent of the span goes on each side: points from 0 to 2 give an x axis from -0.2 to
  // 2.2.
  fit.m_dXLo = minX - kAxisMargin * (maxX - minX);
  fit.m_dXHi = maxX + kAxisMargin * (maxX - minX);
  const double maxY = std::max(-99999.0, *std::max_element(y.begin(), y.end()));
  const double minY = std::min(0.0, *std::min_element(y.begin(), y.end()));
  fit.m_dYLo = minY - kAxisMargin * (maxY - minY);
  fit.m_dYHi = maxY + kAxisMargin * (maxY - minY);

  // Counts only the caller's points, not an added origin.
  if (points.size() >= 2) {
    fit.m_adResiduals.reserve(points.size());
    for (const ConcPoint& point : points) fit.m_adResiduals.push_back(fit.Predict(point.dAbsorbance) - point.dConcentration);
  }
  return fit;
}

int DeleteConcPoints(std::vector<ConcPoint>& points, const std::vector<int>& indexes) {
  std::vector<bool> gone(points.size(), false);
  for (const int i : indexes)
    if (i >= 0 && static_cast<size_t>(i) < points.size()) gone[static_cast<size_t>(i)] = true;
  size_t kept = 0;
  // Compacts in place and keeps the survivors' order. For five points and indexes {1, 1, 7}, one
  // point goes and four stay.
  for (size_t i = 0; i < points.size(); ++i)
    if (!gone[i]) points[kept++] = points[i];
  const int deleted = static_cast<int>(points.size() - kept);
  points.resize(kept);
  return deleted;
}

std::optional<double> ConcDealValue(const double* x, const double* a, int count, const ConcentrationSettings& settings) {
  if (!x || !a || count <= 0) return std::nullopt;
  switch (settings.m_nDealMethod) {
    case static_cast<int>(DealMethod::SingleWavelength): {
      double best = kSingleWaveSearch;
      std::optional<double> value;
      for (int i = 0; i < count; ++i) {
        const double distance = std::fabs(x[i] - settings.m_dDealWave);
        // Strict less-than keeps the first of equal distances, and starting at 1000 admits only
        // wavelengths nearer than that.
        if (distance < best) {
          best = distance;
          value = a[i];
        }
      }
      return value;
    }
    case static_cast<int>(DealMethod::BandAverage): {
      double sum = 0.0;
      int n = 0;
      for (int i = 0; i < count; ++i) {
        // Both band edges are inclusive.
        if (x[i] >= settings.m_dAvgLo && x[i] <= settings.m_dAvgHi) {
          sum += a[i];
          ++n;
        }
      }
      if (n == 0) return std::nullopt;
      return sum / n;
    }
    default:
      return IntegrateBand(x, a, count, IntegrationMethodFromCode(settings.m_nIntMethod), settings.m_dIntLo,
                           settings.m_dIntHi);
  }
}
