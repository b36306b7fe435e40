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
#include "core/spectrum_slot.h"
#include "views/model/color_options.h"
#include "views/model/color_source.h"
#include "views/model/measure_kind.h"

class CSpectrometer;
class CSpectrumStore;
class ILogSink;

// What a measurement view reaches in the main frame (the hub): the store, the spectrometer
// connection, the acquisition settings of the control panel, the run state, the view numbers of
// its kind, the display and file settings, and what the measurement set-up left for the views.
// The main frame implements it; views never include the frame's header, and tests may supply
// their own host. User-interface thread only.
class IViewHost {
 public:
  virtual ~IViewHost() = default;

  virtual CSpectrumStore& Store() = 0;
  virtual const CSpectrometer& Connection() const = 0;
  virtual const AcquisitionSettings& Acquisition() const = 0;
  virtual RunState GetRunState() const = 0;
  // Whether acquisition is paused and its thread sleeps until the next command, so that nothing
  // reaches the store until the user acts. False when the host cannot tell.
  virtual bool IsAcquisitionAsleep() const { return false; }

  // The numbers of the open views of one kind (a view takes its number when it is made and gives
  // it back when it goes).
  virtual std::vector<int>& ViewNumbers(MeasureKind kind) = 0;
  // Whether the view being made now was given a number of its own (ClaimViewNumber): false for
  // the absolute-irradiance view of an irradiance calibration, which shows the last number of its
  // kind and gives none back.
  virtual bool IsViewNumberGiven() const { return true; }

  // Whether a view's tab, found by its title, is the visible page of its tab group.
  virtual bool IsViewTabActive(const std::wstring& title) const = 0;

  // Display settings: the views' chart background (red in the low byte) and the legend flag.
  virtual unsigned int ViewBackgroundColor() const = 0;
  virtual bool ShowLegend() const = 0;

  // Export: the file format, the naming of automatic names, the target folder and base name; and
  // the data-file header of a file of `type` (which also sets the store's header mode from the
  // file format, so the next file written carries the header exactly when the format asks).
  virtual const FileSettings& GetFileSettings() const = 0;
  virtual std::wstring BuildFileHeader(SpectrumDataType type) = 0;
  // config.ini, which a view with settings of its own reads when it is made, and the run log.
  virtual const std::filesystem::path& ConfigIni() const = 0;
  virtual ILogSink& RunLog() = 0;
  // Whether a relative-irradiance calibration is also written to its calibration file.
  virtual bool ExportCalFile() const = 0;
  virtual void SetExportCalFile(bool on) = 0;

  // What the measurement set-up left: the kind being set up (None between set-ups), the colour
  // measurement's source and options.
  virtual MeasureKind PendingKind() const = 0;
  virtual ColorSource GetColorSource() const = 0;
  virtual const ColorOptions& GetColorOptions() const = 0;
  // The calibration file the colour measurement's set-up chose to load (relative-irradiance
  // source); none when it makes its calibration from the reference.
  virtual const std::optional<std::wstring>& GetColorCalFile() const = 0;
  // The irradiance calibration the set-up just finished made or chose (the calibration-result
  // page's, the calibration file's, or the one of the absolute-irradiance view a power
  // measurement is opened beside); none when it has none. A view that measures with it takes a
  // copy when it is made.
  virtual const std::optional<CalibrationFactors>& SetupCalibration() const = 0;
  // The background that goes with that calibration when it is an open view's (the
  // absolute-irradiance view a power measurement is opened beside); none when the view takes the
  // store's, which its own set-up has just stored.
  virtual const std::optional<SpectrumSlot>& SetupBackground() const {
    static const std::optional<SpectrumSlot> none;
    return none;
  }
  // Runs the set-up wizard of `kind` again (the concentration view's Setting); true when the user
  // finished it.
  virtual bool RunSetupWizard(MeasureKind kind) = 0;
  // Whether this build holds the set-up wizard of `kind` (the Setting button is disabled without).
  virtual bool HasSetupWizard(MeasureKind) const { return false; }
};
