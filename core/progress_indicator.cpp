#include "core/progress_indicator.h"

namespace {

// What each scan adds to its integration time when averaging, and what one single scan adds (us).
constexpr std::int64_t kOverheadPerAveragedScanUs = 100'000;
constexpr std::int64_t kOverheadSingleScanUs = 200'000;

constexpr int kComplete = 100;
// Shown while the expected time has passed but no spectrum has arrived yet.
constexpr int kOverdue = 95;
// Elapsed ms x this / expected us = percent.
constexpr std::uint64_t kPercentPerMsOverUs = 100'000;

}  // namespace

std::int64_t CProgressIndicator::ExpectedSpectrumTimeUs(std::int64_t integrationTimeUs, std::int64_t average) {
  if (average > 1) return (integrationTimeUs + kOverheadPerAveragedScanUs) * average;
  return integrationTimeUs + kOverheadSingleScanUs;
}

ProgressTick CProgressIndicator::Tick(std::uint64_t nowMs, int integrationTimeUs, int average,
                                      const std::function<bool()>& takeNewData) {
  ProgressTick tick;
  const std::int64_t expectedUs = ExpectedSpectrumTimeUs(integrationTimeUs, average);
  const bool wantShown = expectedUs > kShowAboveUs;

  if (wantShown && !m_bProgressShown) {
    m_bProgressShown = true;
    tick.paneChange = StatusPaneChange::ShowProgress;
    tick.repaint = true;
  } else if (!wantShown && m_bProgressShown) {
    m_bProgressShown = false;
    tick.paneChange = StatusPaneChange::HideProgress;
    tick.repaint = true;
  } else if (m_bProgressShown) {
    // Here expectedUs > kShowAboveUs, so the division is safe.
    if (m_nElapsedMs == 0) tick.repaint = true;
    m_nElapsedMs += nowMs - m_nPreviousTickMs;
    const std::uint64_t percent = m_nElapsedMs * kPercentPerMsOverUs / static_cast<std::uint64_t>(expectedUs);
    if (takeNewData && takeNewData()) {
      tick.progress = kComplete;
      m_nElapsedMs = 0;
    } else {
      tick.progress = percent >= kComplete ? kOverdue : static_cast<int>(percent);
    }
  }
  m_nPreviousTickMs = nowMs;
  return tick;
}
