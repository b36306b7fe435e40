#pragma once

// The fixture of the measurement-view window tests: the program started with one virtual device
// attached through the stand-in library (no noise), with helpers that store what the set-up
// wizards leave (background, reference, a lamp calibration) and open a measurement's views as New
// Measurement does.

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <wx/docview.h>

#include "chart/wx/tw_chart_ctrl.h"
#include "core/irradiance_calibration.h"
#include "core/spectrum_store.h"
#include "platform/base/app_paths.h"
#include "platform/base/log_sink.h"
#include "platform/base/path_text.h"
#include "platform/spectrometer/include/spectrometer_sim.h"
#include "shell/main_frame.h"
#include "tests/gui/shell/live_view_test.h"
#include "tests/gui/shell/shell_test_support.h"
#include "tests/gui/support/gui_test.h"
#include "views/base_view.h"

// The band the stand-in's scenes are compared over, and the agreement asked for.
inline constexpr double kFromNm = 400.0;
inline constexpr double kToNm = 900.0;
inline constexpr double kTolerance = 0.01;

// A scene's irradiance (uW/(cm^2 nm)) as the stand-in makes it.
inline double Scene(const char* scene, double nm) { return SceneIrradiance(scene, nm); }

// A scene's irradiance integrated over a band (uW/cm^2), finely.
inline double SceneBandIntegral(const char* scene, double from, double to) {
  constexpr int kSteps = 26000;
  const double h = (to - from) / kSteps;
  double sum = 0.5 * (Scene(scene, from) + Scene(scene, to));
  for (int i = 1; i < kSteps; ++i) sum += Scene(scene, from + i * h);
  return sum * h;
}

// The standard-lamp file the build puts beside the programs: the lamp scene at 2800 K.
inline std::wstring ShippedLampFile() {
  return platform::WideFromPath(platform::ExeFolder() / "sim" / "sim_lamp.lmp");
}

class MeasureViewTest : public LiveViewTest {
 protected:
  // Starts with a clean config.ini and the device looking at `scene`.
  void Start(const char* scene = "dark") {
    ResetSettingsFiles();
    StartWithDevice(scene);
  }

  // The device looks at `scene` until the store has taken a few of its spectra.
  void Look(const char* scene) {
    ASSERT_EQ(SPSimSetScene(scene), 1);
    const std::uint64_t target = Store().GetSpectrumCount() + 3;
    ASSERT_TRUE(RunEventLoopUntil([&] { return Store().GetSpectrumCount() >= target; }, std::chrono::seconds(5)))
        << scene;
  }
  // A background on the closed shutter and the lamp as the reference, as the wizards store them.
  void StoreBackgroundAndLamp() {
    Look("dark");
    ASSERT_TRUE(Store().SaveBackground());
    Look("lamp");
    ASSERT_TRUE(Store().SaveReference());
  }
  // What the irradiance-calibration wizard leaves: the standard lamp loaded and the factors, which
  // the views its set-up opens measure with.
  void CalibrateOnTheLamp() {
    ASSERT_TRUE(Store().LoadSpectrumFile(ShippedLampFile(), SpectrumDataType::StandardLamp).IsOk());
    StoreBackgroundAndLamp();
    CNullLogSink log;
    CIrradianceCalibration calibration(Store(), log);
    const CalibrationResult made = calibration.CalibrateAbsolute(Settings().nIntegrationTime);
    ASSERT_TRUE(made.IsCalibrated());
    m_lampCalibration = made.m_factors;
    m_frame->SetSetupCalibration(made.m_factors);
  }
  // New Measurement for `kind`, with the posted move into a side tab group done; the newest view
  // of the class.
  template <class View>
  View* Open(MeasureKind kind) {
    m_frame->OpenMeasurementViews(ToInt(kind), 0);
    HandlePostedEvents();
    View* view = Newest<View>();
    EXPECT_NE(view, nullptr);
    return view;
  }
  template <class View>
  View* Newest() const {
    return NewestView<View>(*m_frame->GetDocumentManager());
  }
  // Lets the view show the current scene: a few updates while the device keeps delivering it.
  static void Settle(CBaseView& view) { ASSERT_TRUE(WaitForUpdates(view, 6)); }
  // Stops the acquisition and lets `view` show the last spectrum.
  void PauseOn(CBaseView& view) {
    m_frame->m_nRunState.ApplyCommand(RunCommand::Pause);
    // Once the acquisition sleeps no spectrum follows; the updates then show the last one.
    ASSERT_TRUE(RunEventLoopUntil([&] { return m_frame->IsAcquisitionAsleep(); }, std::chrono::seconds(10)));
    ASSERT_TRUE(WaitForUpdates(view, 2));
  }
  // config.ini [RelIrradiance] as the relative-irradiance wizard writes it.
  static void ConfigureRelative(const std::string& lines) {
    std::ofstream(TestDataHome() / "Lumvia" / "config.ini") << "[RelIrradiance]\n" << lines;
  }
  static const ChartSerieBuffer& CurveOf(const CBaseView& view) { return view.GetChart()->GetSerieBuffers().front(); }

  CSpectrumStore& Store() const { return m_frame->m_store; }

  CalibrationFactors m_lampCalibration;  // the last CalibrateOnTheLamp made
};
