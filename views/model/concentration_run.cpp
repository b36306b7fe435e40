/*
 * Keeps one run of concentration samples with its running sum, maximum and minimum, and decides
 * when a sampling tick records a sample. WantsSample gates Add, which stamps each sample with the
 * seconds since the run's first tick. Reset empties the run but keeps the last sampled spectrum
 * counter. The file also holds the lower bound on the sampling period and the rule by which the
 * time axis grows.
 */
#include "views/model/concentration_run.h"

#include <algorithm>

namespace {

// The axis grows when a sample comes this close to its end, by this much.
constexpr double kTimeAxisMargin = 10.0;
constexpr double kTimeAxisStep = 500.0;
constexpr double kMsPerSecond = 1000.0;

}  // namespace

int SamplingPeriodMs(int intervalSetting) { return std::max(intervalSetting, kMinSamplingIntervalMs); }

std::optional<double> GrownTimeAxisMax(double axisMax, double t) {
  // For example, with an axis maximum of 100, a sample at t = 91 gives 90 < 91, so the maximum
  // becomes 600; a sample at t = 90 leaves the axis as it is.
  if (axisMax - kTimeAxisMargin < t) return axisMax + kTimeAxisStep;
  return std::nullopt;
}

CConcentrationRun::CConcentrationRun() { m_samples.reserve(kConcentrationAutoSaveSamples); }

bool CConcentrationRun::WantsSample(RunState state, std::uint64_t spectrumCount) const {
  // m_lastSpectrum stays empty until the first Add, so it differs from every counter before then.
  return state == RunState::Run && m_lastSpectrum != spectrumCount;
}

const ConcentrationSample& CConcentrationRun::Add(double value, std::uint64_t spectrumCount, std::uint32_t nowMs) {
  m_lastSpectrum = spectrumCount;
  ConcentrationSample sample{0.0, value};
  // The first sample gets time 0 and sets the start tick and both extremes, so the zeros left by
  // Reset never compete with real values.
  if (m_samples.empty()) {
    m_nStartTick = nowMs;
    m_dMax = value;
    m_dMin = value;
  } else {
    // Unsigned 32-bit difference: right across a wrap of the tick count.
    sample.time = static_cast<std::uint32_t>(nowMs - m_nStartTick) / kMsPerSecond;
    m_dMax = std::max(m_dMax, value);
    m_dMin = std::min(m_dMin, value);
  }
  m_dSum += value;
  m_samples.push_back(sample);
  return m_samples.back();
}

// m_lastSpectrum is left as it is, so a spectrum already sampled is not sampled again in the new
// run.
void CConcentrationRun::Reset() {
  m_samples.clear();
  m_dSum = 0.0;
  m_dMax = 0.0;
  m_dMin = 0.0;
  m_nStartTick = 0;
}

double CConcentrationRun::Average() const { return m_samples.empty() ? 0.0 : m_dSum / static_cast<double>(m_samples.size()); }
