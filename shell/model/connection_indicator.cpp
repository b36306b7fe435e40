/*
 * Turns each once-a-second connection reading into the status bar's icon and text ids, remembering
 * the last reading and whether the blinking icon was shown.
 */
#include "shell/model/connection_indicator.h"

#include "res/string_ids.h"

ConnectionIndication CConnectionIndicator::Tick(bool connected) {
  ConnectionIndication shown;
  if (connected) {
    shown.icon = ConnectionIcon::Connected;
    shown.paneTextId = IDS_STATE_CONNECTED;
    if (!m_bWasConnected) shown.messageTextId = IDS_STATUS_READY;
    // The next disconnection starts its blinking with the icon shown.
    m_bIconShownLastTick = false;
  } else {
    // Toggles first, so a disconnection's first tick shows the icon.
    m_bIconShownLastTick = !m_bIconShownLastTick;
    shown.icon = m_bIconShownLastTick ? ConnectionIcon::Disconnected : ConnectionIcon::None;
    shown.paneTextId = IDS_STATE_DISCONNECTED;
    shown.messageTextId = IDS_NO_SPECTROMETER_CONNECTED;
  }
  m_bWasConnected = connected;
  return shown;
}
