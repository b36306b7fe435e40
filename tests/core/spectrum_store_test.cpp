/*
 * Tests CSpectrumStore through a fixture that builds a store over a recording log sink and offers
 * helpers to store values or a wavelength grid and to read back the current spectrum. The tests
 * read the store's fields directly. They pin down the construction state, the count rule of
 * SetSpectrum, intensity scaling at store time, and nonlinear correction and dark subtraction at
 * read time. They also cover the background, reference and net reference sequence, the fixed-slot
 * setters, loaded-spectrum bookkeeping, and the resampling of white board and standard lamp tables
 * onto a grid.
 */
#include "core/spectrum_store.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/string_table.h"
#include "res/string_ids.h"
#include "tests/core/level_log_lines.h"

namespace {

class SpectrumStore : public ::testing::Test {
 protected:
  // Stores `values` (values only, the grid stays) and checks that the store took them.
  void Store(const std::vector<double>& values) {
    ASSERT_TRUE(store.SetSpectrum(nullptr, values.data(), static_cast<int>(values.size())));
  }
  void StoreGrid(const std::vector<double>& wavelengths) {
    // A null value array means only the wavelength grid is replaced and the stored values stay.
    ASSERT_TRUE(store.SetSpectrum(wavelengths.data(), nullptr, static_cast<int>(wavelengths.size())));
  }
  std::vector<double> Read(bool darkCorrected) {
    // Filling with -1 makes points the store did not write visible; the vector is then cut to the
    // count the store reports.
    std::vector<double> y(MAX_SPECTRUM_POINTS, -1.0);
    int n = -1;
    const bool ok =
        darkCorrected ? store.GetDarkCorrectedSpectrum(nullptr, y.data(), n) : store.GetSpectrum(nullptr, y.data(), n);
    EXPECT_TRUE(ok);
    y.resize(static_cast<size_t>(n));
    return y;
  }
  static std::vector<double> Points(const SpectrumSlot& slot, bool wavelengths) {
    const auto& a = wavelengths ? slot.m_pX : slot.m_pY;
    // Fixed slots keep arrays of MAX_SPECTRUM_POINTS, so only the first m_nCount entries are data.
    return {a.begin(), a.begin() + slot.m_nCount};
  }

  RecordingLogSink log;
  // Built from log, which is declared first and so already exists when the store is constructed.
  CSpectrumStore store{log};
};

}  // namespace

TEST_F(SpectrumStore, ConstructionValues) {
  EXPECT_TRUE(store.HasCurrentArrays());
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(store.GetSpectrumCount(), 0u);

  std::vector<double> x(MAX_SPECTRUM_POINTS, -1.0);
  std::vector<double> y(MAX_SPECTRUM_POINTS, -1.0);
  int n = 0;
  ASSERT_TRUE(store.SnapshotCurrent(x.data(), y.data(), n));
  // The construction grid has 3700 points spaced 0.25 from 0, so the last is 3699 × 0.25 = 924.75,
  // with every value zero.
  ASSERT_EQ(n, 3700);
  for (int i = 0; i < n; ++i) {
    ASSERT_EQ(x[i], 0.25 * i) << i;
    ASSERT_EQ(y[i], 0.0) << i;
  }
  EXPECT_EQ(x[3699], 924.75);

  for (const SpectrumSlot* slot :
       {&store.m_background, &store.m_reference, &store.m_netReference, &store.m_whiteBoard, &store.m_standardLamp,
        &store.m_calResult, &store.m_saveBuffer}) {
    EXPECT_FALSE(slot->HasArrays());
    EXPECT_EQ(slot->m_nCount, 0);
  }
  EXPECT_TRUE(store.m_vecLoaded.empty());
  EXPECT_TRUE(store.m_vecSpectrumLists.empty());
  EXPECT_FALSE(store.m_bReferenceSaved);
  EXPECT_FALSE(store.m_bBackgroundSaved);
  EXPECT_FALSE(store.m_bNetReference);
  EXPECT_FALSE(store.m_bNonlinearCorrection);
  EXPECT_FALSE(store.m_bTestFile);
  EXPECT_EQ(store.m_nHeaderMode, 0);
  EXPECT_EQ(store.m_nIntensityScale, 1);
  EXPECT_EQ(store.m_nNonlinearCount, 0);
  for (double c : store.m_adNonlinear) EXPECT_EQ(c, 0.0);

  // Thirteen data types, each with a display name and an extension; four of them share ".data".
  const std::array<const wchar_t*, 13> names = {
      L"Spectrum file",      L"Transmissivity file",      L"Absorbance file",
      L"Reflectivity file",  L"Absolute irradiance file", L"Relative irradiance file",
      L"Standard lamp file", L"White board file",         L"Calibrate result file",
      L"Color file",         L"Raman Spectrum File",      L"Power",
      L"Concentration"};
  const std::array<const wchar_t*, 13> extensions = {L".data", L".tr",  L".ab",  L".rf",   L".ai",   L".ri",  L".lmp",
                                                     L".wb",   L".cal", L".clr", L".data", L".data", L".data"};
  for (int i = 0; i < 13; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(store.m_astrTypeName[i], names[i]);
    EXPECT_EQ(store.m_astrTypeExt[i], extensions[i]);
  }
}

