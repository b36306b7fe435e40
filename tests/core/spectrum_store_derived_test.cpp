// Absorbance, transmissivity, reflectivity and the concentration.

#include "core/spectrum_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Fixture for the ratio getters: one store over a null log sink, plus output buffers the tests
// read after each call. Prepare sets up the background and reference every ratio needs, Live swaps
// in the measured spectrum, and Compute runs any getter through one shared pointer type, so one
// set of checks serves absorbance, transmissivity and reflectivity.
class DerivedQuantities : public ::testing::Test {
 protected:
  // Saves a background and a reference on `grid`, then stores `current` as the live spectrum.
  void Prepare(const std::vector<double>& grid, const std::vector<double>& dark, const std::vector<double>& ref,
               const std::vector<double>& current) {
    const int n = static_cast<int>(grid.size());
    // Only this call passes wavelengths. Every later SetSpectrum passes a null X and keeps this
    // grid, which is what lets tests compare `wave` with `grid`.
    ASSERT_TRUE(store.SetSpectrum(grid.data(), dark.data(), n));
    // The background goes first so that saving the reference can form the net reference N = R - D
    // that the assertion below requires; e.g. D = 100 and R = 1100 give N = 1000.
    ASSERT_TRUE(store.SaveBackground());
    ASSERT_TRUE(store.SetSpectrum(nullptr, ref.data(), n));
    ASSERT_TRUE(store.SaveReference());
    ASSERT_TRUE(store.m_bNetReference);
    Live(current);
  }
  void Live(const std::vector<double>& current) {
    // Replaces only the live values. The saved background, reference and grid stay, so one Prepare
    // serves several measurements.
    ASSERT_TRUE(store.SetSpectrum(nullptr, current.data(), static_cast<int>(current.size())));
  }

  using Quantity = bool (*)(CSpectrumStore&, double*, double*, int&);
  // Runs `quantity` into buffers of full capacity and returns only the first n values, trimming
  // `wave` to match. On an expected failure it also checks that the getter reset n to 0.
  std::vector<double> Compute(Quantity quantity, bool expectOk = true) {
    // -7.0 fills every slot so that values a getter never wrote stand out.
    value.assign(MAX_SPECTRUM_POINTS, -7.0);
    wave.assign(MAX_SPECTRUM_POINTS, -7.0);
    // Starts at -1 so that the 0 checked on failure proves the getter wrote it.
    int n = -1;
    EXPECT_EQ(quantity(store, value.data(), wave.data(), n), expectOk);
    if (!expectOk) {
      EXPECT_EQ(n, 0);
    }
    // Clamping keeps a negative n from wrapping to a huge size_t and from putting the end iterator
    // before begin.
    wave.resize(static_cast<size_t>(std::max(n, 0)));
    return {value.begin(), value.begin() + std::max(n, 0)};
  }
  // Adapters that give each member getter the free-function shape of Quantity.
  static bool Absorbance(CSpectrumStore& s, double* v, double* w, int& n) { return s.GetAbsorbance(v, w, n); }
  static bool Transmissivity(CSpectrumStore& s, double* v, double* w, int& n) { return s.GetTransmissivity(v, w, n); }
  static bool Reflectivity(CSpectrumStore& s, double* v, double* w, int& n) { return s.GetReflectivity(v, w, n); }

  // Declared before `store`, which is built from it: members are constructed in declaration order.
  CNullLogSink log;
  CSpectrumStore store{log};
  // Kept as members so a test can still read `wave` after Compute returns.
  std::vector<double> value;
  std::vector<double> wave;
};

}  // namespace

