#pragma once

class CSpectrometer;

// Trigger pulses need a device whose communication protocol is above this version.
inline constexpr int kLastProtocolWithoutPulses = 257;

// Sends the trigger pulses (high and low time in ms, pulse count, pulse flag) to a device whose
// protocol carries them: false when there is no device handle, the protocol has no pulses or the
// device refused them. The control panel and the background page share it. User-interface thread.
[[nodiscard]] bool SendTriggerPulses(CSpectrometer& connection, int highMs, int lowMs, int count, int flag);
