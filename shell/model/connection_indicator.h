#pragma once

#include <optional>

// The connection indicator of the status bar, advanced once a second by the main frame: the
// last pane shows the connection state with an icon, and the message pane says whether a
// spectrometer is connected. Platform-free; the frame shows what each tick returns.
//
// Connected: the connected icon and "Connected"; the first connected tick after a disconnected
// one puts "Ready" into the message pane (not at start, where the remembered state is connected).
// Disconnected: "Disconnected" with the disconnected icon on every other tick and no icon on the
// others (it blinks once a second), and "No Spectrometer Connected" in the message pane every tick.

enum class ConnectionIcon { None, Connected, Disconnected };

struct ConnectionIndication {
  ConnectionIcon icon = ConnectionIcon::None;
  int paneTextId = 0;                  // string id of the connection pane's text
  std::optional<int> messageTextId;    // string id for the message pane, when it changes
};

class CConnectionIndicator {
 public:
  ConnectionIndication Tick(bool connected);

 private:
  bool m_bWasConnected = true;
  bool m_bIconShownLastTick = false;
};
