/*
 * Tests the pure models behind the measurement wizard pages, with no windows involved. They cover
 * the power band and incident wavelength settings stored in an ini file, the checking of a band
 * against an optional device wavelength range, stepping a band end with the spin control, the step
 * order of the relative-irradiance sequence, and the calibration-file page state that decides when
 * that page is done and what it still owes. Files live in a TempDir, and each test calls the model
 * functions directly, checking the values returned or the text written. A final test checks that
 * every settings writer reports the system's error code when the ini path cannot exist.
 */
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <system_error>

#include <gtest/gtest.h>

#include "core/device_info.h"
#include "tests/support/temp_dir.h"
#include "views/model/rel_irra_settings.h"
#include "wizards/model/incident_wavelength.h"
#include "wizards/model/power_band.h"
#include "wizards/model/rel_irra_pages.h"

namespace {

// Reads the whole file as raw bytes so a test can search for the exact key=value text that was
// written. A file that does not exist gives an empty string, so find returns npos.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh ini path reads as the default settings. The written text "400.50" appears as typed in
// the file, and the to-end written as " 700" reads back as L"700".
TEST(PowerBandSettings, AFirstWizardShowsZeroToZeroWithTheRectangleRuleAndFinishWritesTheTextsAsTyped) {
  TempDir dir;
  const std::filesystem::path ini = dir / "config.ini";
  EXPECT_EQ(ReadPowerBandSettings(ini), PowerBandSettings{});
  ASSERT_TRUE(WritePowerBandSettings(ini, {L"400.50", L" 700", 2}));
  EXPECT_NE(ReadText(ini).find("IntegrateFrom=400.50"), std::string::npos);
  EXPECT_NE(ReadText(ini).find("IntegrateMethod=2"), std::string::npos);
  EXPECT_EQ(ReadPowerBandSettings(ini), (PowerBandSettings{L"400.50", L"700", 2}));
  // Each pass overwrites the file with only a [Power] section whose method is out of range,
  // negative, not a number or blank; each must read back as method 0.
  for (const char* stored : {"3", "-1", "x", " "}) {
    SCOPED_TRACE(stored);
    std::ofstream(ini) << "[Power]\r\nIntegrateMethod=" << stored << "\r\n";
    EXPECT_EQ(ReadPowerBandSettings(ini).nMethod, 0) << "a rule outside the three reads as the rectangle rule";
  }
}

TEST(PowerBand, RefusesEndsThatAreNoNumberOrEqualAndTurnsAReversedBandRound) {
  using P = PowerBand::Problem;
  // Each case gives the two typed ends, the expected problem, the numeric ends after ordering, and
  // the texts expected in band.settings.
  struct Case {
    const wchar_t *from, *to;
    P problem;
    double lo, hi;
    const wchar_t *loText, *hiText;
  } const cases[] = {
      {L"400", L"700", P::None, 400, 700, L"400", L"700"},
      {L"700.5", L"400", P::None, 400, 700.5, L"400", L"700.5"},
      {L"-5", L"1e3", P::None, -5, 1000, L"-5", L"1e3"},
      {L"0", L"0", P::Empty, 0, 0, L"0", L"0"},
      {L"400", L"400.0", P::Empty, 0, 0, L"400", L"400.0"},
      {L"abc", L"700", P::NotANumber, 0, 0, L"abc", L"700"},
      {L"400", L"", P::NotANumber, 0, 0, L"400", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::string(c.from, c.from + wcslen(c.from)) << " to "
                                    << std::string(c.to, c.to + wcslen(c.to)));
    // The method 1 passed in must come back unchanged in band.settings.
    const PowerBand band = CheckPowerBand({c.from, c.to, 1});
    EXPECT_EQ(band.problem, c.problem);
    // The ends and texts are checked only for an accepted band. For "700.5" to "400" both the
    // numbers and the texts are swapped, and equality is numeric, so "400" and "400.0" give Empty.
    if (c.problem != P::None) continue;
    EXPECT_DOUBLE_EQ(band.dFrom, c.lo);
    EXPECT_DOUBLE_EQ(band.dTo, c.hi);
    EXPECT_EQ(band.settings, (PowerBandSettings{c.loText, c.hiText, 1}));
  }
}

// The device range 200 to 1100 accepts its own ends in either order. "abc" with an out-of-range
// "3000" reports NotANumber on From, and "3000" to "3000" reports Empty rather than OutOfRange.
TEST(PowerBand, GivenTheDevicesRangeAnEndOutsideItIsRefusedAndItsOwnEndsAreInside) {
  using P = PowerBand::Problem;
  using E = PowerBand::End;
  const DeviceWavelengthRange range{200.0, 1100.0};
  // The refused end is the one the page puts the focus back on.
  struct Case {
    const wchar_t *from, *to;
    P problem;
    E end;
  } const cases[] = {
      {L"200", L"1100", P::None, E::From},        {L"1100", L"200", P::None, E::From},
      {L"2000", L"3000", P::OutOfRange, E::From}, {L"199.9", L"500", P::OutOfRange, E::From},
      {L"500", L"1e300", P::OutOfRange, E::To},   {L"abc", L"3000", P::NotANumber, E::From},
      {L"400", L"", P::NotANumber, E::To},        {L"3000", L"3000", P::Empty, E::To},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::string(c.from, c.from + wcslen(c.from)) << " to "
                                    << std::string(c.to, c.to + wcslen(c.to)));
    const PowerBand band = CheckPowerBand({c.from, c.to, 0}, range);
    EXPECT_EQ(band.problem, c.problem);
    if (c.problem != P::None) {
      EXPECT_EQ(band.problemEnd, c.end);
    }
  }
  // The overload without a range accepts any band whose ends are distinct numbers.
  EXPECT_EQ(CheckPowerBand({L"2000", L"3000", 0}).problem, P::None) << "without a device nothing limits the band";
}

