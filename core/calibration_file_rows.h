#pragma once

#include <string>

// What the reader of a calibration file met besides the rows it kept: every row of wavelength and
// factor (those past the reader's arrays included) and the data rows that are not two numbers.
struct CalibrationFileRows {
  int m_nRows = 0;                   // rows of wavelength and factor in the file
  int m_nNotNumbers = 0;             // further data rows that are not two numbers
  int m_nFirstNotNumber = 0;         // the first of those, counted among all data rows from 1
  std::wstring m_strFirstNotNumber;  // and its text
};
