#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/acquisition_settings.h"
#include "core/calibration_factors.h"
#include "core/file_settings.h"
#include "core/run_state.h"
#include "core/spectrum_data_type.h"
#include "views/model/color_options.h"
#include "views/model/color_source.h"
#include "views/model/measure_kind.h"
#include "wizards/model/conc_point.h"

class CSpectrometer;
class CSpectrumStore;
class ILogSink;

// What the New Measurement chooser, the wizard sheet and its pages reach in the main frame: the
// acquisition settings they show and set, the store they save spectra into, the spectrometer
// connection they configure, the run state they pause, and what a set-up leaves for the views
// (pending kind, colour source and options, concentration points, reflectivity and calibration
// choices). The main frame implements it; the wizards never include the frame's header, and tests
// supply their own host. User-interface thread only.
class IWizardHost {
 public:
  virtual ~IWizardHost() = default;

  // The control panel's settings; SetPanelValues hands a changed copy back (the panel shows it).
  virtual const AcquisitionSettings& Acquisition() const = 0;
  virtual void SetPanelValues(const AcquisitionSettings& values) = 0;
  virtual CSpectrumStore& Store() = 0;
  virtual CSpectrometer& Connection() = 0;
  virtual RunState GetRunState() const = 0;
  virtual void SetRunState(RunState state) = 0;

  // Reflectivity without a white board ([Reflectivity] NoUseWhiteBoard, written at once).
  virtual int NoUseWhiteBoard() const = 0;
  virtual void SetNoUseWhiteBoard(int value) = 0;

  // Files: the export settings, the data-file header of a file of `type` (which also sets the
  // store's header mode), config.ini, where the background and reference files go, the run log.
  virtual const FileSettings& GetFileSettings() const = 0;
  virtual std::wstring BuildFileHeader(SpectrumDataType type) = 0;
  virtual const std::filesystem::path& ConfigIni() const = 0;
  virtual const std::wstring& RecordDir() const = 0;
  virtual ILogSink& RunLog() = 0;
  // Whether a relative-irradiance calibration is also written to its calibration file.
  virtual bool ExportCalFile() const = 0;
  virtual void SetExportCalFile(bool on) = 0;

  // The set-up: the kind being set up, whether a kind's view is open (its view numbers), the
  // colour source and options, and the concentration standard curve.
  virtual MeasureKind PendingKind() const = 0;
  virtual void SetPendingKind(MeasureKind kind) = 0;
  virtual std::vector<int>& ViewNumbers(MeasureKind kind) = 0;
  // Whether an absolute-irradiance view is open, with a number of its own or without (the one an
  // irradiance calibration opened): its calibration serves a power measurement.
  virtual bool IsAbsIrradianceViewOpen() const = 0;
  virtual ColorSource GetColorSource() const = 0;
  virtual void SetColorSource(ColorSource source) = 0;
  virtual const ColorOptions& GetColorOptions() const = 0;
  virtual void SetColorOptions(const ColorOptions& options) = 0;
  // The calibration file a colour measurement from relative irradiance chose to load; none when
  // its set-up makes the calibration from the reference (and for the other colour sources).
  virtual void SetColorCalFile(std::optional<std::wstring> file) = 0;
  // The irradiance calibration this set-up made (the calibration-result page) or chose (the
  // calibration-file page): the views the set-up opens measure with it.
  virtual void SetSetupCalibration(std::optional<CalibrationFactors> calibration) = 0;
  virtual std::vector<ConcPoint>& ConcPoints() = 0;
};
