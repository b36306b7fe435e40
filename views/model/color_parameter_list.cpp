/*
 * Builds the colour view's rows from a result and the chosen option groups and writes the report
 * text from them. BuildColorList starts from ColorOptionRows, so the observer and illuminant
 * always come first; each group that is switched on then appends its rows, and the rendering
 * indices go to their own vector. ColorReportText reads both vectors the list holds, quantities
 * first.
 */
#include "views/model/color_parameter_list.h"

#include <array>
#include <cstddef>

#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "res/string_ids.h"

namespace {

// Indexed by m_nIlluminant, 0 to 5 in the order the options number the illuminants.
constexpr std::array<const wchar_t*, 6> kIlluminantNames = {L"A", L"C", L"D50", L"D55", L"D65", L"D75"};

// Four decimals, rounded: 0.31271 gives "0.3127".
std::wstring Value(double value) {
  return platform::FormatW(L"%.4f", value);
}

}  // namespace

ColorList ColorOptionRows(const ColorOptions& options) {
  ColorList list;
  std::vector<ColorListEntry>& q = list.quantities;
  q.push_back(
      {LoadResString(IDS_COLOR_OBSERVER), options.m_nObserver == kObserver2Degree ? L"2-degree" : L"10-degree"});
  // An illuminant number outside 0 .. 5 shows "--" instead of indexing past the table.
  const bool knownIlluminant =
      options.m_nIlluminant >= 0 && options.m_nIlluminant < static_cast<int>(kIlluminantNames.size());
  q.push_back({LoadResString(IDS_COLOR_ILLUMINANT),
               knownIlluminant ? kIlluminantNames[static_cast<std::size_t>(options.m_nIlluminant)] : L"--"});
  return list;
}

ColorList BuildColorList(const ColorResult& r, const ColorOptions& options) {
  ColorList list = ColorOptionRows(options);
  std::vector<ColorListEntry>& q = list.quantities;
  // Rows keep the order they are added in, so the list follows the order of the blocks below, not
  // the order of the flag bytes.
  const auto add = [&q](std::wstring name, std::wstring value) { q.push_back({std::move(name), std::move(value)}); };
  const auto addValue = [&](std::wstring name, double value) { add(std::move(name), Value(value)); };

  if (options.Has(ColorOptionFlag::Uv)) {
    addValue(L"CIE1960 u", r.m_du);
    addValue(L"CIE1960 v", r.m_dv);
  }
  if (options.Has(ColorOptionFlag::DominantWavelength)) {
    addValue(LoadResString(IDS_COLOR_DOMINANT_WAVELENGTH), r.m_dDominantWavelength);
    addValue(LoadResString(IDS_COLOR_PURITY), r.m_dPurity);
  }
  // One decimal and a K: 2856.04 gives "2856.0K".
  if (options.Has(ColorOptionFlag::Cct)) add(LoadResString(IDS_COLOR_CCT), platform::FormatW(L"%.1fK", r.m_dCct));
  if (options.Has(ColorOptionFlag::Xyz)) {
    addValue(L"x", r.m_dx);
    addValue(L"y", r.m_dy);
    addValue(L"z", r.m_dz);
    addValue(L"X", r.m_dX);
    addValue(L"Y", r.m_dY);
    addValue(L"Z", r.m_dZ);
  }
  if (options.Has(ColorOptionFlag::Uvw)) {
    addValue(L"u", r.m_duPrime);
    addValue(L"v", r.m_dvPrime);
    addValue(L"w", r.m_dwPrime);
  }
  if (options.Has(ColorOptionFlag::YellownessIndex)) {
    addValue(LoadResString(IDS_COLOR_YELLOWNESS), r.m_dYellowness);
    addValue(LoadResString(IDS_COLOR_RED_RATIO), r.m_dRedRatio);
  }
  if (options.Has(ColorOptionFlag::HunterLab)) {
    addValue(L"Hunter L", r.m_dHunterL);
    addValue(L"Hunter a", r.m_dHunterA);
    addValue(L"Hunter b", r.m_dHunterB);
  }
  if (options.Has(ColorOptionFlag::Lab)) {
    addValue(L"CIE L*", r.m_dLStar);
    addValue(L"CIE a*", r.m_dAStar);
    addValue(L"CIE b*", r.m_dBStar);
  }
  if (options.Has(ColorOptionFlag::Cri)) {
    // Names count from 1: index 0 becomes "CRI R1"; Ra follows after however many R values the
    // result holds.
    for (std::size_t i = 0; i < r.m_adR.size(); ++i)
      list.renderingIndices.push_back({platform::FormatW(L"CRI R%d", static_cast<int>(i + 1)), Value(r.m_adR[i])});
    list.renderingIndices.push_back({L"CRI Ra", Value(r.m_dRa)});
  }
  return list;
}

std::wstring ColorReportText(const ColorList& list) {
  std::wstring text;
  for (const std::vector<ColorListEntry>* pair : {&list.quantities, &list.renderingIndices})
    for (const ColorListEntry& entry : *pair)
      if (!entry.name.empty() && entry.name != L" ") text += entry.name + L"=" + entry.value + L"\n";
  return text;
}
