/*
 * Checks the colour parameter list that BuildColorList makes from a ColorResult and ColorOptions.
 * It also checks the option-only rows that ColorOptionRows gives without a result, and the text
 * ColorReportText writes from a list. Helpers set chosen flags alone, pull the row names out of a
 * list, and fill a result with fixed values so that formatted numbers can be matched exactly.
 */
#include "views/model/color_parameter_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// All flags are cleared first, so only the listed ones are set; a default ColorOptions, as the
// last case below shows, lists every group.
ColorOptions Only(std::initializer_list<ColorOptionFlag> flags) {
  ColorOptions options;
  options.m_abFlags.fill(0);
  for (const ColorOptionFlag flag : flags) options.Set(flag, true);
  return options;
}

std::vector<std::wstring> Names(const std::vector<ColorListEntry>& entries) {
  std::vector<std::wstring> names;
  for (const ColorListEntry& e : entries) names.push_back(e.name);
  return names;
}

ColorResult SomeResult() {
  ColorResult r;
  r.m_bValid = true;
  r.m_dx = 0.31234;
  r.m_dy = 0.32899;
  r.m_dz = 1.0 - r.m_dx - r.m_dy;
  r.m_dX = 95.04;
  r.m_dY = 100.0;
  r.m_dZ = 108.88;
  r.m_du = 0.1978;
  r.m_dv = 0.3122;
  r.m_dDominantWavelength = 478.25;
  r.m_dPurity = 0.0123;
  r.m_dCct = 6503.96;
  // Rendering index i gets 90 + 0.5·i, so R1 (i = 0) is 90.0 and R14 (i = 13) is 96.5, the texts
  // the second test expects.
  for (size_t i = 0; i < r.m_adR.size(); ++i) r.m_adR[i] = 90.0 + static_cast<double>(i) * 0.5;
  r.m_dRa = 95.5;
  return r;
}

}  // namespace

TEST(ColorParameterList, EachFlagAddsItsGroupInTheListsOrder) {
  const ColorResult r = SomeResult();
  struct Case {
    ColorOptions options;
    std::vector<std::wstring> names;
  };
  // Each case gives the expected row names in order; the observer and illuminant rows head every
  // list whatever flags are set.
  const Case cases[] = {
      {Only({ColorOptionFlag::Xyz}), {L"Obersver", L"Illuminant", L"x", L"y", L"z", L"X", L"Y", L"Z"}},
      {Only({ColorOptionFlag::Uv, ColorOptionFlag::DominantWavelength}),
       {L"Obersver", L"Illuminant", L"CIE1960 u", L"CIE1960 v", L"Dominant wavelength", L"Pe"}},
      // Whiteness and tint are never listed; the diagram is no row.
      {Only({ColorOptionFlag::WhitenessTint, ColorOptionFlag::ChromaticityDiagram}), {L"Obersver", L"Illuminant"}},
      {ColorOptions{}, {L"Obersver", L"Illuminant", L"CIE1960 u", L"CIE1960 v", L"Dominant wavelength",
                        L"Pe",       L"CCT",        L"x",         L"y",         L"z",
                        L"X",        L"Y",          L"Z",         L"u",         L"v",
                        L"w",        L"YI",         L"Red ratio", L"Hunter L",  L"Hunter a",
                        L"Hunter b", L"CIE L*",     L"CIE a*",    L"CIE b*"}},
  };
  for (const Case& c : cases) {
    const ColorList list = BuildColorList(r, c.options);
    EXPECT_EQ(Names(list.quantities), c.names);
    // However many groups are on, the list stays within kColorListRows rows.
    EXPECT_LE(list.quantities.size(), static_cast<size_t>(kColorListRows));
    EXPECT_EQ(list.renderingIndices.empty(), !c.options.Has(ColorOptionFlag::Cri));
  }
}

TEST(ColorParameterList, ValuesTakeFourDecimalsAndTheCctKelvins) {
  ColorOptions options = Only({ColorOptionFlag::Cct, ColorOptionFlag::Xyz, ColorOptionFlag::Cri});
  // Observer and illuminant codes become the texts of the first two rows. CCT 6503.96 is written
  // with one decimal and a K, 6504.0K, and x 0.31234 with four decimals, 0.3123.
  options.m_nObserver = kObserver10Degree;
  options.m_nIlluminant = 4;
  const ColorList list = BuildColorList(SomeResult(), options);
  EXPECT_EQ(list.quantities[0], (ColorListEntry{L"Obersver", L"10-degree"}));
  EXPECT_EQ(list.quantities[1], (ColorListEntry{L"Illuminant", L"D65"}));
  EXPECT_EQ(list.quantities[2], (ColorListEntry{L"CCT", L"6504.0K"}));
  EXPECT_EQ(list.quantities[3], (ColorListEntry{L"x", L"0.3123"}));
  ASSERT_EQ(list.renderingIndices.size(), 15u);
  EXPECT_EQ(list.renderingIndices[0], (ColorListEntry{L"CRI R1", L"90.0000"}));
  EXPECT_EQ(list.renderingIndices[13], (ColorListEntry{L"CRI R14", L"96.5000"}));
  EXPECT_EQ(list.renderingIndices[14], (ColorListEntry{L"CRI Ra", L"95.5000"}));

  // An illuminant code without a name, 9 here, shows as two dashes.
  options.m_nIlluminant = 9;
  EXPECT_EQ(BuildColorList(SomeResult(), options).quantities[1].value, L"--");

  // Without a result the list keeps the two rows of the options, and nothing else.
  options.m_nIlluminant = 4;
  const ColorList rows = ColorOptionRows(options);
  EXPECT_EQ(rows.quantities, (std::vector<ColorListEntry>{{L"Obersver", L"10-degree"}, {L"Illuminant", L"D65"}}));
  EXPECT_TRUE(rows.renderingIndices.empty());
}

TEST(ColorParameterList, TheReportListsTheQuantitiesThenTheRenderingIndices) {
  ColorList list;
  list.quantities = {{L"Obersver", L"2-degree"}, {L" ", L""}, {L"", L"x"}, {L"CCT", L"2856.0K"}};
  list.renderingIndices = {{L"CRI R1", L"99.0000"}, {L"CRI Ra", L"98.0000"}};
  // Rows with an empty name or a single space are left out; each other row becomes name=value on
  // its own line, quantities before rendering indices, and an empty list gives empty text.
  EXPECT_EQ(ColorReportText(list), L"Obersver=2-degree\nCCT=2856.0K\nCRI R1=99.0000\nCRI Ra=98.0000\n");
  EXPECT_EQ(ColorReportText(ColorList{}), L"");
}
