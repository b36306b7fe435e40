#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/spectrum_data_type.h"

// A concentration file read as a list takes at most this many points, so that no file can
// exhaust the memory.
inline constexpr int MAX_SPECTRUM_LIST_POINTS = 1'000'000;

// One concentration file read as two columns of numbers; unlike a SpectrumSlot it is not held to
// MAX_SPECTRUM_POINTS. Kept in the store's m_vecSpectrumLists and shown by the concentration view
// and the record manager, on the user-interface thread only.
struct SpectrumListRecord {
  std::wstring m_strName;  // full path of the file; the identity of the record
  SpectrumDataType m_nType = SpectrumDataType::Concentration;
  std::vector<double> m_lstX;   // first column, in file order
  std::vector<double> m_lstY;   // second column
  int m_nCount = 0;             // number of points; 0 marks the record deleted
  bool m_bValid = false;        // shown in the concentration view
  std::uint32_t m_crColor = 0;  // curve colour, 0x00BBGGRR
  int m_nSerieId = -1;          // id of the chart serie that plots it, -1 none yet
};
