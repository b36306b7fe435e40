#pragma once

#include "platform/spectrometer/include/spectrometer.h"
#include "views/model/cursor_readout.h"

// The device library's own mapping between wavelengths and pixel numbers, for one handle. Without
// a device (handle 0) the library answers 0 for both, and the views use what it answers.
class CDevicePixelMapper final : public IPixelMapper {
 public:
  explicit CDevicePixelMapper(SP_HANDLE handle) : m_hDevice(handle) {}

  int WaveLengthToPixel(double wavelengthNm) const override { return SPWaveLengthToPixel(m_hDevice, wavelengthNm); }
  double PixelToWaveLength(int pixel) const override { return SPPixelToWaveLength(m_hDevice, pixel); }

 private:
  SP_HANDLE m_hDevice;
};