TEST(DeviceWavelengthRange, ComesFromAConnectedDeviceThatGivesOne) {
  DeviceInfo info;
  info.m_dWaveStart = 200.0;
  info.m_dWaveEnd = 1100.0;
  // A range exists only for a connected device, and its ends are written with one decimal. NaN is
  // not contained.
  const std::optional<DeviceWavelengthRange> range = WavelengthRangeOf(info, true);
  ASSERT_TRUE(range);
  EXPECT_EQ(range->StartText(), L"200.0");
  EXPECT_EQ(range->EndText(), L"1100.0");
  EXPECT_FALSE(range->Contains(std::nan("")));
  EXPECT_FALSE(WavelengthRangeOf(info, false)) << "no connection";
  // An end of 0 makes the device count as giving no range, even while connected.
  info.m_dWaveEnd = 0.0;
  EXPECT_FALSE(WavelengthRangeOf(info, true)) << "a device that gives no range";
}

TEST(PowerBand, EachSpinClickMovesTheEndByOneNanometreAsThreeDecimals) {
  std::wstring text = L"400";
  // Three clicks of +1 turn "400" into "403.000", because each result is written with three
  // decimals.
  for (int click = 0; click < 3; ++click) text = StepBandText(text, 1.0);
  EXPECT_EQ(text, L"403.000");
  EXPECT_EQ(StepBandText(L"0.5", -1.0), L"-0.500");
  EXPECT_EQ(StepBandText(L"abc", 1.0), L"1.000") << "an edit that holds no number counts as 0";
}

