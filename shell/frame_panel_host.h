#pragma once

#include "shell/model/control_panel_host.h"

class CMainFrame;

// The main frame as the control panel sees it: the device manager's spectrometer connection
// (none while the device manager window does not exist), the store's background, the frame's
// nonlinearity setting and the run log. A member of the frame, handed to the panel once the
// settings are loaded; user-interface thread only.
class CFramePanelHost final : public IControlPanelHost {
 public:
  // `log` must outlive the host.
  CFramePanelHost(CMainFrame& frame, ILogSink& log) : m_frame(frame), m_log(log) {}

  CSpectrometer* Connection() override;
  bool HasSavedBackground() const override;
  bool IsNonlinearCorrectionOn() const override;
  void SetNonlinearCorrection(bool on) override;
  ILogSink& RunLog() override { return m_log; }

 private:
  CMainFrame& m_frame;
  ILogSink& m_log;
};
