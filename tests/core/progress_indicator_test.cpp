/*
 * Checks the time CProgressIndicator expects for one spectrum, and its tick-by-tick output:
 * whether the status pane gains or loses its progress field, whether the frame must repaint, and
 * the percentage shown. RunTicks plays a scripted list of ticks, raising a shared flag to mark a
 * delivered spectrum. The indicator can read that flag only through a callback that also clears
 * it.
 */
#include "core/progress_indicator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace {

TEST(ProgressIndicator, ExpectedTimeOfOneSpectrum) {
  struct Case {
    std::int64_t integrationTimeUs;
    std::int64_t average;
    std::int64_t expectedUs;
  };
  // Average 0 expects the same as average 1; the last two rows pass the 32-bit range, so the
  // result must be held in 64 bits.
  const Case cases[] = {
      {4000, 1, 204'000},
      {4000, 0, 204'000},
      {100'000, 1, 300'000},
      {1'000'000, 2, 2'200'000},
      {1'000'000, 2000, 2'200'000'000},  // beyond 32 bits
      {10'000'000, 10000, 101'000'000'000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.integrationTimeUs << " x " << c.average);
    EXPECT_EQ(CProgressIndicator::ExpectedSpectrumTimeUs(c.integrationTimeUs, c.average), c.expectedUs);
  }
}

// One tick: the time, the settings, whether a spectrum was delivered, and what must follow.
struct Step {
  std::uint64_t nowMs;
  int integrationTimeUs;
  int average;
  bool newData;
  StatusPaneChange paneChange;
  bool repaint;
  // Empty on ticks where no percentage is expected, such as the one that first shows the pane.
  std::optional<int> progress;
};

void RunTicks(CProgressIndicator& indicator, std::initializer_list<Step> steps, bool& flag, int& flagReads) {
  for (const Step& s : steps) {
    SCOPED_TRACE(::testing::Message() << "tick at " << s.nowMs << " ms");
    if (s.newData) flag = true;
    // The callback hands over the flag and clears it as a one-shot signal; flagReads counts each
    // call, so a test can prove the indicator never asked.
    const ProgressTick tick = indicator.Tick(s.nowMs, s.integrationTimeUs, s.average, [&] {
      ++flagReads;
      const bool raised = flag;
      flag = false;
      return raised;
    });
    EXPECT_EQ(tick.paneChange, s.paneChange);
    EXPECT_EQ(tick.repaint, s.repaint);
    EXPECT_EQ(tick.progress, s.progress);
  }
}

constexpr auto kNone = StatusPaneChange::None;
constexpr auto kShow = StatusPaneChange::ShowProgress;
constexpr auto kHide = StatusPaneChange::HideProgress;

// With 2.2 s expected, 500 ms gives 500/2200 of 100 = 22.7, shown as 22. From 2500 ms the estimate
// would pass 100 but holds at 95 until new data gives 100. Time then counts from that tick, so
// 4000 ms shows 22 again and GetElapsedMs is 500.
TEST(ProgressIndicator, ClimbsHoldsAt95AndCompletesOnNewData) {
  CProgressIndicator indicator;
  bool flag = false;
  int flagReads = 0;
  // 1 s x 2 scans: 2.2 s per spectrum.
  RunTicks(indicator,
           {
               {0, 1'000'000, 2, false, kShow, true, std::nullopt},
               {500, 1'000'000, 2, false, kNone, true, 22},  // first progress: the frame repaints first
               {1000, 1'000'000, 2, false, kNone, false, 45},
               {1500, 1'000'000, 2, false, kNone, false, 68},
               {2000, 1'000'000, 2, false, kNone, false, 90},
               {2500, 1'000'000, 2, false, kNone, false, 95},
               {3000, 1'000'000, 2, false, kNone, false, 95},
               {3500, 1'000'000, 2, true, kNone, false, 100},
               {4000, 1'000'000, 2, false, kNone, true, 22},  // starts again from 0
           },
           flag, flagReads);
  EXPECT_EQ(indicator.GetElapsedMs(), 500u);
}

TEST(ProgressIndicator, ShortSpectraHideThePaneAndLeaveTheFlagRaised) {
  CProgressIndicator indicator;
  bool flag = false;
  int flagReads = 0;
  // 4000 us x 1 expects 204 ms and 1.3 s x 1 exactly 1.5 s; neither adds the progress field, and
  // the flag is never read while the field is absent.
  RunTicks(indicator,
           {
               {0, 4000, 1, true, kNone, false, std::nullopt},          // two panes: the flag waits
               {500, 1'300'000, 1, false, kNone, false, std::nullopt},  // exactly 1.5 s: still two panes
               {1000, 1'000'000, 2, false, kShow, true, std::nullopt},
               {1500, 100'000, 1, false, kHide, true, std::nullopt},  // 0.3 s: removed at the next tick
               {2000, 100'000, 1, false, kNone, false, std::nullopt},
           },
           flag, flagReads);
  EXPECT_EQ(flagReads, 0);
  EXPECT_TRUE(flag);
  EXPECT_FALSE(indicator.IsProgressShown());
}

// At 1,000,500 ms the fraction is 1,000,500/2,200,000 of 100 = 45.5, shown as 45; at 2,200,000 ms
// it is just under 100 and capped at 95.
TEST(ProgressIndicator, LongAveragesDoNotOverflow) {
  CProgressIndicator indicator;
  bool flag = false;
  int flagReads = 0;
  // 1 s x 2000 scans: 2.2e9 us per spectrum, past 32 bits; 1000 s elapsed x 100000 is too.
  RunTicks(indicator,
           {
               {0, 1'000'000, 2000, false, kShow, true, std::nullopt},
               {500, 1'000'000, 2000, false, kNone, true, 0},
               {1'000'500, 1'000'000, 2000, false, kNone, false, 45},
               {2'200'000, 1'000'000, 2000, false, kNone, false, 95},
           },
           flag, flagReads);
}

}  // namespace