TEST_F(SpectrumStore, TypeNamesFollowTheInterfaceLanguage) {
  SetUiLanguage(UiLanguage::TraditionalChinese);
  // Names are taken when the store is constructed, so this store keeps the Chinese names after the
  // language is set back to English.
  const CSpectrumStore chinese(log);
  // Restores English so the fixture store and later tests compare against the usual names.
  SetUiLanguage(UiLanguage::English);
  EXPECT_EQ(chinese.m_astrTypeName[0], LoadResString(IDS_TYPE_SPECTRUM_FILE, UiLanguage::TraditionalChinese));
  EXPECT_EQ(chinese.m_astrTypeName[7], LoadResString(IDS_TYPE_WHITE_BOARD_FILE, UiLanguage::TraditionalChinese));
  EXPECT_NE(chinese.m_astrTypeName[0], store.m_astrTypeName[0]);
}

TEST_F(SpectrumStore, CountRuleOfSetSpectrum) {
  struct Case {
    int count;
    bool accepted;
  };
  // 3700 is the largest accepted count and 3701 the first refused; -1 is refused; zero is accepted
  // and empties the spectrum.
  const Case cases[] = {{3700, true}, {3701, false}, {-1, false}, {0, true}, {1, true}};
  const std::vector<double> values(MAX_SPECTRUM_POINTS + 1, 7.0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    // Each case restarts from five points of 1.0, so a refused call can be seen to leave them in
    // place.
    Store(std::vector<double>(5, 1.0));
    const auto before = store.GetSpectrumCount();
    EXPECT_EQ(store.SetSpectrum(nullptr, values.data(), c.count), c.accepted);
    // The spectrum count rises by one for each accepted SetSpectrum and not for refused ones.
    EXPECT_EQ(store.GetSpectrumCount(), before + (c.accepted ? 1u : 0u));
    const auto read = Read(false);
    if (c.accepted) {
      EXPECT_EQ(read, std::vector<double>(static_cast<size_t>(c.count), 7.0));
    } else {
      EXPECT_EQ(read, std::vector<double>(5, 1.0));  // the old points stay
    }
  }
}

