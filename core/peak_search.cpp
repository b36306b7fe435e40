#include "core/peak_search.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace {

// Neighbour search starts from this distance, so peaks this far apart or more are not neighbours.
constexpr int NEIGHBOUR_SEARCH_DISTANCE = 999999;

// The share of a peak's height above the base at which its width is measured.
constexpr double HALF_HEIGHT = 0.5;

// Room for the crossing indices of a typical spectrum, so the passes rarely grow the vector.
constexpr std::size_t CROSSINGS_RESERVE = 128;

// Arrays the searches can index with int and whose x and y belong together.
bool AreUsable(std::span<const double> x, std::span<const double> y) {
  return !y.empty() && x.size() == y.size() &&
         y.size() <= static_cast<std::size_t>(std::numeric_limits<int>::max());
}

int LastIndex(std::span<const double> y) { return static_cast<int>(y.size()) - 1; }

// True when candidate replaces best in a minimum or maximum search: strictly better, or a number
// where the best so far is not one.
bool IsBetter(double candidate, double best, bool wantLarger) {
  if (std::isnan(best)) return !std::isnan(candidate);
  return wantLarger ? candidate > best : candidate < best;
}

// The walk state of FindThresholdCrossings.
enum class CrossingState { Initial, Below, Above };

// Orders the candidates by peak value, highest first. Equal values keep the lower pixel first,
// and a value that is not a number sorts last, so the order is total and the sort well defined.
bool IsHigherPeak(const PeakInfo& a, const PeakInfo& b) {
  const bool aIsNan = std::isnan(a.m_dLevel);
  const bool bIsNan = std::isnan(b.m_dLevel);
  if (aIsNan != bIsNan) return bIsNan;
  if (!aIsNan && a.m_dLevel != b.m_dLevel) return a.m_dLevel > b.m_dLevel;
  return a.m_nPixel < b.m_nPixel;
}

// The pixels bounding peak i: those of its neighbours, or from and to where it has none.
void NeighbourBounds(std::span<const PeakInfo> peaks, int i, int from, int to, int& lo, int& hi) {
  const int left = FindNeighbourPeak(peaks, i, PeakSide::Left);
  const int right = FindNeighbourPeak(peaks, i, PeakSide::Right);
  lo = left >= 0 ? peaks[static_cast<std::size_t>(left)].m_nPixel : from;
  hi = right >= 0 ? peaks[static_cast<std::size_t>(right)].m_nPixel : to;
}

// Collects one candidate per run above the threshold of any of the five passes. The first pass
// that finds a run searches the whole range; each later pass searches only the gaps between the
// runs already found, so a run is never split and a shoulder inside it is no candidate of its own.
void FindPeakCandidates(std::span<const double> y, int from, int to, std::vector<PeakInfo>& peaks) {
  int index = 0;
  double minimum = 0.0;
  double maximum = 0.0;
  if (!FindMinimum(y, from, to, index, minimum) || !FindMaximum(y, from, to, index, maximum)) return;
  const double range = maximum - minimum;

  std::vector<int> crossings;
  crossings.reserve(CROSSINGS_RESERVE);
  for (const double fraction : PEAK_LEVEL_FRACTIONS) {
    const double threshold = maximum - fraction * range;
    if (crossings.empty()) {
      FindThresholdCrossings(y, from, to, threshold, crossings);
      continue;
    }
    std::sort(crossings.begin(), crossings.end());
    // Pairs found in this pass are appended behind the first n entries, which fix the gaps. A gap
    // of a single sample cannot hold a run; the pass goes on with the next gap.
    const std::size_t n = crossings.size();
    FindThresholdCrossings(y, from, crossings[0] - 1, threshold, crossings);
    for (std::size_t i = 1; i < n / 2; ++i) {
      FindThresholdCrossings(y, crossings[2 * i - 1] + 1, crossings[2 * i] - 1, threshold, crossings);
    }
    FindThresholdCrossings(y, crossings[n - 1] + 1, to, threshold, crossings);
  }

  for (std::size_t j = 0; j + 1 < crossings.size(); j += 2) {
    PeakInfo candidate;
    if (!FindMaximum(y, crossings[j], crossings[j + 1], candidate.m_nPixel, candidate.m_dLevel)) continue;
    peaks.push_back(candidate);
  }
}

// Drops, in list order, every candidate that rises less than the minimum prominence above the
// higher of its two side minima. A dropped candidate is gone at once, so the candidates after it
// measure against their remaining neighbours.
void FilterPeaksByProminence(std::span<const double> y, int from, int to, const PeakSearchParams& params,
                             std::vector<PeakInfo>& peaks) {
  for (std::size_t k = 0; k < peaks.size();) {
    const int pixel = peaks[k].m_nPixel;
    int lo = from;
    int hi = to;
    NeighbourBounds(peaks, static_cast<int>(k), from, to, lo, hi);
    int index = 0;
    double minLeft = 0.0;
    double minRight = 0.0;
    (void)FindMinimum(y, lo, pixel, index, minLeft);
    (void)FindMinimum(y, pixel, hi, index, minRight);
    double reference = std::max(minLeft, minRight);
    if (reference < 0.0) reference = 0.0;
    // Written as "not at least" so that a value that is not a number is dropped too.
    if (!(y[static_cast<std::size_t>(pixel)] - reference >= params.m_dMinProminence)) {
      peaks.erase(peaks.begin() + static_cast<std::ptrdiff_t>(k));
    } else {
      ++k;
    }
  }
}