// Worked per point with N = 1000: S - D = 1000 gives ratio 1 and absorbance 0; 100 gives 0.1 and
// absorbance 1; 0 and -50 have no logarithm and give 0; 300 gives 0.3. The last point has N = 0,
// and every quantity there is 0 whatever S is.
TEST_F(DerivedQuantities, AbsorbanceAndTransmissivityPerPoint) {
  // D = 100 everywhere; N = 1000 except at the last point, where R = D gives N = 0.
  const std::vector<double> grid = {400.0, 450.0, 500.0, 550.0, 600.0, 650.0};
  const std::vector<double> dark(6, 100.0);
  const std::vector<double> ref = {1100.0, 1100.0, 1100.0, 1100.0, 1100.0, 100.0};
  // S - D = N, N / 10, 0, -50, 0.3 N; and anything where N = 0.
  Prepare(grid, dark, ref, {1100.0, 200.0, 100.0, 50.0, 400.0, 5000.0});

  const auto absorbance = Compute(Absorbance);
  ASSERT_EQ(absorbance.size(), 6u);
  EXPECT_EQ(wave, grid);
  EXPECT_EQ(absorbance[0], 0.0);
  EXPECT_EQ(absorbance[1], 1.0);  // 0.1 rounded to float and back gives exactly 1 after rounding
  // A zero ratio and the negative ratio -0.05 both come out as 0, never as an infinity or NaN.
  EXPECT_EQ(absorbance[2], 0.0);
  EXPECT_EQ(absorbance[3], 0.0);
  // Single precision: close to -log10(0.3) and exactly a float value.
  EXPECT_NEAR(absorbance[4], -std::log10(0.3), 1e-6);
  // Equal to its own float rounding, so the value went through single precision.
  EXPECT_EQ(absorbance[4], static_cast<double>(static_cast<float>(absorbance[4])));
  EXPECT_EQ(absorbance[5], 0.0);

  // Transmissivity is 100 (S - D) / N, e.g. 100 * 300 / 1000 = 30. The -5 shows the result is not
  // clipped at zero.
  EXPECT_EQ(Compute(Transmissivity), (std::vector<double>{100.0, 10.0, 0.0, -5.0, 30.0, 0.0}));
  EXPECT_EQ(wave, grid);
  // Nothing was loaded, so the getter found no test file.
  EXPECT_FALSE(store.m_bTestFile);
}

// At point 0 the ratio is 1 / 1e-300 = 1e300, beyond float range. At point 1 it is 1e-300, below
// the smallest float. Both give absorbance 0.
TEST_F(DerivedQuantities, AbsorbanceStaysFiniteWhereTheFloatRatioOverflows) {
  // A tiny net reference makes the ratio too large for a float: no infinity comes out.
  Prepare({400.0, 500.0}, {0.0, 0.0}, {1e-300, 1.0}, {1.0, 1e-300});
  const auto absorbance = Compute(Absorbance);
  ASSERT_EQ(absorbance.size(), 2u);
  EXPECT_EQ(absorbance[0], 0.0);
  EXPECT_EQ(absorbance[1], 0.0);
}

// A background alone gives no net reference. Compute with expectOk false also checks that each
// getter reports n = 0.
TEST_F(DerivedQuantities, RatiosNeedAValidNetReference) {
  ASSERT_TRUE(store.SaveBackground());
  Compute(Absorbance, false);
  Compute(Transmissivity, false);
  Compute(Reflectivity, false);
}

