#pragma once

#include <string>
#include <vector>

#include "core/color_result.h"
#include "views/model/color_options.h"

// The colour view's parameter list without the window: which quantities it lists for the colour
// options, in which rows and with which texts, and the report file made from it. Platform-free.

// One named value of the list.
struct ColorListEntry {
  std::wstring name;
  std::wstring value;
  friend bool operator==(const ColorListEntry&, const ColorListEntry&) = default;
};

// The list's two column pairs, filled from the top: the quantities (columns 0 and 1) and the
// colour rendering indices (columns 2 and 3).
struct ColorList {
  std::vector<ColorListEntry> quantities;
  std::vector<ColorListEntry> renderingIndices;
};

// The rows the list has (its first cell a single blank until a value fills it).
inline constexpr int kColorListRows = 30;
// The background colours of the filled cells: the names and the values.
inline constexpr unsigned int kColorListNameBackground = 16767935;
inline constexpr unsigned int kColorListValueBackground = 14397011;

// The list for a result: the observer and the illuminant, then each chosen group in the list's
// order (CIE1960 u v, dominant wavelength and purity, CCT, x y z X Y Z, u' v' w', yellowness and
// red ratio, Hunter Lab, CIE L*a*b*); with the rendering group R1 to R14 and Ra beside them.
// Values "%.4f", the CCT "%.1fK". The names with a string id are in the interface language.
ColorList BuildColorList(const ColorResult& result, const ColorOptions& options);
// The two rows the list always shows, also without a result: the observer and the illuminant.
ColorList ColorOptionRows(const ColorOptions& options);

// The report file's text: for the quantities, then the rendering indices, "name=value\n" for
// every entry whose name is neither empty nor a single blank.
std::wstring ColorReportText(const ColorList& list);
