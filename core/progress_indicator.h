#pragma once

#include <cstdint>
#include <functional>
#include <optional>

// What the status bar must change on one tick of the progress indicator.
enum class StatusPaneChange {
  None,
  // Two panes -> three: message, progress (width 200, a bar of 0 to 100 without text) and the
  // connection pane (index 2, light blue).
  ShowProgress,
  // Three panes -> two: message and the connection pane (index 1, light blue).
  HideProgress,
};

struct ProgressTick {
  StatusPaneChange paneChange = StatusPaneChange::None;
  bool repaint = false;         // repaint the frame (before showing `progress`, when both are set)
  std::optional<int> progress;  // percent to show in the progress pane, 0..100
};

// The acquisition progress in the status bar: shown only while one spectrum takes longer than
// 1.5 s, as the time since the last spectrum against the expected time of one spectrum. It is the
// one reader of the acquisition thread's new-data flag. The frame calls Tick from its 500 ms timer
// and applies the result to its status bar; the arithmetic is in 64 bits, because an expected
// time of 1 s x 2000 scans does not fit 32.
//
// Owned by the main frame; user-interface thread only.
class CProgressIndicator {
 public:
  // The progress pane is shown while the expected time of one spectrum is above this.
  static constexpr std::int64_t kShowAboveUs = 1'500'000;

  // The expected time of one spectrum in us: (T + 100000) x N for N above 1, otherwise
  // T + 200000 (T the integration time in us, N the scans averaged).
  static std::int64_t ExpectedSpectrumTimeUs(std::int64_t integrationTimeUs, std::int64_t average);

  // One tick at `nowMs` (a monotonic millisecond count) with the control panel's integration
  // time and average. Shows or hides the progress pane as the expected time requires; while it
  // stays shown, adds the time since the previous tick to the elapsed time and reports the
  // progress: 100 when `takeNewData` reports a delivered spectrum (which it clears; the elapsed
  // time starts again from 0), otherwise the elapsed share of the expected time, shown as 95
  // once it reaches 100. `takeNewData` is only called while the pane stays shown, so a spectrum
  // delivered meanwhile waits for it.
  ProgressTick Tick(std::uint64_t nowMs, int integrationTimeUs, int average, const std::function<bool()>& takeNewData);

  // queries
  bool IsProgressShown() const { return m_bProgressShown; }
  std::uint64_t GetElapsedMs() const { return m_nElapsedMs; }

 private:
  bool m_bProgressShown = false;
  std::uint64_t m_nElapsedMs = 0;
  std::uint64_t m_nPreviousTickMs = 0;
};
