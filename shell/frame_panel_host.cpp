/*
 * Answers the control panel's questions from the main frame's device manager, spectrum store and
 * settings, and passes setting changes back to the frame.
 */
#include "shell/frame_panel_host.h"

#include "shell/dev_manager.h"
#include "shell/main_frame.h"

CSpectrometer* CFramePanelHost::Connection() {
  // Null while the frame has no device manager.
  return m_frame.m_devManager ? &m_frame.m_devManager->Connection() : nullptr;
}

bool CFramePanelHost::HasSavedBackground() const {
  return m_frame.m_store.m_bBackgroundSaved;
}

bool CFramePanelHost::IsNonlinearCorrectionOn() const {
  // The setting is an integer: any nonzero value means on, and the setter writes 1 or 0.
  return m_frame.Settings().m_bNonlinearCorrection != 0;
}

void CFramePanelHost::SetNonlinearCorrection(bool on) {
  m_frame.SetNonlinearCorrection(on ? 1 : 0);
}
