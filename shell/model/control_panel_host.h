#pragma once

class CSpectrometer;
class ILogSink;

// What the control panel needs of the program around it: the spectrometer connection, the
// store's background state, the frame's nonlinearity setting and the run log. The main frame
// supplies it; tests supply their own. User-interface thread only.
class IControlPanelHost {
 public:
  virtual ~IControlPanelHost() = default;

  // The program's one spectrometer connection; none while the device manager is not built.
  virtual CSpectrometer* Connection() = 0;
  // Whether the spectrum store holds a saved background ("Remove Background Light" needs one).
  virtual bool HasSavedBackground() const = 0;
  // The nonlinearity-correction setting as config.ini holds it (read once, when the panel is
  // attached).
  virtual bool IsNonlinearCorrectionOn() const = 0;
  // The nonlinearity box changed: the frame keeps the flag, sets the store's flag and writes the
  // settings to config.ini at once.
  virtual void SetNonlinearCorrection(bool on) = 0;
  // The run log (messages the panel shows are also written here, at level -1).
  virtual ILogSink& RunLog() = 0;
};
