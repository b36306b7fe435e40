#pragma once

// A window-test fixture: the program started with one virtual device attached through the
// stand-in library (noise off, so every scan of a scene is the same), connected by the device
// manager, with the spectrum view active.

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "core/cie_tables.h"
#include "core/spectrum_data_type.h"
#include "platform/spectrometer/include/spectrometer.h"

class CBaseView;
class CLumviaView;
class CMainFrame;
class CPropSheet;
class CTWChartCtrl;
struct AcquisitionSettings;
struct ChartSerieBuffer;

// The stand-in's own irradiance of a scene at a wavelength (the truth measurements are checked
// against).
double SceneIrradiance(const char* scene, double nm);
// The CIE 1931 chromaticity of a spectrum given by its irradiance at each wavelength of the colour
// grid (380 to 780 nm every 5 nm), with the 2-degree colour-matching functions; and that of a scene.
cie::Chromaticity ChromaticityOf(const std::function<double(double nm)>& irradiance);
cie::Chromaticity SceneChromaticity(const char* scene);

// White-board tables. The shipped one (sim/sim_whiteboard.wb) is the board's reflectivity: the
// white-board scene over the lamp. The tilted one is far from flat: 0.4 at 380 nm rising to 1.0
// at 780 nm.
double ShippedBoard(double nm);
double TiltedBoard(double nm);
// The tilted table as a white-board file over the stand-in's whole range, "tilted board.wb" in
// the test's data home, with the header `frame` composes; written by a store of its own, so the
// program's store holds only what the user put there.
std::filesystem::path WriteTiltedBoardFile(CMainFrame& frame);

class LiveViewTest : public testing::Test {
 protected:
  static constexpr int kDeviceId = 1001;
  static constexpr int kPixels = 2048;  // the default profile's detector

  // Attaches the device with the scene (the stand-in's default when null), starts the program
  // and waits until the device is connected. Fails the test (fatally) otherwise.
  void StartWithDevice(const char* scene = nullptr);
  // Closes the program and resets the stand-in.
  void TearDown() override;

  CTWChartCtrl& Chart() const;
  // The spectrum view's first serie.
  const ChartSerieBuffer& Curve() const;
  // The largest value of the first serie's points.
  double MaxValue() const;
  // The device's wavelength of a pixel (pixels count from 1).
  double Wavelength(int pixel) const;
  AcquisitionSettings& Settings() const;
  // Waits for `n` more refresh ticks of the visible view; after each the view shows whatever had
  // changed before it (a tick that finds nothing changed runs no update).
  static bool WaitForUpdates(CBaseView& view, int n);
  // Stops the acquisition and lets the view show the last spectrum in `updates` more ticks.
  void Pause(int updates = 2);
  // Puts the scene in front of the device and waits until the store holds scans taken under it.
  void ShowScene(const char* scene);
  // The same with the light at `intensity` times the scene's (the stand-in's Intensity, which
  // stays until it is set again).
  void ShowScene(const char* scene, double intensity);
  // The background on the `dark` scene and the reference on `referenceScene`, as the wizard
  // pages store them.
  void StoreBackgroundAndReference(const char* referenceScene);
  // One of the stand-in's reference files ("lamp", "whiteboard") written to the data folder and
  // read into the store as `type` (the standard lamp, the white board).
  void LoadStandIn(const char* kind, SpectrumDataType type);
  // A click on the tab of the view `view`, and its tab in front of its group.
  void ClickViewTab(CBaseView& view);
  // New Measurement, the kind's button (which must be enabled), then `wizard` on the sheet it
  // opens (a wizard it leaves open is a failure and is cancelled); without a wizard the
  // chooser's refusal box is expected and answered.
  void ChooseMeasurement(int buttonId, const std::function<void(CPropSheet&)>& wizard);

  CMainFrame* m_frame = nullptr;
  CLumviaView* m_view = nullptr;
  SP_HANDLE m_handle = 0;
};