TEST_F(SpectrumStore, WavelengthsOnlyKeepTheValuesAndValuesOnlyKeepTheGrid) {
  Store({1.0, 2.0, 3.0, 4.0});
  StoreGrid({400.0, 401.0, 402.0});
  std::vector<double> x(MAX_SPECTRUM_POINTS);
  std::vector<double> y(MAX_SPECTRUM_POINTS);
  int n = 0;
  std::uint64_t serial = 0;
  ASSERT_TRUE(store.SnapshotCurrent(x.data(), y.data(), n, &serial));
  // After four values and a three-point grid the count follows the last call, 3, and only the
  // first three values pair with the grid.
  EXPECT_EQ(n, 3);
  // The serial is 2 because two SetSpectrum calls have been accepted since construction.
  EXPECT_EQ(serial, 2u);
  EXPECT_EQ(std::vector<double>(x.begin(), x.begin() + 3), (std::vector<double>{400.0, 401.0, 402.0}));
  EXPECT_EQ(std::vector<double>(y.begin(), y.begin() + 3), (std::vector<double>{1.0, 2.0, 3.0}));

  // Values only: y is replaced while the grid from StoreGrid stays.
  Store({9.0, 8.0, 7.0});
  ASSERT_TRUE(store.SnapshotCurrent(x.data(), y.data(), n));
  EXPECT_EQ(std::vector<double>(x.begin(), x.begin() + 3), (std::vector<double>{400.0, 401.0, 402.0}));
  EXPECT_EQ(std::vector<double>(y.begin(), y.begin() + 3), (std::vector<double>{9.0, 8.0, 7.0}));
}

// The settings number goes with the values: values take the one given (none when none is),
// wavelengths alone keep that of the values they keep, and a refused spectrum changes nothing.
TEST_F(SpectrumStore, TheSettingsNumberGoesWithTheValues) {
  EXPECT_EQ(store.CurrentSettingsNumber(), std::nullopt) << "the construction values";
  const std::vector<double> values(4, 1.0);
  ASSERT_TRUE(store.SetSpectrum(nullptr, values.data(), 4, 7u));
  EXPECT_EQ(store.CurrentSettingsNumber(), 7u);
  StoreGrid({400.0, 401.0, 402.0, 403.0});
  EXPECT_EQ(store.CurrentSettingsNumber(), 7u);
  // The refused call carried number 8, yet 7 remains.
  EXPECT_FALSE(store.SetSpectrum(nullptr, values.data(), MAX_SPECTRUM_POINTS + 1, 8u));
  EXPECT_EQ(store.CurrentSettingsNumber(), 7u);
  Store(values);
  // Store passes no settings number, so the values' number becomes empty.
  EXPECT_EQ(store.CurrentSettingsNumber(), std::nullopt);
}

TEST_F(SpectrumStore, IntensityScaleMultipliesStoredValues) {
  struct Case {
    int scale;
    double expected;
  };
  for (const Case c : {Case{1, 100.0}, Case{3, 300.0}, Case{5, 500.0}}) {
    SCOPED_TRACE(c.scale);
    store.m_nIntensityScale = c.scale;
    // With scale 3, 100 is stored as 300 and 0.5 as 1.5.
    Store({100.0, 0.5});
    EXPECT_EQ(Read(false), (std::vector<double>{c.expected, 0.5 * c.scale}));
  }
  // The scale applies when a spectrum is stored, not when it is read.
  store.m_nIntensityScale = 1;
  // These are the values stored under scale 5 in the last case; setting the scale back to 1 does
  // not rescale them.
  EXPECT_EQ(Read(false), (std::vector<double>{500.0, 2.5}));
}

