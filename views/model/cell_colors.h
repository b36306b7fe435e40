#pragma once

#include <cstdint>
#include <unordered_map>

#include "chart/chart_color.h"

// The text and background colours of single cells of a list (the data list, the record manager,
// the colour view). A cell without a stored colour shows black text on white. Colours are found
// by a hash lookup, so colouring many cells costs no more per cell than colouring a few. Entries
// are only added or overwritten, never removed, as the lists colour cells for their whole life.
// User-interface thread only.
class CCellColors {
 public:
  static constexpr ChartColor kDefaultTextColor = kChartBlack;
  static constexpr ChartColor kDefaultBkColor = kChartWhite;

  void SetCellBkColor(int row, int column, ChartColor color) { m_mapBk[Key(row, column)] = color; }
  void SetCellTextColor(int row, int column, ChartColor color) { m_mapText[Key(row, column)] = color; }

  // The stored colour of the cell, or the default.
  ChartColor GetCellBkColor(int row, int column) const { return Find(m_mapBk, row, column, kDefaultBkColor); }
  ChartColor GetCellTextColor(int row, int column) const { return Find(m_mapText, row, column, kDefaultTextColor); }

  // Whether any colour is stored for the cell (the list then draws it with its own colours).
  bool HasCellColors(int row, int column) const;
  bool IsEmpty() const { return m_mapBk.empty() && m_mapText.empty(); }

 private:
  using Map = std::unordered_map<std::uint64_t, ChartColor>;

  static std::uint64_t Key(int row, int column) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32) | static_cast<std::uint32_t>(column);
  }
  static ChartColor Find(const Map& map, int row, int column, ChartColor fallback);

  Map m_mapBk;
  Map m_mapText;
};
