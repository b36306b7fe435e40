/*
 * Steps the pane's one state, m_state, through docked, hidden and slid-out.
 */
#include "shell/model/auto_hide_pane.h"

void CAutoHidePane::SetAutoHidden(bool autoHidden) {
  m_state = autoHidden ? AutoHideState::Hidden : AutoHideState::Docked;
}

void CAutoHidePane::Pin() {
  // Docked becomes Hidden; Hidden and SlidOut both become Docked.
  SetAutoHidden(m_state == AutoHideState::Docked);
}

void CAutoHidePane::ClickStrip() {
  if (m_state == AutoHideState::Hidden)
    m_state = AutoHideState::SlidOut;
  else if (m_state == AutoHideState::SlidOut)
    m_state = AutoHideState::Hidden;
}

bool CAutoHidePane::Watch(const SlidOutPointer& pointer) {
  // Any set flag keeps the pane out; outside SlidOut nothing changes.
  if (m_state != AutoHideState::SlidOut || pointer.overPane || pointer.overStrip || pointer.focusInPane) return false;
  m_state = AutoHideState::Hidden;
  return true;
}