// Transmissivity normally gives 100 * 5 / 10 = 50 at each grid point. When the store counts the
// loaded spectra as one test file, it returns that file's own points and wavelengths instead and
// sets m_bTestFile.
TEST_F(DerivedQuantities, TransmissivityOfTheOneLoadedTestFile) {
  Prepare({400.0, 500.0}, {0.0, 0.0}, {10.0, 10.0}, {5.0, 5.0});
  const double fileX[] = {410.0, 420.0, 430.0};
  const double fileY[] = {55.5, 66.6, 77.7};
  struct Case {
    const char* name;
    std::vector<std::wstring> loaded;
    bool testFile;
  };
  // The cases show that the marker counts only after a path separator, only in this letter case,
  // and only when exactly one spectrum is loaded.
  const Case cases[] = {
      {"one test file", {L"/home/lab/Twtest01.tr"}, true},
      {"marker elsewhere in the path", {L"/Twtest/run.tr"}, true},
      {"name begins with the marker", {L"Twtest01.tr"}, false},
      {"marker in other case", {L"/home/lab/twtest01.tr"}, false},
      {"two loaded spectra", {L"/home/lab/Twtest01.tr", L"/home/lab/other.tr"}, false},
      {"nothing loaded", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset each round: loaded spectra pile up across calls, and m_bTestFile keeps the previous
    // getter's verdict.
    store.m_vecLoaded.clear();
    store.m_bTestFile = false;
    for (const auto& name : c.loaded)
      ASSERT_TRUE(store.AddLoadedSpectrum(SpectrumDataType::Transmissivity, name, fileX, fileY, 3));
    const auto t = Compute(Transmissivity);
    EXPECT_EQ(store.m_bTestFile, c.testFile);
    if (c.testFile) {
      EXPECT_EQ(t, (std::vector<double>{55.5, 66.6, 77.7}));
      EXPECT_EQ(wave, (std::vector<double>{410.0, 420.0, 430.0}));
    } else {
      EXPECT_EQ(t, (std::vector<double>{50.0, 50.0}));
    }
  }
  // The test file is shown even without a net reference.
  CSpectrumStore fresh(log);
  // A store with no background or reference still returns the test file's three points.
  ASSERT_TRUE(fresh.AddLoadedSpectrum(SpectrumDataType::Transmissivity, L"/x/Twtest.tr", fileX, fileY, 3));
  int n = 0;
  value.assign(MAX_SPECTRUM_POINTS, 0.0);
  wave.assign(MAX_SPECTRUM_POINTS, 0.0);
  EXPECT_TRUE(fresh.GetTransmissivity(value.data(), wave.data(), n));
  EXPECT_EQ(n, 3);
}

// N = 900, 900, 0 and S - D = 900, 450, 900. Reflectivity is the transmissivity times the board
// value at each point. A flat board of 1 gives 100, 50, 0, a board of 0.5 halves that, and a board
// of 0 gives all zeros.
TEST_F(DerivedQuantities, ReflectivityAgainstTheWhiteBoard) {
  // R = 1000, D = 100, S = R.
  Prepare({400.0, 500.0, 600.0}, {100.0, 100.0, 100.0}, {1000.0, 1000.0, 100.0}, {1000.0, 550.0, 1000.0});
  // Fails until a white board is loaded, even though a net reference exists.
  Compute(Reflectivity, false);  // no white board yet

  const double boardX[] = {300.0, 700.0};
  const double flat[] = {1.0, 1.0};
  // Board points at 300 and 700 nm bracket the grid, and the flat values give 1 at every grid
  // point.
  ASSERT_TRUE(store.LoadWhiteBoard(boardX, flat, 2));
  // With a flat board the reflectivity is the transmissivity formula; N = 0 gives 0.
  EXPECT_EQ(Compute(Reflectivity), (std::vector<double>{100.0, 50.0, 0.0}));
  EXPECT_EQ(wave, (std::vector<double>{400.0, 500.0, 600.0}));
  EXPECT_EQ(Compute(Transmissivity), (std::vector<double>{100.0, 50.0, 0.0}));

  const double half[] = {0.5, 0.5};
  ASSERT_TRUE(store.LoadWhiteBoard(boardX, half, 2));
  EXPECT_EQ(Compute(Reflectivity), (std::vector<double>{50.0, 25.0, 0.0}));

  const double none[] = {0.0, 0.0};
  ASSERT_TRUE(store.LoadWhiteBoard(boardX, none, 2));
  EXPECT_EQ(Compute(Reflectivity), (std::vector<double>{0.0, 0.0, 0.0}));
}

// The board is taken on the grid current when it loads, here two points, so it holds no value for
// the third point of the later reference. With N = 10 and S - D = 5 the result is 50, 50 and then
// 0.
TEST_F(DerivedQuantities, ReflectivityIsZeroPastTheWhiteBoardsPoints) {
  // A board resampled on a two-point grid, then a three-point net reference.
  ASSERT_TRUE(store.SetSpectrum(std::vector<double>{400.0, 500.0}.data(), nullptr, 2));
  const double boardX[] = {300.0, 700.0};
  const double flat[] = {1.0, 1.0};
  ASSERT_TRUE(store.LoadWhiteBoard(boardX, flat, 2));
  Prepare({400.0, 500.0, 600.0}, {0.0, 0.0, 0.0}, {10.0, 10.0, 10.0}, {5.0, 5.0, 5.0});
  EXPECT_EQ(Compute(Reflectivity), (std::vector<double>{50.0, 50.0, 0.0}));
}

TEST_F(DerivedQuantities, ARatioAgainstAViewsOwnReferenceIgnoresWhatIsStoredLater) {
  // D = 100, N = 900 and a board of 0.5, taken as a view's own; then another set-up stores
  // D = 190, R = 1990 (N = 1800) and a board of 0.25.
  Prepare({400.0, 500.0}, {100.0, 100.0}, {1000.0, 1000.0}, {550.0, 1000.0});
  const double boardX[] = {300.0, 700.0};
  const double half[] = {0.5, 0.5};
  ASSERT_TRUE(store.LoadWhiteBoard(boardX, half, 2));
  // A value snapshot of background, net reference and board; the stores made below leave it as it
  // is.
  const RatioReference own = store.CurrentRatioReference();
  ASSERT_EQ(own.m_background.m_nCount, 2);
  ASSERT_EQ(own.m_net.m_nCount, 2);
  ASSERT_EQ(own.m_whiteBoard.m_nCount, 2);

  ASSERT_TRUE(store.SetSpectrum(nullptr, std::vector<double>{190.0, 190.0}.data(), 2));
  ASSERT_TRUE(store.SaveBackground());
  ASSERT_TRUE(store.SetSpectrum(nullptr, std::vector<double>{1990.0, 1990.0}.data(), 2));
  ASSERT_TRUE(store.SaveReference());
  const double quarter[] = {0.25, 0.25};
  ASSERT_TRUE(store.LoadWhiteBoard(boardX, quarter, 2));
  // S = 550, 1000. Against the stored D = 190, N = 1800 and board 0.25, S - D = 360, 810 gives
  // transmissivity 20, 45, reflectivity 5, 11.25 and absorbance -log10 0.2, -log10 0.45. Against
  // the view's own D = 100, N = 900 and board 0.5, S - D = 450, 900 gives 50, 100, then 25, 50,
  // then -log10 0.5 and 0.
  Live({550.0, 1000.0});

  struct Case {
    const char* what;
    Quantity stored;
    bool (*against)(CSpectrumStore&, const RatioReference&, double*, double*, int&);
    std::vector<double> own;     // against the view's reference
    std::vector<double> latest;  // against the store's
  };
  const Case cases[] = {
      {"transmissivity",
       Transmissivity,
       [](CSpectrumStore& s, const RatioReference& r, double* v, double* w, int& n) {
         return s.GetTransmissivity(r, v, w, n);
       },
       {50.0, 100.0},
       {20.0, 45.0}},
      {"reflectivity",
       Reflectivity,
       [](CSpectrumStore& s, const RatioReference& r, double* v, double* w, int& n) {
         return s.GetReflectivity(r, v, w, n);
       },
       {25.0, 50.0},
       {5.0, 11.25}},
      {"absorbance",
       Absorbance,
       [](CSpectrumStore& s, const RatioReference& r, double* v, double* w, int& n) {
         return s.GetAbsorbance(r, v, w, n);
       },
       {static_cast<double>(static_cast<float>(-std::log10(0.5))), 0.0},
       {static_cast<double>(static_cast<float>(-std::log10(0.2))),
        static_cast<double>(static_cast<float>(-std::log10(0.45)))}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<double> latest = Compute(c.stored);
    ASSERT_EQ(latest.size(), 2u);
    // The tolerance covers the single-precision absorbance.
    for (size_t i = 0; i < 2; ++i) EXPECT_NEAR(latest[i], c.latest[i], 1e-6) << i;
    value.assign(MAX_SPECTRUM_POINTS, -7.0);
    wave.assign(MAX_SPECTRUM_POINTS, -7.0);
    int n = 0;
    ASSERT_TRUE(c.against(store, own, value.data(), wave.data(), n));
    ASSERT_EQ(n, 2);
    for (size_t i = 0; i < 2; ++i) EXPECT_NEAR(value[i], c.own[i], 1e-6) << i;
    EXPECT_EQ(wave[0], 400.0);
  }
  // A view made before any reference measures nothing, whatever is stored later.
  int n = -1;
  // An empty RatioReference has no points, so the call fails and sets n to 0.
  EXPECT_FALSE(store.GetTransmissivity(RatioReference{}, value.data(), wave.data(), n));
  EXPECT_EQ(n, 0);
}

TEST_F(DerivedQuantities, AViewRenewsItsBackgroundAndItsNetReferenceEachAlone) {
  // The view's own: D = 100, N = 900.
  Prepare({400.0, 500.0}, {100.0, 100.0}, {1000.0, 1000.0}, {550.0, 1000.0});
  RatioReference own = store.CurrentRatioReference();
  // Captures `own` by reference, so each call sees the slots renewed just before it.
  const auto expectTransmissivity = [&](const std::vector<double>& expected) {
    value.assign(MAX_SPECTRUM_POINTS, -7.0);
    wave.assign(MAX_SPECTRUM_POINTS, -7.0);
    int n = 0;
    ASSERT_TRUE(store.GetTransmissivity(own, value.data(), wave.data(), n));
    ASSERT_EQ(n, static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(value[i], expected[i], 1e-9) << i;
  };
  // A new background D = 10 with the view in front: its net reference stays 900.
  ASSERT_TRUE(store.SetSpectrum(nullptr, std::vector<double>{10.0, 10.0}.data(), 2));
  ASSERT_TRUE(store.SaveBackground());
  // Only the background is renewed. N stays 900 while S - D becomes 540, 990, giving 60 and 110.
  own.m_background = store.CurrentBackground();
  Live({550.0, 1000.0});
  expectTransmissivity({60.0, 110.0});
  // A new reference R = S with the view in front: N = R less its own D, so S shows as 100 %.
  ASSERT_TRUE(store.SetSpectrum(nullptr, std::vector<double>{550.0, 1000.0}.data(), 2));
  ASSERT_TRUE(store.SaveReference());
  // Renews the net reference as the stored reference less the view's own D = 10: 550 - 10 = 540
  // and 1000 - 10 = 990. S - D then equals N, which reads 100 at both points.
  own.m_net = store.NetReferenceAgainst(own.m_background);
  EXPECT_EQ(own.m_net.m_pY, (std::vector<double>{540.0, 990.0}));
  EXPECT_EQ(own.m_net.m_pX, (std::vector<double>{400.0, 500.0}));
  expectTransmissivity({100.0, 100.0});

  // Over the points both hold; none without background points.
  SpectrumSlot one = own.m_background;
  // A one-point background limits the net reference to one point.
  one.m_nCount = 1;
  EXPECT_EQ(store.NetReferenceAgainst(one).m_pY, std::vector<double>{540.0});
  // An empty background yields no usable points.
  EXPECT_EQ(store.NetReferenceAgainst(SpectrumSlot{}).UsableCount(), 0);
  // Without a saved reference there is none to renew with; without a saved background the store
  // gives no background.
  CSpectrumStore fresh(log);
  // A store with nothing saved has no reference to subtract from and no background to give.
  EXPECT_EQ(fresh.NetReferenceAgainst(own.m_background).UsableCount(), 0);
  EXPECT_EQ(fresh.CurrentBackground().UsableCount(), 0);
}

namespace {

// Fixture whose live spectrum has ratios 1, 0.1 and 0.01 against D = 0 and R = 1000 at its three
// grid points.
class Concentration : public DerivedQuantities {
 protected:
  void SetUp() override {
    // Absorbance 0, 1 and 2 at 400, 500 and 600 nm.
    Prepare({400.0, 500.0, 600.0}, {0.0, 0.0, 0.0}, {1000.0, 1000.0, 1000.0}, {1000.0, 100.0, 10.0});
    // Standard-curve coefficients: the curve result is K0 + K1 x + K2 x² of the absorbance measure
    // x, which Curve spells out for 1, 2 and 3.
    store.m_conc.m_dK0 = 1.0;
    store.m_conc.m_dK1 = 2.0;
    store.m_conc.m_dK2 = 3.0;
  }
  static double Curve(double v) { return 1.0 + 2.0 * v + 3.0 * v * v; }
};

}  // namespace

// Direct mode divides absorbance by extinction times path length, here 1 * 1. Against the view's
// own R = 1000, the point at 500 nm has absorbance 1, giving 1. Against the stored R = 10000 the
// ratio is 100 / 10000 = 0.01, absorbance 2, giving 2.
TEST_F(Concentration, AgainstAViewsOwnReferenceALaterStoredReferenceChangesNothing) {
  store.m_conc.m_bDirect = true;
  store.m_conc.m_dMolarExtinction = 1.0;
  store.m_conc.m_dPathLength = 1.0;
  store.m_conc.m_dWave = 500.0;
  const RatioReference own = store.CurrentRatioReference();
  // Another set-up stores a reference ten times as bright.
  ASSERT_TRUE(store.SetSpectrum(nullptr, std::vector<double>(3, 10000.0).data(), 3));
  ASSERT_TRUE(store.SaveReference());
  Live({1000.0, 100.0, 10.0});
  double stored = -1.0;
  double against = -1.0;
  ASSERT_TRUE(store.ComputeConcentration(stored));
  ASSERT_TRUE(store.ComputeConcentration(own, against));
  EXPECT_DOUBLE_EQ(against, 1.0);
  EXPECT_DOUBLE_EQ(stored, 2.0);
}

// With extinction 2 and path 0.25 the divisor is 0.5, so the result is twice the absorbance at the
// grid point nearest m_dWave: 1 at 500 gives 2, and 2 at 600 gives 4. A point 1000 nm or more away
// counts as none: 1600 is 1000 from 600, and -600 is 1000 from 400.
TEST_F(Concentration, BeerLambertAtTheNearestPoint) {
  store.m_conc.m_bDirect = true;
  store.m_conc.m_dMolarExtinction = 2.0;
  store.m_conc.m_dPathLength = 0.25;
  struct Case {
    double wave;
    bool computed;
    double expected;
  };
  // 550 is as far from 500 as from 600: the first wins. 1499 nm is within 1000 nm of 600.
  const Case cases[] = {{510.0, true, 2.0},  {550.0, true, 2.0},   {590.0, true, 4.0},
                        {1499.0, true, 4.0}, {1600.0, false, 0.0}, {-600.0, false, 0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wave);
    store.m_conc.m_dWave = c.wave;
    double result = -1.0;
    EXPECT_EQ(store.ComputeConcentration(result), c.computed);
    // On failure the result is left at -1.
    EXPECT_NEAR(result, c.computed ? c.expected : -1.0, 1e-6);
  }
  store.m_conc.m_dWave = 500.0;
  // A zero path length refuses the computation instead of dividing by it.
  store.m_conc.m_dPathLength = 0.0;
  double result = -1.0;
  EXPECT_FALSE(store.ComputeConcentration(result));
  EXPECT_EQ(result, -1.0);
}

// Curve mode takes one absorbance measure x per method: the nearest point, falling back to the
// first point when none is near; the mean over inclusive bounds; or an integral. The means are (1
// + 2) / 2 = 1.5 over 500..600 and (0 + 1 + 2) / 3 = 1 over all points. Simpson over 400..600 with
// spacing 100 is 100 / 3 * (0 + 4 * 1 + 2) = 200. An empty band fails for the mean but gives an
// integral of 0 that still succeeds.
TEST_F(Concentration, StandardCurveModes) {
  store.m_conc.m_bDirect = false;
  struct Case {
    const char* name;
    int dealMethod;
    double dealWave;
    double avgLo, avgHi;
    double intLo, intHi;
    int intMethod;
    bool computed;
    double expected;
  };
  const Case cases[] = {
      {"single wavelength", 0, 590.0, 0, 0, 0, 0, 0, true, Curve(2.0)},
      {"single wavelength, none near: first point", 0, 5000.0, 0, 0, 0, 0, 0, true, Curve(0.0)},
      {"average, bounds inclusive", 1, 0, 500.0, 600.0, 0, 0, 0, true, Curve(1.5)},
      {"average over all", 1, 0, 300.0, 700.0, 0, 0, 0, true, Curve(1.0)},
      {"average, empty band", 1, 0, 410.0, 490.0, 0, 0, 0, false, 0},
      {"integral, trapezoid", 2, 0, 0, 0, 400.0, 600.0, 2, true, Curve(50.0)},
      {"integral, rectangle", 2, 0, 0, 0, 400.0, 600.0, 0, true, Curve(0.0)},
      {"integral, Simpson", 2, 0, 0, 0, 400.0, 600.0, 1, true, Curve(100.0 / 3.0 * 6.0)},
      {"integral, empty band", 2, 0, 0, 0, 700.0, 800.0, 1, true, Curve(0.0)},
      {"unknown method", 3, 0, 0, 0, 0, 0, 0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    store.m_conc.m_nDealMethod = c.dealMethod;
    store.m_conc.m_dDealWave = c.dealWave;
    store.m_conc.m_dAvgLo = c.avgLo;
    store.m_conc.m_dAvgHi = c.avgHi;
    store.m_conc.m_dIntLo = c.intLo;
    store.m_conc.m_dIntHi = c.intHi;
    store.m_conc.m_nIntMethod = c.intMethod;
    double result = -1.0;
    EXPECT_EQ(store.ComputeConcentration(result), c.computed);
    EXPECT_NEAR(result, c.computed ? c.expected : -1.0, 1e-4);
  }
}

// This fixture never calls Prepare, so there are no absorbance points, and both modes fail without
// touching the result.
TEST_F(DerivedQuantities, ConcentrationNeedsAbsorbancePoints) {
  for (bool direct : {true, false}) {
    SCOPED_TRACE(direct);
    store.m_conc.m_bDirect = direct;
    store.m_conc.m_nDealMethod = 0;
    store.m_conc.m_dMolarExtinction = 1.0;
    store.m_conc.m_dPathLength = 1.0;
    double result = -1.0;
    EXPECT_FALSE(store.ComputeConcentration(result));
    EXPECT_EQ(result, -1.0);
  }
}

// K2 = 1e308 times x² = 4 at 600 nm exceeds the largest double, so the non-finite result is
// refused and the output kept at -1.
TEST_F(Concentration, NoInfiniteConcentration) {
  store.m_conc.m_bDirect = false;
  store.m_conc.m_nDealMethod = 0;
  store.m_conc.m_dDealWave = 600.0;
  store.m_conc.m_dK2 = 1e308;
  double result = -1.0;
  EXPECT_FALSE(store.ComputeConcentration(result));
  EXPECT_EQ(result, -1.0);
}