TEST(IncidentWavelength, MissingSectionGives785AndOnlyANumberAboveZeroIsAccepted) {
  TempDir dir;
  const std::filesystem::path ini = dir / "config.ini";
  // A missing file gives L"785", and the write creates the [Raman] section.
  EXPECT_EQ(ReadIncidentWavelength(ini), L"785");
  ASSERT_TRUE(WriteIncidentWavelength(ini, L"532.5"));
  EXPECT_NE(ReadText(ini).find("[Raman]"), std::string::npos);
  EXPECT_EQ(ReadIncidentWavelength(ini), L"532.5");
  EXPECT_EQ(ParseIncidentWavelength(L"532.5"), 532.5);
  EXPECT_EQ(ParseIncidentWavelength(L" 785 "), 785.0);
  // Zero, a negative number, an empty text, a number followed by a unit, and text are all
  // rejected.
  for (const wchar_t* bad : {L"0", L"-532", L"", L"532nm", L"abc"})
    EXPECT_FALSE(ParseIncidentWavelength(bad).has_value()) << std::string(bad, bad + wcslen(bad));
}

TEST(RelIrraSequence, CreateAndLoadAppendTheirPagesAndAColourMeasurementEndsWithItsOptions) {
  using S = RelIrraStep;
  // A first argument of 0 puts ReferenceTemp before Background and CalFilePage; 1 puts CalFilePage
  // first. A second argument of 8 appends ColorOptions and 0 does not.
  EXPECT_EQ(RelIrraSequence(0, 0), (std::vector<S>{S::ReferenceTemp, S::Background, S::CalFilePage}));
  EXPECT_EQ(RelIrraSequence(1, 0), (std::vector<S>{S::CalFilePage, S::Background}));
  EXPECT_EQ(RelIrraSequence(0, 8), (std::vector<S>{S::ReferenceTemp, S::Background, S::CalFilePage, S::ColorOptions}));
  EXPECT_EQ(RelIrraSequence(1, 8), (std::vector<S>{S::CalFilePage, S::Background, S::ColorOptions}));
}

TEST(RelIrraCalFile, ACalExtensionIsAddedOnlyWhenTheFileNameHasNone) {
  EXPECT_EQ(WithCalExtension(L"/cal/lamp"), L"/cal/lamp.cal");
  EXPECT_EQ(WithCalExtension(L"/cal/lamp.txt"), L"/cal/lamp.txt");
  EXPECT_EQ(WithCalExtension(L"/cal.d/lamp"), L"/cal.d/lamp.cal") << "a dot in a folder is no extension";
}

TEST(RelIrraCalFile, TheExportAnswerAndTheFileDecideWhenThePageIsDone) {
  // This state starts with NO checked and the file controls hidden, so it is done before any
  // input.
  CRelIrraCalFileState first(true, false, L"");
  EXPECT_TRUE(first.IsNoChecked());
  EXPECT_FALSE(first.AreFileControlsShown());
  EXPECT_TRUE(first.IsDone()) << "a first wizard may finish at once";
  first.Answer(true);
  EXPECT_TRUE(first.IsYesChecked());
  EXPECT_TRUE(first.AreFileControlsShown());
  EXPECT_FALSE(first.IsDone()) << "YES without a file waits for Browse";
  first.Typed(L"/typed.cal");
  first.Answer(false);
  first.Answer(true);
  EXPECT_TRUE(first.IsDone()) << "a path known from the edit completes YES";
  // An empty Browse result, as from a cancelled dialog, keeps the typed path. A browsed name
  // without an extension is completed with .cal.
  first.Browsed(L"");
  first.Browsed(L"/cal/lamp");
  EXPECT_EQ(first.CalFile(), L"/cal/lamp.cal");
  first.Answer(false);
  EXPECT_TRUE(first.IsDone());
  EXPECT_TRUE(first.IsNoChecked());

  // This state hides the YES/NO answers, shows the file controls and is done only once it has a
  // file.
  CRelIrraCalFileState load(false, true, L"");
  EXPECT_FALSE(load.AreAnswersShown());
  EXPECT_TRUE(load.AreFileControlsShown());
  EXPECT_FALSE(load.IsDone()) << "the load sequence needs a file";
  load.Browsed(L"");
  EXPECT_FALSE(load.IsDone()) << "a cancelled dialog changes nothing";
  load.Browsed(L"/cal/lamp.cal");
  EXPECT_TRUE(load.IsDone());
  // A state made with a path is done at once, whatever its two flags.
  EXPECT_TRUE(CRelIrraCalFileState(false, false, L"/cal/old.cal").IsDone());
  EXPECT_TRUE(CRelIrraCalFileState(true, true, L"/cal/old.cal").IsDone());
}

