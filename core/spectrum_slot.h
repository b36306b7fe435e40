#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/spectrum_data_type.h"

// The capacity of every spectrum array: the store's slots, the acquisition buffers, the
// spectrum-file readers, the views and the chart's serie buffers hold at most this many points.
inline constexpr int MAX_SPECTRUM_POINTS = 3700;

// One named spectrum. It is the record of each spectrum loaded from a file (name = the file's
// full path; shown flag, colour and serie id are kept by the record manager and the views) and the
// form of the store's fixed spectra, which use only the two arrays and the count.
//
// A fixed slot has either no arrays or two arrays of MAX_SPECTRUM_POINTS values, zero-filled when
// allocated; a loaded spectrum's arrays hold exactly m_nCount values. The points in use are the
// first m_nCount of each array (m_pX.data(), m_pY.data() for code that wants pointers).
struct SpectrumSlot {
  std::wstring m_strName;
  SpectrumDataType m_nType = SpectrumDataType::Spectrum;
  std::vector<double> m_pX;     // wavelengths in nm
  std::vector<double> m_pY;     // values
  int m_nCount = 0;             // points in use; 0 on a loaded spectrum marks it deleted
  bool m_bValid = false;        // loaded spectrum: shown in the views
  std::uint32_t m_crColor = 0;  // loaded spectrum: curve colour, 0x00BBGGRR
  int m_nSerieId = -1;          // loaded spectrum: id of the chart serie that plots it, -1 none yet

  // Both arrays exist (a fixed slot that has been filled at least once).
  bool HasArrays() const { return !m_pX.empty() && !m_pY.empty(); }

  // Gives a fixed slot its two zero-filled arrays of MAX_SPECTRUM_POINTS values unless it has
  // them already. False (and the slot unchanged) when the memory cannot be had.
  [[nodiscard]] bool AllocateFixedArrays();

  // How many points may be read from this slot: m_nCount limited to what both arrays hold.
  int UsableCount() const;
};
