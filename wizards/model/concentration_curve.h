#pragma once

#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "wizards/model/conc_point.h"

struct ConcentrationSettings;

// The standard curve: concentration as a straight line or a quadratic in the absorbance, fitted
// over the points, optionally through the origin.

inline constexpr int kConcFitCurve = 0;
inline constexpr int kConcFitLinear = 1;  // any code other than the curve's counts as this
inline constexpr int kConcCurveSamples = 500;

// The largest magnitude of an absorbance or a concentration the fit works with: the squares and
// the sums of squares of up to 3700 such values stay finite, while values beyond it make the fit
// overflow and give no curve.
inline constexpr double kConcValueLimit = 1e150;
// Whether a standard's value can take part in a fit: finite and within the limit.
inline bool IsConcFitValue(double value) { return std::fabs(value) <= kConcValueLimit; }
// The value of a typed entry: the whole text one number (blanks around it allowed, a point as
// decimal separator) that can take part in a fit; none for any other text ("1,5", "abc", "2e").
std::optional<double> ParseConcEntry(std::wstring_view text);

// Points a fit method needs: 3 for the curve, 2 for the straight line.
int ConcPointsNeeded(int fitMethod);

struct ConcCurveFit {
  bool m_bDone = false;        // a fit ran and its coefficients hold
  int m_nFitPoints = 0;        // points the fit used (the origin added when it was short)
  std::array<double, 3> m_c{};  // concentration = c0 + c1*A + c2*A^2
  double m_dGoodness = 0.0;    // R^2
  bool m_bQuadratic = false;
  // The fitted curve from 0 to 1.2 times the largest absorbance (empty without a fit).
  std::vector<double> m_adCurveX, m_adCurveY;
  // Axis ranges around the points, 0 always included; valid with m_bDone.
  double m_dXLo = 0.0, m_dXHi = 0.0, m_dYLo = 0.0, m_dYHi = 0.0;
  // Prediction minus concentration per point; empty without a fit or with fewer than 2 points.
  std::vector<double> m_adResiduals;

  double Predict(double absorbance) const;
};

// Fits the points. Too few points (after adding the origin for a zero-intercept fit that is
// short), or points that do not determine the coefficients, give no fit.
ConcCurveFit FitConcCurve(const std::vector<ConcPoint>& points, int fitMethod, bool zeroIntercept);

// Deletes the points of the given indexes (each once, however often it is named); indexes
// outside the points are passed over. Returns the number of points deleted.
int DeleteConcPoints(std::vector<ConcPoint>& points, const std::vector<int>& indexes);

// The one value the standard curve takes from an absorbance spectrum (x the wavelengths, a the
// absorbances) by the settings' deal method: the absorbance nearest the single wavelength (the
// first of equal distances, none beyond 1000 nm), the mean over the averaging band, or the band
// integral. Nothing when there is no such value (no point, an empty band).
std::optional<double> ConcDealValue(const double* x, const double* a, int count, const ConcentrationSettings& settings);
