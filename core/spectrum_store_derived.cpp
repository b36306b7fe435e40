// The quantities derived from the current spectrum and the saved spectra: absorbance,
// transmissivity, reflectivity and the concentration.
// They run on every redraw of their views, so they allocate nothing (the concentration's
// buffers are made once).

#include "core/spectrum_store.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <new>
#include <span>
#include <string>

#include "core/single_precision_absorbance.h"

namespace {

// A point further than this from the wanted wavelength is never taken as the nearest.
constexpr double kNearestSearchLimitNm = 1000.0;

// The marker in the path of the one loaded test file whose points the transmissivity shows.
constexpr wchar_t kTestFileMarker[] = L"Twtest";

// The index of the point nearest to `wavelength`: the smallest |wavelength - x[i]| below the
// search limit, the first of equal distances winning; -1 when no point is that near.
int FindNearestWithinLimit(const double* x, int n, double wavelength) {
  double best = kNearestSearchLimitNm;
  int index = -1;
  for (int i = 0; i < n; ++i) {
    const double distance = std::fabs(wavelength - x[i]);
    if (distance < best) {
      best = distance;
      index = i;
    }
  }
  return index;
}

constexpr double kPercent = 100.0;

static_assert(std::numeric_limits<double>::is_iec559, "a zero net value must divide to an infinity or NaN");

// v[i] := (v[i] - dark[i]) / net[i] * scale, over non-aliasing arrays. The division bounds the
// redraw path, so the loop first runs over an even count, which the compiler vectorises at the
// project's optimisation level, then over the last point. A zero net value gives an infinity or
// a NaN here; ZeroWhereNetIsZero or the absorbance's own checks turn it into 0.
void RatioInPlace(double* __restrict v, const double* __restrict dark, const double* __restrict net, int n,
                  double scale) {
  const int even = n & ~1;
  for (int i = 0; i < even; ++i) v[i] = (v[i] - dark[i]) / net[i] * scale;
  for (int i = even; i < n; ++i) v[i] = (v[i] - dark[i]) / net[i] * scale;
}

void ZeroWhereNetIsZero(double* v, const double* net, int n) {
  for (int i = 0; i < n; ++i)
    if (net[i] == 0.0) v[i] = 0.0;
}

// A slot's usable points, in arrays of exactly that length; no points for none.
SpectrumSlot ExactCopy(const SpectrumSlot* from) {
  SpectrumSlot to;
  if (!from) return to;
  const auto n = static_cast<std::ptrdiff_t>(from->UsableCount());
  to.m_pX.assign(from->m_pX.begin(), from->m_pX.begin() + n);
  to.m_pY.assign(from->m_pY.begin(), from->m_pY.begin() + n);
  to.m_nCount = static_cast<int>(n);
  return to;
}

}  // namespace

int CSpectrumStore::RatioPointCount(const SpectrumSlot& dark, const SpectrumSlot* net) {
  if (!net) return 0;
  return std::min(net->UsableCount(), dark.UsableCount());
}

bool CSpectrumStore::CopyCurrentValues(double* pY, int n) const {
  const std::lock_guard lock(m_currentMutex);
  if (!m_current.HasArrays()) return false;
  std::copy_n(m_current.m_pY.data(), n, pY);
  return true;
}

RatioReference CSpectrumStore::CurrentRatioReference() const {
  return RatioReference{ExactCopy(HeldBackground()), ExactCopy(HeldNetReference()), ExactCopy(HeldWhiteBoard())};
}

SpectrumSlot CSpectrumStore::CurrentBackground() const {
  return ExactCopy(HeldBackground());
}

SpectrumSlot CSpectrumStore::NetReferenceAgainst(const SpectrumSlot& background) const {
  SpectrumSlot net;
  if (!m_bReferenceSaved) return net;
  // Over the points both hold, as the store's own net reference is made.
  const auto n = static_cast<size_t>(std::min(m_reference.UsableCount(), background.UsableCount()));
  net.m_pX.assign(m_reference.m_pX.begin(), m_reference.m_pX.begin() + static_cast<std::ptrdiff_t>(n));
  net.m_pY.resize(n);
  for (size_t i = 0; i < n; ++i) net.m_pY[i] = m_reference.m_pY[i] - background.m_pY[i];
  net.m_nCount = static_cast<int>(n);
  return net;
}

bool CSpectrumStore::GetAbsorbance(double* pValue, double* pWave, int& nCount) const {
  return AbsorbanceAgainst(m_background, HeldNetReference(), pValue, pWave, nCount);
}

bool CSpectrumStore::GetAbsorbance(const RatioReference& against, double* pValue, double* pWave, int& nCount) const {
  return AbsorbanceAgainst(against.m_background, &against.m_net, pValue, pWave, nCount);
}

bool CSpectrumStore::GetTransmissivity(double* pValue, double* pWave, int& nCount) {
  return TransmissivityAgainst(m_background, HeldNetReference(), pValue, pWave, nCount);
}

bool CSpectrumStore::GetTransmissivity(const RatioReference& against, double* pValue, double* pWave, int& nCount) {
  return TransmissivityAgainst(against.m_background, &against.m_net, pValue, pWave, nCount);
}

bool CSpectrumStore::GetReflectivity(double* pValue, double* pWave, int& nCount) const {
  return ReflectivityAgainst(m_background, HeldNetReference(), HeldWhiteBoard(), pValue, pWave, nCount);
}

bool CSpectrumStore::GetReflectivity(const RatioReference& against, double* pValue, double* pWave, int& nCount) const {
  return ReflectivityAgainst(against.m_background, &against.m_net,
                             against.m_whiteBoard.HasArrays() ? &against.m_whiteBoard : nullptr, pValue, pWave, nCount);
}

