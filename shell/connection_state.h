#pragma once

// What the main frame reads of the spectrometer connection: its command states and its
// connection indicator depend on it. The device manager answers it; tests may supply their own.
class IConnectionState {
 public:
  virtual ~IConnectionState() = default;
  // True while the spectrometer connection is connected.
  virtual bool IsConnected() const = 0;
};
