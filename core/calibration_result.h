#pragma once

#include <string>

#include "core/calibration_factors.h"

// What a calibration, or the reading of a calibration file, did.
enum class CalibrationStatus {
  Done,          // made or read: the factors are in the result
  MissingInput,  // no background or reference (or lamp, or white board to weight by): nothing made
  ExportFailed,  // made, but the calibration file could not be written
  Refused,       // the inputs cannot give a calibration (the message says why): nothing made
};

// The outcome of a calibration or of reading a calibration file. A message, when there is one,
// has already been written to the run log (level -1); the caller shows m_strMessage in a "Note"
// box. A calibration that is Done may still have a message: the wavelengths a lamp table, a white
// board or a file covers when they are fewer than the device's.
struct [[nodiscard]] CalibrationResult {
  CalibrationStatus m_status = CalibrationStatus::Done;
  int m_nMessageId = 0;          // string id of the (first) message, 0 for none
  std::wstring m_strMessage;     // its text in the interface language, with its values filled in
  CalibrationFactors m_factors;  // the calibration made or read, while IsCalibrated()

  // Whether the result holds a calibration to measure with.
  bool IsCalibrated() const {
    return m_status == CalibrationStatus::Done || m_status == CalibrationStatus::ExportFailed;
  }
  explicit operator bool() const { return IsCalibrated(); }
};