bool CSpectrumStore::AbsorbanceAgainst(const SpectrumSlot& dark, const SpectrumSlot* net, double* pValue, double* pWave,
                                       int& nCount) const {
  nCount = 0;
  if (!pValue || !pWave || !net || !net->HasArrays()) return false;
  const int n = RatioPointCount(dark, net);
  if (!CopyCurrentValues(pValue, n)) return false;
  RatioInPlace(pValue, dark.m_pY.data(), net->m_pY.data(), n, 1.0);
  // Where N = 0 the ratio is an infinity or a NaN, which gives 0 as well.
  SinglePrecisionAbsorbance(std::span<double>(pValue, static_cast<size_t>(n)));
  std::copy_n(net->m_pX.data(), n, pWave);
  nCount = n;
  return true;
}

bool CSpectrumStore::TransmissivityAgainst(const SpectrumSlot& dark, const SpectrumSlot* net, double* pValue,
                                           double* pWave, int& nCount) {
  nCount = 0;
  if (!pValue || !pWave) return false;
  if (m_vecLoaded.size() == 1) {
    const SpectrumSlot& only = m_vecLoaded.front();
    if (only.m_strName.find(kTestFileMarker, 1) != std::wstring::npos) {
      const int n = std::min(only.UsableCount(), MAX_SPECTRUM_POINTS);
      std::copy_n(only.m_pX.data(), n, pWave);
      std::copy_n(only.m_pY.data(), n, pValue);
      nCount = n;
      m_bTestFile = true;
      return true;
    }
  }
  if (!net || !net->HasArrays()) return false;
  const int n = RatioPointCount(dark, net);
  if (!CopyCurrentValues(pValue, n)) return false;
  RatioInPlace(pValue, dark.m_pY.data(), net->m_pY.data(), n, kPercent);
  ZeroWhereNetIsZero(pValue, net->m_pY.data(), n);
  std::copy_n(net->m_pX.data(), n, pWave);
  nCount = n;
  return true;
}

bool CSpectrumStore::ReflectivityAgainst(const SpectrumSlot& dark, const SpectrumSlot* net, const SpectrumSlot* board,
                                         double* pValue, double* pWave, int& nCount) const {
  nCount = 0;
  if (!pValue || !pWave || !board || !net || !net->HasArrays()) return false;
  const int n = RatioPointCount(dark, net);
  if (!CopyCurrentValues(pValue, n)) return false;
  RatioInPlace(pValue, dark.m_pY.data(), net->m_pY.data(), n, kPercent);
  ZeroWhereNetIsZero(pValue, net->m_pY.data(), n);
  // Points past the board's own count have no board value: they count as W = 0.
  const int withBoard = std::min(n, board->UsableCount());
  const double* pBoard = board->m_pY.data();
  for (int i = 0; i < withBoard; ++i) pValue[i] = pBoard[i] == 0.0 ? 0.0 : pBoard[i] * pValue[i];
  std::fill(pValue + withBoard, pValue + n, 0.0);
  std::copy_n(net->m_pX.data(), n, pWave);
  nCount = n;
  return true;
}

bool CSpectrumStore::ComputeConcentration(double& result) {
  return ConcentrationAgainst(m_background, HeldNetReference(), result);
}

bool CSpectrumStore::ComputeConcentration(const RatioReference& against, double& result) {
  return ConcentrationAgainst(against.m_background, &against.m_net, result);
}

bool CSpectrumStore::ConcentrationAgainst(const SpectrumSlot& dark, const SpectrumSlot* net, double& result) {
  if (m_concWave.empty() || m_concValue.empty()) {
    try {
      m_concWave.assign(MAX_SPECTRUM_POINTS, 0.0);
      m_concValue.assign(MAX_SPECTRUM_POINTS, 0.0);
    } catch (const std::bad_alloc&) {
      m_concWave.clear();
      m_concValue.clear();
      return false;
    }
  }
  int n = 0;
  if (!AbsorbanceAgainst(dark, net, m_concValue.data(), m_concWave.data(), n) || n == 0) return false;
  const double* x = m_concWave.data();
  const double* a = m_concValue.data();

  double value = 0.0;
  if (m_conc.m_bDirect) {
    const int i = FindNearestWithinLimit(x, n, m_conc.m_dWave);
    const double extinctionTimesPath = m_conc.m_dMolarExtinction * m_conc.m_dPathLength;
    if (i < 0 || extinctionTimesPath == 0.0) return false;
    value = a[i] / extinctionTimesPath;
  } else {
    double v = 0.0;
    switch (static_cast<DealMethod>(m_conc.m_nDealMethod)) {
      case DealMethod::SingleWavelength: {
        // No point within the limit takes the first point, as the curve was fitted that way.
        const int i = FindNearestWithinLimit(x, n, m_conc.m_dDealWave);
        v = a[std::max(i, 0)];
        break;
      }
      case DealMethod::BandAverage: {
        double sum = 0.0;
        int inBand = 0;
        for (int i = 0; i < n; ++i) {
          if (x[i] >= m_conc.m_dAvgLo && x[i] <= m_conc.m_dAvgHi) {
            sum += a[i];
            ++inBand;
          }
        }
        if (inBand == 0) return false;
        v = sum / inBand;
        break;
      }
      case DealMethod::BandIntegral:
        v = IntegrateBand(x, a, n, IntegrationMethodFromCode(m_conc.m_nIntMethod), m_conc.m_dIntLo, m_conc.m_dIntHi);
        break;
      default:
        return false;
    }
    value = m_conc.m_dK0 + m_conc.m_dK1 * v + m_conc.m_dK2 * v * v;
  }
  if (!std::isfinite(value)) return false;
  result = value;
  return true;
}