TEST_F(SpectrumStore, NonlinearCorrectionAppliesFromTheThresholdOnly) {
  const std::array<double, 6> c = {1.0, 1e-3, 1e-9, 1e-14, 0.0, 1e-24};
  const auto corrected = [&](double y) {
    // c[4] is zero, so the quartic term drops out. At y = 40000 the added amount is 1 + 40 + 1.6 +
    // 0.64 + 0.1024 = 43.3424.
    return y + c[0] + c[1] * y + c[2] * y * y + c[3] * y * y * y + c[5] * y * y * y * y * y;
  };
  // 39999.9 sits just below the 40000 threshold, 40000 sits on it, 50000 is above it and -3 is far
  // below it.
  Store({39999.9, 40000.0, 50000.0, -3.0});

  struct Case {
    const char* name;
    bool on;
    int coefficientCount;
    bool expectCorrected;
  };
  // Correction shows only with the flag on and six coefficients; five or zero coefficients leave
  // the values raw, just as the flag being off does.
  const Case cases[] = {{"on, six coefficients", true, 6, true},
                        {"off", false, 6, false},
                        {"on, five coefficients", true, 5, false},
                        {"on, none", true, 0, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // Setting the coefficients sets the count back to six on each pass, undoing the previous
    // case's override.
    store.SetNonlinearCoefficients(c);
    EXPECT_EQ(store.m_nNonlinearCount, 6);
    store.m_nNonlinearCount = k.coefficientCount;
    store.m_bNonlinearCorrection = k.on;
    const auto y = Read(false);
    ASSERT_EQ(y.size(), 4u);
    EXPECT_EQ(y[0], 39999.9);
    EXPECT_EQ(y[3], -3.0);
    if (k.expectCorrected) {
      EXPECT_NEAR(y[1], corrected(40000.0), 1e-9);
      EXPECT_NEAR(y[2], corrected(50000.0), 1e-9);
      EXPECT_NE(y[1], 40000.0);
    } else {
      EXPECT_EQ(y[1], 40000.0);
      EXPECT_EQ(y[2], 50000.0);
    }
  }
  // A read never changes what the store holds.
  store.m_bNonlinearCorrection = false;
  EXPECT_EQ(Read(false), (std::vector<double>{39999.9, 40000.0, 50000.0, -3.0}));
}

TEST_F(SpectrumStore, CorrectionThresholdTestsTheDarkCorrectedValue) {
  Store({200.0, 200.0, 200.0});
  ASSERT_TRUE(store.SaveBackground());
  Store({40100.0, 40200.0, 100.0});
  const std::array<double, 6> plusTen = {10.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  store.SetNonlinearCoefficients(plusTen);
  store.m_bNonlinearCorrection = true;
  // 40100 - 200 = 39900 stays; 40200 - 200 = 40000 is corrected; no clamping at zero.
  EXPECT_EQ(Read(true), (std::vector<double>{39900.0, 40010.0, -100.0}));
  // Without dark subtraction both high values are at or above the threshold.
  EXPECT_EQ(Read(false), (std::vector<double>{40110.0, 40210.0, 100.0}));
}

TEST_F(SpectrumStore, DarkCorrectionNeedsASavedBackgroundAndStopsWhereItEnds) {
  Store({10.0, 20.0, 30.0, 40.0});
  // With no background saved, the dark-corrected read equals the plain read.
  EXPECT_EQ(Read(true), Read(false));

  Store({1.0, 2.0});
  ASSERT_TRUE(store.SaveBackground());
  Store({10.0, 20.0, 30.0, 40.0});
  // The background holds two points: only those are subtracted.
  EXPECT_EQ(Read(true), (std::vector<double>{9.0, 18.0, 30.0, 40.0}));
}

TEST_F(SpectrumStore, BackgroundReferenceAndNetReferenceSequence) {
  StoreGrid({500.0, 501.0, 502.0});
  Store({5.0, 6.0, 7.0});
  ASSERT_TRUE(store.SaveBackground());
  // The flag is set by the save; no net reference exists yet because no reference has been saved.
  EXPECT_TRUE(store.m_bBackgroundSaved);
  EXPECT_FALSE(store.m_bNetReference);
  EXPECT_FALSE(store.m_netReference.HasArrays());
  EXPECT_EQ(Points(store.m_background, false), (std::vector<double>{5.0, 6.0, 7.0}));
  EXPECT_EQ(Points(store.m_saveBuffer, false), (std::vector<double>{5.0, 6.0, 7.0}));
  EXPECT_EQ(Points(store.m_saveBuffer, true), (std::vector<double>{500.0, 501.0, 502.0}));
  // The fixed slot's arrays stay at full capacity even though it holds three points.
  EXPECT_EQ(store.m_background.m_pX.size(), static_cast<size_t>(MAX_SPECTRUM_POINTS));

  // The saved spectra are the stored values: neither dark- nor nonlinearity-corrected.
  store.m_bNonlinearCorrection = true;
  store.SetNonlinearCoefficients(std::array<double, 6>{1000.0, 0, 0, 0, 0, 0});
  Store({105.0, 46006.0, 1007.0});
  ASSERT_TRUE(store.SaveReference());
  EXPECT_TRUE(store.m_bReferenceSaved);
  EXPECT_TRUE(store.m_bNetReference);
  EXPECT_EQ(Points(store.m_reference, false), (std::vector<double>{105.0, 46006.0, 1007.0}));
  EXPECT_EQ(Points(store.m_saveBuffer, false), (std::vector<double>{105.0, 46006.0, 1007.0}));
  // Net reference is reference minus background point by point: 105 - 5, 46006 - 6, 1007 - 7, on
  // the reference's grid.
  EXPECT_EQ(Points(store.m_netReference, false), (std::vector<double>{100.0, 46000.0, 1000.0}));
  EXPECT_EQ(Points(store.m_netReference, true), (std::vector<double>{500.0, 501.0, 502.0}));

  // A new background recomputes the net reference; no clamping.
  Store({200.0, 0.0, 0.0});
  ASSERT_TRUE(store.SaveBackground());
  // Only the first point changes, 105 - 200 = -95; the other two background values are zero.
  EXPECT_EQ(Points(store.m_netReference, false), (std::vector<double>{-95.0, 46006.0, 1007.0}));
}

TEST_F(SpectrumStore, NetReferenceCoversOnlyPointsBothSpectraHold) {
  Store({100.0, 200.0, 300.0, 400.0});
  ASSERT_TRUE(store.SaveReference());
  // A reference alone sets no net reference, since no background has been saved.
  EXPECT_FALSE(store.m_bNetReference);  // no background yet
  Store({1.0, 2.0});
  ASSERT_TRUE(store.SaveBackground());
  // The background has two points, so the net reference has two: 100 - 1 and 200 - 2.
  EXPECT_EQ(Points(store.m_netReference, false), (std::vector<double>{99.0, 198.0}));
}

TEST_F(SpectrumStore, ComputeNetReferenceWithoutBothSpectraChangesNothing) {
  Store({1.0});
  ASSERT_TRUE(store.SaveReference());
  // The call reports true even though no background exists, and it leaves the net reference empty
  // and unflagged.
  EXPECT_TRUE(store.ComputeNetReference());
  EXPECT_FALSE(store.m_bNetReference);
  EXPECT_FALSE(store.m_netReference.HasArrays());
}

TEST_F(SpectrumStore, FixedSlotSettersCheckTheirCounts) {
  using Setter = bool (CSpectrumStore::*)(const double*, const double*, int);
  struct Target {
    const char* name;
    Setter set;
    SpectrumSlot CSpectrumStore::*slot;
  };
  const Target targets[] = {{"save buffer", &CSpectrumStore::SetSaveData, &CSpectrumStore::m_saveBuffer},
                            {"calibration", &CSpectrumStore::SetCalibrationResult, &CSpectrumStore::m_calResult}};
  const std::vector<double> x(MAX_SPECTRUM_POINTS + 1, 3.0);
  const std::vector<double> y(MAX_SPECTRUM_POINTS + 1, 4.0);
  for (const auto& t : targets) {
    SCOPED_TRACE(t.name);
    SpectrumSlot& slot = store.*t.slot;
    ASSERT_TRUE((store.*t.set)(x.data(), y.data(), 2));
    EXPECT_EQ(slot.m_nCount, 2);
    EXPECT_EQ(slot.m_pX.size(), static_cast<size_t>(MAX_SPECTRUM_POINTS));
    // A count over the maximum, a negative count and a null x with a positive count are each
    // refused, and the slot keeps its two points.
    EXPECT_FALSE((store.*t.set)(x.data(), y.data(), 3701));
    EXPECT_FALSE((store.*t.set)(x.data(), y.data(), -1));
    EXPECT_FALSE((store.*t.set)(nullptr, y.data(), 1));
    EXPECT_EQ(slot.m_nCount, 2);
    EXPECT_TRUE((store.*t.set)(x.data(), y.data(), 3700));
    EXPECT_EQ(slot.m_nCount, 3700);
    EXPECT_EQ(slot.m_pY[3699], 4.0);
    // Null arrays with a zero count are accepted and empty the slot.
    EXPECT_TRUE((store.*t.set)(nullptr, nullptr, 0));
    EXPECT_EQ(slot.m_nCount, 0);
  }
}

TEST_F(SpectrumStore, LoadedSpectraAreKeptOncePerExactPath) {
  const double x[] = {400.0, 500.0, 600.0};
  const double y[] = {1.0, 2.0, 3.0};
  const double y2[] = {9.0, 9.0, 9.0};
  ASSERT_TRUE(store.AddLoadedSpectrum(SpectrumDataType::Absorbance, L"/data/a.ab", x, y, 3));
  // The same exact path is refused and the first entry keeps its values, y rather than y2.
  EXPECT_FALSE(store.AddLoadedSpectrum(SpectrumDataType::Absorbance, L"/data/a.ab", x, y2, 3));
  ASSERT_EQ(store.m_vecLoaded.size(), 1u);
  const SpectrumSlot& first = store.m_vecLoaded.front();
  EXPECT_EQ(first.m_strName, L"/data/a.ab");
  EXPECT_EQ(first.m_nType, SpectrumDataType::Absorbance);
  EXPECT_EQ(first.m_nCount, 3);
  EXPECT_TRUE(first.m_bValid);
  EXPECT_EQ(first.m_pX, (std::vector<double>{400.0, 500.0, 600.0}));
  EXPECT_EQ(first.m_pY, (std::vector<double>{1.0, 2.0, 3.0}));  // the earlier entry stays

  // The comparison is case-sensitive; bad counts and missing arrays are refused.
  EXPECT_TRUE(store.AddLoadedSpectrum(SpectrumDataType::Absorbance, L"/data/A.ab", x, y2, 2));
  // Unlike SetSpectrum, a loaded spectrum with zero points is refused.
  EXPECT_FALSE(store.AddLoadedSpectrum(SpectrumDataType::Spectrum, L"/data/b", x, y, 0));
  EXPECT_FALSE(store.AddLoadedSpectrum(SpectrumDataType::Spectrum, L"/data/b", x, y, 3701));
  EXPECT_FALSE(store.AddLoadedSpectrum(SpectrumDataType::Spectrum, L"/data/b", nullptr, y, 1));
  ASSERT_EQ(store.m_vecLoaded.size(), 2u);
  EXPECT_EQ(store.m_vecLoaded.back().m_pY, (std::vector<double>{9.0, 9.0}));
}

TEST_F(SpectrumStore, LoadedSpectraKeepTheirAddresses) {
  const double x[] = {1.0, 2.0};
  const double y[] = {3.0, 4.0};
  ASSERT_TRUE(store.AddLoadedSpectrum(SpectrumDataType::Spectrum, L"first", x, y, 2));
  const SpectrumSlot* first = &store.m_vecLoaded.front();
  const double* firstValues = first->m_pY.data();
  // Two hundred more additions must not move the first entry or its value array.
  for (int i = 0; i < 200; ++i)
    ASSERT_TRUE(store.AddLoadedSpectrum(SpectrumDataType::Spectrum, L"more" + std::to_wstring(i), x, y, 2));
  // The record manager marks entries deleted and the main frame removes them.
  for (auto& entry : store.m_vecLoaded)
    if (entry.m_strName != L"first") entry.m_nCount = 0;
  // Removing the entries with count zero keeps only "first", which must still sit at its old
  // address.
  std::erase_if(store.m_vecLoaded, [](const SpectrumSlot& s) { return s.m_nCount == 0; });
  ASSERT_EQ(store.m_vecLoaded.size(), 1u);
  EXPECT_EQ(&store.m_vecLoaded.front(), first);
  EXPECT_EQ(first->m_pY.data(), firstValues);
  EXPECT_EQ(first->m_strName, L"first");
}

TEST_F(SpectrumStore, StandardLampIsResampledOntoTheCurrentGrid) {
  // A lamp table from 350 to 1000 nm on a line, a grid from 200 to 1100 nm: the grid points
  // outside the table get the continued end pieces, which for a line is the line itself.
  std::vector<double> grid;
  // The step 2.5 is exact in binary, so the loop yields 361 grid points from 200 to 1100 with no
  // drift.
  for (double w = 200.0; w <= 1100.0; w += 2.5) grid.push_back(w);
  StoreGrid(grid);
  const double lampX[] = {350.0, 420.0, 500.0, 640.0, 800.0, 1000.0};
  double lampY[6];
  // The lamp values lie on the line y = 0.01x + 2, so the resampled value at 200 nm should be 4.0.
  for (int i = 0; i < 6; ++i) lampY[i] = 0.01 * lampX[i] + 2.0;
  ASSERT_TRUE(store.LoadStandardLamp(lampX, lampY, 6));
  ASSERT_EQ(store.m_standardLamp.m_nCount, static_cast<int>(grid.size()));
  EXPECT_EQ(Points(store.m_standardLamp, true), grid);
  for (size_t i = 0; i < grid.size(); ++i)
    ASSERT_NEAR(store.m_standardLamp.m_pY[i], 0.01 * grid[i] + 2.0, 1e-9) << grid[i];

  // The slot keeps the grid of the moment it was filled.
  StoreGrid({1.0, 2.0});
  // Replacing the grid does not resample a slot that is already filled.
  EXPECT_EQ(store.m_standardLamp.m_nCount, static_cast<int>(grid.size()));
  // Loading the lamp leaves the white board slot empty.
  EXPECT_FALSE(store.m_whiteBoard.HasArrays());
}

TEST_F(SpectrumStore, FlatWhiteBoardIsOneEverywhere) {
  const double boardX[] = {1.0, 500.0, 1000.0, 1500.0, 2000.0};
  const double boardY[] = {1.0, 1.0, 1.0, 1.0, 1.0};
  // No grid was stored, so the board is resampled onto the 3700-point construction grid. Points
  // below 1 nm lie outside the table and still get 1.0.
  ASSERT_TRUE(store.LoadWhiteBoard(boardX, boardY, 5));
  ASSERT_EQ(store.m_whiteBoard.m_nCount, MAX_SPECTRUM_POINTS);
  for (int i = 0; i < MAX_SPECTRUM_POINTS; ++i) ASSERT_NEAR(store.m_whiteBoard.m_pY[i], 1.0, 1e-12) << i;
}

TEST_F(SpectrumStore, UnusableTablesLeaveTheSlotUnchanged) {
  const double boardX[] = {400.0, 600.0};
  const double boardY[] = {0.5, 0.5};
  // A valid two-point board at 0.5 lets each refused load be checked for leaving the slot
  // unchanged.
  ASSERT_TRUE(store.LoadWhiteBoard(boardX, boardY, 2));
  struct Case {
    const char* name;
    std::vector<double> x;
    std::vector<double> y;
  };
  const Case cases[] = {{"one point", {500.0}, {1.0}},
                        {"equal wavelengths", {400.0, 400.0, 600.0}, {1.0, 1.0, 1.0}},
                        {"falling wavelengths", {600.0, 500.0}, {1.0, 1.0}},
                        {"a value that is no number", {400.0, 500.0}, {1.0, std::nan("")}},
                        {"an infinite value", {400.0, 500.0}, {1.0, HUGE_VAL}},
                        // finite values whose slopes and spline overflow
                        {"values near the double range's ends", {400.0, 500.0, 600.0}, {1e308, -1e308, 1e308}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each unusable table must be refused by both loaders.
    EXPECT_FALSE(store.LoadWhiteBoard(c.x.data(), c.y.data(), static_cast<int>(c.x.size())));
    EXPECT_FALSE(store.LoadStandardLamp(c.x.data(), c.y.data(), static_cast<int>(c.x.size())));
    EXPECT_EQ(store.m_whiteBoard.m_pY[0], 0.5);
    EXPECT_FALSE(store.m_standardLamp.HasArrays());
  }
  // Null arrays with a positive count are refused as well.
  EXPECT_FALSE(store.LoadStandardLamp(nullptr, nullptr, 3));
}
