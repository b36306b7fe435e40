/*
 * Checks the device handle, then the protocol version, then sends; the first failed check skips
 * the rest.
 */
#include "core/trigger_pulses.h"

#include "core/spectrometer.h"

bool SendTriggerPulses(CSpectrometer& connection, int highMs, int lowMs, int count, int flag) {
  return connection.GetHandle() != 0 && connection.GetInfo().m_wComProtocol > kLastProtocolWithoutPulses &&
         connection.SetTriggerPulse(highMs, lowMs, count, flag);
}
