// The concentration view's rules without a window: its number form, the samples of a run with
// their time base and statistics, the time axis, the sampling period, the data file's lines, the
// automatic save's rule and the Beer-Lambert wavelength against the device's range.

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/concentration_settings.h"
#include "views/model/concentration_auto_save.h"
#include "views/model/concentration_file.h"
#include "views/model/concentration_number.h"
#include "views/model/concentration_run.h"
#include "views/model/concentration_wave_range.h"

namespace {

TEST(ConcentrationNumber, ShortFormsWithAPointAndExponentsWithoutLeadingZeros) {
  const struct {
    double value;
    const wchar_t* text;
  } cases[] = {
      {12.5, L"12.5"},          {3.0, L"3.0"},         {0.00012345, L"1.2345e-4"}, {0.0, L"0.0"},
      {-0.00004, L"-4.0e-5"},   {-0.0, L"0.0"},        {100.0, L"100.0"},          {-2.5, L"-2.5"},
      {0.001, L"0.001"},        {0.00099999, L"9.9999e-4"}, {1.23456789, L"1.2346"}, {1e-12, L"1.0e-12"},
      {0.00000999996, L"1.0e-5"},
  };
  // Values are written plainly with at most four decimals from 0.001 up, and below that in
  // exponent form without leading zeros: 0.00012345 becomes 1.2345e-4. Negative zero prints as
  // 0.0, and 0.00000999996 rounds its mantissa up to 1.0e-5.
  for (const auto& c : cases) EXPECT_EQ(FormatConcentration(c.value), c.text) << c.value;
}

TEST(ConcentrationRun, SamplesOnlyInRunAndOnlyNewSpectra) {
  CConcentrationRun run;
  // The first tick in Run always samples, whatever the counter shows.
  EXPECT_TRUE(run.WantsSample(RunState::Run, 0));
  // Only RunState::Run samples; the other states refuse even a spectrum counter not yet seen.
  for (RunState other : {RunState::Pause, RunState::SingleStep, RunState::Quit}) EXPECT_FALSE(run.WantsSample(other, 7));
  (void)run.Add(1.0, 7, 500);
  // The counter given to Add is remembered, so the same spectrum is not sampled twice.
  EXPECT_FALSE(run.WantsSample(RunState::Run, 7));
  EXPECT_TRUE(run.WantsSample(RunState::Run, 8));
  // A new run still knows which spectrum it sampled last.
  run.Reset();
  // Reset clears the samples but keeps the last sampled counter, so spectrum 7 is still refused.
  EXPECT_FALSE(run.WantsSample(RunState::Run, 7));
}

TEST(ConcentrationRun, TimeBaseAndStatisticsStartAtTheFirstSampleOfARun) {
  CConcentrationRun run;
  EXPECT_EQ(run.Average(), 0.0);
  // Ticks across the 32-bit wrap: 0xFFFFFF00 + 1256 ms wraps to 1000.
  const std::uint32_t start = 0xFFFFFF00u;
  // Times are tick differences taken modulo 2^32: 1000 − 0xFFFFFF00 is 1256 ms, so the third
  // sample lies 1.256 s after the first.
  EXPECT_EQ(run.Add(-2.0, 1, start).time, 0.0);
  EXPECT_EQ(run.Maximum(), -2.0);  // not held at 0 by a start value
  EXPECT_EQ(run.Minimum(), -2.0);
  EXPECT_DOUBLE_EQ(run.Add(4.0, 2, start + 500).time, 0.5);
  EXPECT_DOUBLE_EQ(run.Add(1.0, 3, 1000).time, 1.256);
  EXPECT_EQ(run.Count(), 3);
  EXPECT_EQ(run.Maximum(), 4.0);
  EXPECT_EQ(run.Minimum(), -2.0);
  EXPECT_DOUBLE_EQ(run.Sum(), 3.0);
  EXPECT_DOUBLE_EQ(run.Average(), 1.0);

  run.Reset();
  EXPECT_TRUE(run.IsEmpty());
  EXPECT_EQ(run.Sum(), 0.0);
  // After Reset the next sample starts a new time base at 0 and a fresh minimum and maximum.
  EXPECT_EQ(run.Add(5.0, 4, 90000).time, 0.0);
  EXPECT_EQ(run.Minimum(), 5.0);
  EXPECT_EQ(run.Maximum(), 5.0);
}

TEST(ConcentrationRun, FullAtTheAutomaticSaveCount) {
  CConcentrationRun run;
  for (int i = 0; i < kConcentrationAutoSaveSamples - 1; ++i) (void)run.Add(1.0, static_cast<std::uint64_t>(i), 200u * i);
  EXPECT_FALSE(run.IsFull());
  // The address of the first sample is kept to show that the last Add, which reaches the automatic
  // save count, does not move the stored samples.
  const ConcentrationSample* first = &run.Samples().front();
  (void)run.Add(1.0, 99999, 0);
  EXPECT_TRUE(run.IsFull());
  EXPECT_EQ(first, &run.Samples().front()) << "the list was copied while it grew";
}

TEST(ConcentrationRun, SamplingPeriodAndTimeAxis) {
  // Settings below 200 ms, zero and negatives included, become 200 ms; 1000 stays as it is.
  for (const auto& [setting, period] : std::vector<std::pair<int, int>>{{0, 200}, {150, 200}, {200, 200}, {1000, 1000}, {-5, 200}})
    EXPECT_EQ(SamplingPeriodMs(setting), period) << setting;
  // The axis grows by 500 only once a time passes a point below its maximum: 91 of 100 gives 600,
  // 90 gives nothing, and 595 of 600 gives 1100.
  EXPECT_EQ(GrownTimeAxisMax(100.0, 91.0), 600.0);
  EXPECT_EQ(GrownTimeAxisMax(100.0, 90.0), std::nullopt);
  EXPECT_EQ(GrownTimeAxisMax(600.0, 595.0), 1100.0);  // one step per sample
}

TEST(ConcentrationFile, OneLinePerSampleWithFourDecimals) {
  const std::vector<ConcentrationSample> samples = {{0.0, 1.5}, {0.2, -0.00004}, {12.34567, 2.0}};
  // Each sample writes time and value with four decimals, joined by a tab and ended by CR LF;
  // −0.00004 rounds to 0.0000.
  EXPECT_EQ(ConcentrationDataLines(samples), L"0.0000\t1.5000\r\n0.2000\t0.0000\r\n12.3457\t2.0000\r\n");
  EXPECT_EQ(ConcentrationDataLines({}), L"");
}

TEST(ConcentrationAutoSave, DueAtEveryMultipleOfTheLimitAndOnlyForWhatNoFileHolds) {
  CConcentrationAutoSave save;
  // The limit starts at kConcentrationAutoSaveSamples.
  EXPECT_TRUE(save.IsDue(kConcentrationAutoSaveSamples));
  EXPECT_FALSE(save.IsDue(kConcentrationAutoSaveSamples - 1));
  save.SetLimit(5);
  for (const auto& [count, due] : std::vector<std::pair<int, bool>>{{0, false}, {4, false}, {5, true}, {7, false}, {10, true}})
    EXPECT_EQ(save.IsDue(count), due) << count;
  save.Failed(L"/lab/c_001.txt", 5);
  EXPECT_TRUE(save.HasFailed());
  EXPECT_NE(save.FailureLine().find(L"/lab/c_001.txt"), std::wstring::npos);
  // After a failure at 5 samples, the failure line names the file and the next try at 10; a later
  // failure at 7 still points at 10.
  EXPECT_NE(save.FailureLine().find(L" 10 "), std::wstring::npos) << "the next try: " << save.FailureLine();
  save.Failed(L"/lab/c_001.txt", 7);
  EXPECT_NE(save.FailureLine().find(L" 10 "), std::wstring::npos) << "a save put off past the limit: " << save.FailureLine();
  // A successful save clears the failure and records how many samples a file holds; a smaller
  // count never lowers it, and NewRun starts again from 0.
  save.Saved(7);
  EXPECT_FALSE(save.HasFailed());
  EXPECT_EQ(save.FirstUnsaved(), 7);
  save.Saved(3);
  EXPECT_EQ(save.FirstUnsaved(), 7) << "what a file holds stays held";
  save.NewRun();
  EXPECT_EQ(save.FirstUnsaved(), 0);
  save.SetLimit(0);
  // A limit of 0 is raised to 1.
  EXPECT_EQ(save.Limit(), 1);
}

TEST(ConcentrationWaveRange, OnlyABeerLambertWavelengthOutsideAKnownRangeStands) {
  ConcentrationSettings settings;
  settings.m_bDirect = true;
  const WaveRange range{200.0, 1100.0};
  // In direct mode the range ends count as inside; NaN, zero and any value beyond either end give
  // a complaint line.
  for (const auto& [nm, stands] : std::vector<std::pair<double, bool>>{
           {200.0, false}, {1100.0, false}, {650.5, false}, {199.9, true}, {5000.0, true}, {1e300, true}, {0.0, true},
           {std::numeric_limits<double>::quiet_NaN(), true}}) {
    settings.m_dWave = nm;
    EXPECT_EQ(ConcWaveRangeLine(settings, range).empty(), !stands) << nm;
  }
  settings.m_dWave = 5000.0;
  // Without a device range, or in standard-curve mode, there is no line.
  EXPECT_TRUE(ConcWaveRangeLine(settings, std::nullopt).empty()) << "no device, no range to hold it against";
  settings.m_bDirect = false;
  EXPECT_TRUE(ConcWaveRangeLine(settings, range).empty()) << "the standard curve uses other wavelengths";
  // The refusal text holds the wavelength asked for and the range end written with two decimals.
  EXPECT_NE(ConcWaveRefusal(5000.0, range).find(L"5000"), std::wstring::npos);
  EXPECT_NE(ConcWaveRefusal(5000.0, range).find(L"1100.00"), std::wstring::npos);
}

}  // namespace