// Turns each peak's value into its half-height level above base and drops the peaks that rise
// less than the minimum height above base.
void SetHalfLevels(std::span<const double> y, double base, const PeakSearchParams& params,
                   std::vector<PeakInfo>& peaks) {
  for (std::size_t k = 0; k < peaks.size();) {
    const double height = y[static_cast<std::size_t>(peaks[k].m_nPixel)] - base;
    peaks[k].m_dLevel = base + height * HALF_HEIGHT;
    if (!(height >= params.m_dMinHeight)) {
      peaks.erase(peaks.begin() + static_cast<std::ptrdiff_t>(k));
    } else {
      ++k;
    }
  }
}

// The x of the straight line through samples j and k at height level.
double Interpolate(std::span<const double> x, std::span<const double> y, int j, int k, double level) {
  const auto uj = static_cast<std::size_t>(j);
  const auto uk = static_cast<std::size_t>(k);
  return x[uj] + (x[uk] - x[uj]) / (y[uk] - y[uj]) * (level - y[uj]);
}

// Writes the edges, width and centre of a peak whose crossings were searched; a width counts only
// when both crossings were found and are numbers. The absolute difference keeps widths right on
// descending axes (wavenumber, frequency).
void StoreWidth(bool haveLeft, double left, bool haveRight, double right, bool withCentre, PeakInfo& peak) {
  if (haveLeft && haveRight && std::isfinite(left) && std::isfinite(right)) {
    peak.m_dLeftWave = left;
    peak.m_dRightWave = right;
    peak.m_dFwhm = std::fabs(right - left);
    peak.m_dCenterWave = withCentre ? (right + left) * 0.5 : 0.0;
  } else {
    peak.m_dLeftWave = 0.0;
    peak.m_dRightWave = 0.0;
    peak.m_dFwhm = 0.0;
    peak.m_dCenterWave = 0.0;
  }
}

// Measures each peak between its neighbours: the half-height crossings nearest to the peak, the
// left one searched down to the left neighbour (included), the right one up to the right
// neighbour (excluded).
void MeasurePeakWidths(std::span<const double> x, std::span<const double> y, int from, int to,
                       std::vector<PeakInfo>& peaks) {
  for (std::size_t k = 0; k < peaks.size(); ++k) {
    PeakInfo& peak = peaks[k];
    const int pixel = peak.m_nPixel;
    const double level = peak.m_dLevel;
    int lo = from;
    int hi = to;
    NeighbourBounds(peaks, static_cast<int>(k), from, to, lo, hi);
    bool haveLeft = false;
    bool haveRight = false;
    double left = 0.0;
    double right = 0.0;
    // The peak sample itself lies above its half level whenever the peak has a height; a peak
    // without one has no flanks to measure.
    if (y[static_cast<std::size_t>(pixel)] > level) {
      for (int j = pixel - 1; j >= lo; --j) {
        if (y[static_cast<std::size_t>(j)] <= level) {
          left = Interpolate(x, y, j, j + 1, level);
          haveLeft = true;
          break;
        }
      }
      for (int j = pixel + 1; j < hi; ++j) {
        if (y[static_cast<std::size_t>(j)] <= level) {
          right = Interpolate(x, y, j, j - 1, level);
          haveRight = true;
          break;
        }
      }
    }
    peak.m_dPeakWave = x[static_cast<std::size_t>(pixel)];
    StoreWidth(haveLeft, left, haveRight, right, false, peak);
  }
}

}  // namespace

