#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/run_state.h"

// One sample of the concentration view: seconds since the first sample of the run, and the
// concentration.
struct ConcentrationSample {
  double time = 0.0;
  double value = 0.0;
};

// So many samples are saved to a file of their own and cleared (the bound of the sample list and
// of the chart serie between two saves).
inline constexpr int kConcentrationAutoSaveSamples = 18000;

// The sampling period for the interval setting (ms): the setting, but never below 200 ms.
inline constexpr int kMinSamplingIntervalMs = 200;
int SamplingPeriodMs(int intervalSetting);

// The time axis while samples arrive: it starts at [0, 100] s and grows by 500 s whenever a
// sample comes within 10 s of its end (one step per sample).
inline constexpr double kStartTimeAxisMax = 100.0;
// The new axis maximum when a sample at `t` asks for more room, none otherwise.
std::optional<double> GrownTimeAxisMax(double axisMax, double t);

// The samples of one run of the concentration view and their statistics. A sample is taken at a
// sampling tick only in the run state Run and only when the store holds a spectrum that has not
// been sampled yet (the first tick after creation always samples). The run's time base starts at
// its first sample; the maximum and minimum start there too and follow every sample.
// Platform-free; user-interface thread.
class CConcentrationRun {
 public:
  CConcentrationRun();

  // Whether a sampling tick takes a sample now.
  bool WantsSample(RunState state, std::uint64_t spectrumCount) const;
  // Records the concentration of the spectrum numbered `spectrumCount`, sampled at `nowMs` (the
  // system tick count), and returns the sample.
  const ConcentrationSample& Add(double value, std::uint64_t spectrumCount, std::uint32_t nowMs);
  // Starts a new run: no samples, no statistics; the time base restarts at the next sample. The
  // spectrum last sampled stays sampled.
  void Reset();

  const std::vector<ConcentrationSample>& Samples() const { return m_samples; }
  int Count() const { return static_cast<int>(m_samples.size()); }
  bool IsEmpty() const { return m_samples.empty(); }
  // Whether the list holds enough samples for the automatic save.
  bool IsFull() const { return Count() >= kConcentrationAutoSaveSamples; }
  double Sum() const { return m_dSum; }
  // 0 while the run holds no sample.
  double Average() const;
  double Maximum() const { return m_dMax; }
  double Minimum() const { return m_dMin; }

 private:
  std::vector<ConcentrationSample> m_samples;  // reserved for a whole run, so adding never copies
  double m_dSum = 0.0;
  double m_dMax = 0.0;
  double m_dMin = 0.0;
  std::uint32_t m_nStartTick = 0;                 // the tick of the run's first sample
  std::optional<std::uint64_t> m_lastSpectrum;  // the spectrum counter at the last sample
};
