/*
 * Finds a cell's colour by one 64-bit key, the row in the high half and the column in the low, or
 * returns the default colour.
 */
#include "views/model/cell_colors.h"

bool CCellColors::HasCellColors(int row, int column) const {
  // With no colours stored, no key is built or hashed.
  if (IsEmpty()) return false;
  const std::uint64_t key = Key(row, column);
  return m_mapBk.contains(key) || m_mapText.contains(key);
}

ChartColor CCellColors::Find(const Map& map, int row, int column, ChartColor fallback) {
  if (map.empty()) return fallback;
  const auto it = map.find(Key(row, column));
  return it != map.end() ? it->second : fallback;
}
