#include "views/model/cursor_readout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "platform/base/number_text.h"
#include "platform/base/wformat.h"
#include "views/model/x_axis_unit.h"

namespace {

constexpr int kEditDecimalsNmUm = 3;
constexpr int kSpinDecimals = 2;

}  // namespace

std::wstring CursorEditText(double position, int unit) {
  if (unit == ToInt(XAxisUnit::Nm) || unit == ToInt(XAxisUnit::Um)) return platform::FormatFixed(position, kEditDecimalsNmUm);
  if (!std::isfinite(position)) return L"0";
  return platform::FormatW(L"%d", static_cast<long long>(std::trunc(position)));
}

bool ReadsDecimal(CursorEditVariant variant, int unit) {
  return variant == CursorEditVariant::Wavelength || unit == ToInt(XAxisUnit::Nm);
}

double ReadCursorText(std::wstring_view text, bool decimal) {
  if (!decimal) return platform::LeadingInt(text);
  return platform::ParseNumberPrefix(text).value_or(0.0);
}

double CursorPositionFromText(std::wstring_view text, CursorEditVariant variant, int unit) {
  return ReadCursorText(text, ReadsDecimal(variant, unit));
}

CursorSpinStep SpinCursor(std::wstring_view text, int delta, CursorEditVariant variant, int unit,
                          const IPixelMapper& mapper) {
  CursorSpinStep step;
  if (ReadsDecimal(variant, unit)) {
    const double wavelength = ReadCursorText(text, true);
    long long pixel = static_cast<long long>(mapper.WaveLengthToPixel(wavelength)) - delta;
    pixel = std::clamp<long long>(pixel, 0, std::numeric_limits<int>::max());
    step.position = mapper.PixelToWaveLength(static_cast<int>(pixel));
    step.text = platform::FormatFixed(step.position, kSpinDecimals);
  } else {
    const long long number = static_cast<long long>(platform::LeadingInt(text)) - delta;
    step.position = static_cast<double>(number);
    step.text = platform::FormatW(L"%d", number);
  }
  return step;
}

std::vector<CursorReadoutValue> CursorReadout(const std::vector<ChartSerieBuffer>& buffers, double position,
                                              std::wstring_view format) {
  std::vector<CursorReadoutValue> values;
  int slot = 0;
  for (std::size_t i = 0; i < buffers.size(); ++i) {
    const ChartSerieBuffer& buffer = buffers[i];
    if (!buffer.inUse || buffer.count < 1) continue;
    const double y = CChartSerieTable::GetValueAtX(std::span<const double>(buffer.Y), position, buffer.count,
                                                   std::span<const double>(buffer.X));
    values.push_back({i, slot, platform::FormatW(format, y)});
    ++slot;
  }
  return values;
}
