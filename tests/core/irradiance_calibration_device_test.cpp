// The irradiance calibration against the stand-in device, as an operator would run it: the
// simulated device connected through the device manager, spectra delivered by the acquisition
// loop, a background on the closed shutter, the lamp measured as the reference, then a sample.
// Virtual clock and no noise, so every count is exact up to its rounding.

#include "core/irradiance_calibration.h"

#include <chrono>
#include <span>
#include <string>
#include <vector>

#include "core/acquisition_loop.h"
#include "core/device_manager_model.h"
#include "core/run_state.h"
#include "core/spectrum_store.h"
#include "device_test_support.h"
#include "platform/base/app_paths.h"
#include "platform/base/path_text.h"

namespace {

using std::chrono::milliseconds;

// The band the stand-in's scenes are compared over.
constexpr double kFromNm = 400.0;
constexpr double kToNm = 900.0;
constexpr double kTolerance = 0.01;

// The standard-lamp file the build puts beside the programs: the lamp scene at 2800 K.
std::wstring ShippedLampFile() {
  return platform::WideFromPath(platform::ExeFolder() / "sim" / "sim_lamp.lmp");
}

double Scene(const char* scene, double nm) {
  double irradiance = -1.0;
  EXPECT_EQ(SPSimSceneIrradiance(scene, nm, &irradiance), 1) << scene;
  return irradiance;
}

double NormalisedPlanck(double temperatureK, double nm) {
  return CIrradianceCalibration::PlanckRadiance(temperatureK, nm) * CIrradianceCalibration::BlackbodyNorm(temperatureK);
}

class IrradianceCalibrationDeviceTest : public DeviceLibraryTest {
 protected:
  void SetUp() override {
    DeviceLibraryTest::SetUp();
    m_model.SetSimulator(true);
    m_model.OnSearch();
    ASSERT_EQ(m_model.Devices().size(), 1u);
    m_model.SelectRow(0);
    m_model.OnConnect();
    ASSERT_TRUE(m_model.Connection().IsConnected());
  }

  // The device looks at `scene` with `timeUs`, and the acquisition delivers one spectrum.
  void Acquire(const char* scene, int timeUs) {
    ASSERT_EQ(SPSimSetScene(scene), 1);
    ASSERT_TRUE(m_model.Connection().Configure(timeUs, CSpectrometer::kStartTriggerMode));
    ASSERT_EQ(m_loop.RunPass().outcome, PassOutcome::Delivered);
  }

  CRecordingLogSink m_log;
  CSpectrumStore m_store{m_log};
  CDeviceManagerModel m_model{m_store, m_log, {}, [](milliseconds) {}};
  CRunState m_runState;
  CAcquisitionLoop m_loop{m_model.Connection(), m_store, m_runState, m_log};
  CIrradianceCalibration m_calibration{m_store, m_log};
  std::vector<double> m_wave = std::vector<double>(MAX_SPECTRUM_POINTS);
  std::vector<double> m_value = std::vector<double>(MAX_SPECTRUM_POINTS);
};

using IrradianceCalibrationStandIn = DeviceLibraryTest;

}  // namespace

TEST_F(IrradianceCalibrationDeviceTest, LampCalibrationGivesTheEmittersOwnIrradiance) {
  constexpr int kCalibrationUs = 4000;
  constexpr int kMeasurementUs = 20000;
  ASSERT_TRUE(m_store.LoadSpectrumFile(ShippedLampFile(), SpectrumDataType::StandardLamp).IsOk());
  Acquire("dark", kCalibrationUs);
  ASSERT_TRUE(m_store.SaveBackground());
  Acquire("lamp", kCalibrationUs);
  ASSERT_TRUE(m_store.SaveReference());
  const CalibrationResult lamp = m_calibration.CalibrateAbsolute(kCalibrationUs);
  ASSERT_TRUE(lamp.IsCalibrated());
  const CalibrationFactors& factors = lamp.m_factors;

  // The sample at another integration time, against a background taken at that time.
  Acquire("dark", kMeasurementUs);
  ASSERT_TRUE(m_store.SaveBackground());
  Acquire("emitter", kMeasurementUs);
  int n = 0;
  ASSERT_TRUE(m_calibration.ComputeAbsoluteIrradiance(factors, m_store.m_background, kMeasurementUs, m_wave.data(),
                                                      m_value.data(), n));
  ASSERT_EQ(n, 2048);

  const std::span<const double> bandwidth = m_calibration.GetBandwidth();
  const double t = kMeasurementUs / 1e6;
  int compared = 0;
  for (int i = 0; i < n; ++i) {
    if (m_wave[i] < kFromNm || m_wave[i] > kToNm) continue;
    // Counts are whole numbers: besides the 1 %, allow the irradiance of the one count that the
    // rounding of S and D may take (it matters only where the emitter is nearly dark).
    const double oneCount = factors.GetFactors()[static_cast<size_t>(i)] / (t * bandwidth[i]);
    const double known = Scene("emitter", m_wave[i]);
    EXPECT_NEAR(m_value[i], known, kTolerance * known + oneCount) << m_wave[i] << " nm";
    ++compared;
  }
  EXPECT_GT(compared, 1000);
}

TEST_F(IrradianceCalibrationDeviceTest, BlackbodyCalibrationGivesTheNormalisedPlanckShape) {
  // Short enough that the hotter lamp stays below the detector's nonlinear counts.
  constexpr int kTimeUs = 3000;
  Acquire("dark", kTimeUs);
  ASSERT_TRUE(m_store.SaveBackground());
  Acquire("lamp", kTimeUs);  // 2800 K
  ASSERT_TRUE(m_store.SaveReference());
  m_calibration.SetColorTemperature(2800.0);
  const CalibrationResult made = m_calibration.CalibrateRelative(false);
  ASSERT_EQ(made.m_status, CalibrationStatus::Done);

  // The same lamp, then a hotter one: each shows its own Planck curve, 100 at its peak.
  for (const double temperatureK : {2800.0, 3200.0}) {
    SCOPED_TRACE(temperatureK);
    ASSERT_EQ(SPSimSetSetting("LampTemperature", std::to_string(temperatureK).c_str()), 1);
    Acquire("lamp", kTimeUs);
    int n = 0;
    ASSERT_TRUE(m_calibration.ComputeRelativeIrradiance(made.m_factors, m_store.m_background, m_wave.data(),
                                                        m_value.data(), n));
    ASSERT_EQ(n, 2048);
    for (int i = 0; i < n; ++i) {
      if (m_wave[i] < kFromNm || m_wave[i] > kToNm) continue;
      const double expected = NormalisedPlanck(temperatureK, m_wave[i]);
      ASSERT_NEAR(m_value[i], expected, kTolerance * expected) << m_wave[i] << " nm";
    }
  }
}

TEST_F(IrradianceCalibrationStandIn, ProgramsPlanckCurveIsTheStandInsLamp) {
  for (const double temperatureK : {2000.0, 2800.0, 3200.0, 6500.0}) {
    ASSERT_EQ(SPSimSetSetting("LampTemperature", std::to_string(temperatureK).c_str()), 1);
    for (double nm = 200.0; nm <= 1100.0; nm += 25.0) {
      const double lamp = Scene("lamp", nm);
      EXPECT_NEAR(lamp, NormalisedPlanck(temperatureK, nm), 1e-12 * lamp) << temperatureK << " K, " << nm << " nm";
    }
  }
}