// Before the page is left: the load sequence checks a file it has not checked yet (the one it came
// up with, or one typed after Browse), and the create sequence asks before replacing a file the
// save dialog did not ask about (the last path it came up with, or a name completed with .cal).
TEST(RelIrraCalFile, WhatThePageStillOwesBeforeItIsLeft) {
  // The starting path needs a check; Checked with that same path clears it, and a newly typed path
  // needs one again.
  CRelIrraCalFileState load(false, false, L"/cal/last.cal");
  EXPECT_TRUE(load.NeedsCheck()) << "the file of the last run is checked too";
  load.Checked(L"/cal/last.cal");
  EXPECT_FALSE(load.NeedsCheck());
  load.Typed(L"/cal/typed.cal");
  EXPECT_TRUE(load.NeedsCheck());
  EXPECT_FALSE(load.NeedsReplaceQuestion()) << "a file to load is never written";

  // The starting path needs the replace question. NO clears it, and so does a browsed path kept
  // exactly as the dialog returned it.
  CRelIrraCalFileState create(true, true, L"/cal/last.cal");
  EXPECT_TRUE(create.NeedsReplaceQuestion()) << "the last path, which no dialog asked about";
  EXPECT_FALSE(create.NeedsCheck());
  create.Answer(false);
  EXPECT_FALSE(create.NeedsReplaceQuestion()) << "NO writes nothing";
  create.Answer(true);
  create.Browsed(L"/cal/chosen.cal");
  EXPECT_FALSE(create.NeedsReplaceQuestion()) << "the save dialog asked about the file it returned";
  create.Browsed(L"/cal/lamp");
  EXPECT_EQ(create.CalFile(), L"/cal/lamp.cal");
  EXPECT_TRUE(create.NeedsReplaceQuestion()) << "the dialog asked about /cal/lamp, not /cal/lamp.cal";
  // ReplaceConfirmed clears the question for the current path, and an empty typed path needs no
  // question.
  create.ReplaceConfirmed();
  EXPECT_FALSE(create.NeedsReplaceQuestion()) << "asked once";
  create.Typed(L"");
  EXPECT_FALSE(create.NeedsReplaceQuestion());
}


// A set-up's settings that cannot be written name the system's reason, so that the page's note can.
TEST(SetupSettingsWrites, AFailedWriteGivesTheSystemsReason) {
  TempDir dir;
  // A regular file named "file" makes "file/config.ini" impossible to create, so every writer
  // fails with not_a_directory.
  std::ofstream(dir / "file") << "a file where a folder should be";
  const std::filesystem::path ini = dir / "file" / "config.ini";
  struct Case {
    const char* what;
    std::function<bool(std::error_code*)> write;
  };
  // The writers are held as std::function so each can be called twice, once with an error pointer
  // and once with nullptr.
  const Case cases[] = {
      {"the power band", [&](std::error_code* cause) { return WritePowerBandSettings(ini, {L"400", L"700", 1}, cause); }},
      {"the incident wavelength", [&](std::error_code* cause) { return WriteIncidentWavelength(ini, L"532", cause); }},
      {"the relative-irradiance settings",
       [&](std::error_code* cause) { return WriteRelIrraSettings(ini, {0, L"lamp.cal", true}, cause); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code cause;
    EXPECT_FALSE(c.write(&cause));
    EXPECT_EQ(cause, std::errc::not_a_directory);
    EXPECT_FALSE(c.write(nullptr)) << "the reason is optional";
  }
}

}  // namespace
