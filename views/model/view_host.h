#pragma once

#include <string>
#include <vector>

#include "core/acquisition_settings.h"
#include "core/run_state.h"
#include "views/model/measure_kind.h"

class CSpectrometer;
class CSpectrumStore;

// What a measurement view reaches in the main frame (the hub): the store, the spectrometer
// connection, the acquisition settings of the control panel, the run state, the view numbers of
// its kind and the display settings. The main frame implements it; views never include the
// frame's header, and tests may supply their own host. User-interface thread only.
class IViewHost {
 public:
  virtual ~IViewHost() = default;

  virtual CSpectrumStore& Store() = 0;
  virtual const CSpectrometer& Connection() const = 0;
  virtual const AcquisitionSettings& Acquisition() const = 0;
  virtual RunState GetRunState() const = 0;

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
};