bool FindMinimum(std::span<const double> y, int from, int to, int& index, double& value) {
  if (y.empty() || y.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return false;
  const int last = LastIndex(y);
  from = std::clamp(from, 0, last);
  to = std::min(to, last);
  int best = from;
  double bestValue = y[static_cast<std::size_t>(from)];
  for (int i = from + 1; i <= to; ++i) {
    const double v = y[static_cast<std::size_t>(i)];
    if (IsBetter(v, bestValue, false)) {
      best = i;
      bestValue = v;
    }
  }
  index = best;
  value = bestValue;
  return true;
}

bool FindMaximum(std::span<const double> y, int from, int to, int& index, double& value) {
  if (y.empty() || y.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return false;
  const int last = LastIndex(y);
  from = std::clamp(from, 0, last);
  to = std::min(to, last + 1);
  int best = from;
  double bestValue = y[static_cast<std::size_t>(from)];
  for (int i = from + 1; i < to; ++i) {
    const double v = y[static_cast<std::size_t>(i)];
    if (IsBetter(v, bestValue, true)) {
      best = i;
      bestValue = v;
    }
  }
  index = best;
  value = bestValue;
  return true;
}

int FindNearestIndex(std::span<const double> x, double value) {
  int best = 0;
  double bestDistance = std::numeric_limits<double>::infinity();
  const std::size_t count = std::min(x.size(), static_cast<std::size_t>(std::numeric_limits<int>::max()));
  for (std::size_t i = 0; i < count; ++i) {
    const double distance = std::fabs(x[i] - value);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
    }
  }
  return best;
}

int FindNeighbourPeak(std::span<const PeakInfo> peaks, int i, PeakSide side) {
  if (i < 0 || static_cast<std::size_t>(i) >= peaks.size()) return -1;
  const int pixel = peaks[static_cast<std::size_t>(i)].m_nPixel;
  int best = -1;
  int bestDistance = NEIGHBOUR_SEARCH_DISTANCE;
  for (std::size_t k = 0; k < peaks.size(); ++k) {
    const int other = peaks[k].m_nPixel;
    const long long distance =
        side == PeakSide::Left ? static_cast<long long>(pixel) - other : static_cast<long long>(other) - pixel;
    if (distance > 0 && distance < bestDistance) {
      bestDistance = static_cast<int>(distance);
      best = static_cast<int>(k);
    }
  }
  return best;
}

void FindThresholdCrossings(std::span<const double> y, int from, int to, double threshold, std::vector<int>& crossings) {
  if (y.empty() || y.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return;
  from = std::max(from, 0);
  to = std::min(to, LastIndex(y));
  CrossingState state = CrossingState::Initial;
  int rise = 0;
  int fall = 0;
  bool haveRise = false;
  bool haveFall = false;
  for (int i = from; i <= to; ++i) {
    if (y[static_cast<std::size_t>(i)] > threshold) {
      // From the initial state nothing is remembered: a run already above at from has no start.
      if (state == CrossingState::Below) {
        rise = i == 0 ? i : i - 1;
        haveRise = true;
        state = CrossingState::Above;
      }
    } else {
      if (state == CrossingState::Above) {
        fall = i;
        haveFall = true;
      }
      state = CrossingState::Below;
    }
    if (haveRise && haveFall && fall - rise >= 1) {
      crossings.push_back(rise);
      crossings.push_back(fall);
      haveRise = false;
      haveFall = false;
    }
  }
}

int FindPeaks(std::span<const double> x, std::span<const double> y, int from, int to, double base,
              const PeakSearchParams& params, std::vector<PeakInfo>& peaks) {
  peaks.clear();
  if (!AreUsable(x, y)) return 0;
  const int last = LastIndex(y);
  from = std::clamp(from, 0, last);
  to = std::clamp(to, 0, last);

  FindPeakCandidates(y, from, to, peaks);
  FilterPeaksByProminence(y, from, to, params, peaks);
  std::sort(peaks.begin(), peaks.end(), IsHigherPeak);
  if (peaks.size() > static_cast<std::size_t>(MAX_PEAKS)) peaks.resize(static_cast<std::size_t>(MAX_PEAKS));
  SetHalfLevels(y, base, params, peaks);
  MeasurePeakWidths(x, y, from, to, peaks);
  return 1;
}

int FindMainPeak(std::span<const double> x, std::span<const double> y, int from, int to, double base,
                 const PeakSearchParams& params, std::vector<PeakInfo>& peaks) {
  peaks.clear();
  if (!AreUsable(x, y)) return 0;
  const int last = LastIndex(y);
  from = std::clamp(from, 0, last);
  // to is excluded here, so the whole array is [0, size).
  to = std::clamp(to, 0, last + 1);

  PeakInfo peak;
  if (!FindMaximum(y, from, to, peak.m_nPixel, peak.m_dLevel)) return 0;
  const int pixel = peak.m_nPixel;
  peak.m_dPeakWave = x[static_cast<std::size_t>(pixel)];
  const double height = peak.m_dLevel - base;
  const double level = base + height * HALF_HEIGHT;
  peak.m_dLevel = level;
  if (!(height >= params.m_dMinHeight)) return 0;

  // Each edge is searched walking in from its end of the range: the first sample pair that brackets
  // the level gives the crossing; a sample exactly at the level counts until such a pair is met.
  bool haveLeft = false;
  double left = 0.0;
  for (int j = from; j < pixel; ++j) {
    const double v = y[static_cast<std::size_t>(j)];
    if (v == level) {
      left = x[static_cast<std::size_t>(j)];
      haveLeft = true;
    } else if (v < level && level < y[static_cast<std::size_t>(j + 1)]) {
      left = Interpolate(x, y, j, j + 1, level);
      haveLeft = true;
      break;
    }
  }
  bool haveRight = false;
  double right = 0.0;
  for (int k = to - 1; k > pixel; --k) {
    const double v = y[static_cast<std::size_t>(k)];
    if (v == level) {
      right = x[static_cast<std::size_t>(k)];
      haveRight = true;
    } else if (v < level && level < y[static_cast<std::size_t>(k - 1)]) {
      right = Interpolate(x, y, k, k - 1, level);
      haveRight = true;
      break;
    }
  }
  StoreWidth(haveLeft, left, haveRight, right, true, peak);
  peaks.push_back(peak);
  return 1;
}
