#include "views/model/cursor_readout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "platform/base/number_text.h"
#include "platform/base/wformat.h"
#include "views/model/x_axis_unit.h"

namespace {

constexpr int kEditDecimalsNm = 3;
constexpr int kSpinDecimalsNm = 2;
// A device pixel is a few tenths of a nm: four decimals of a µm keep neighbouring pixels apart,
// so the spin, which reads the edit back, always moves on by one pixel.
constexpr int kDecimalsUm = 4;

// Whether the spin steps whole numbers of the unit shown rather than device pixels: in the units
// other than nm and µm, where the edit shows whole numbers (the wavelength variant in a unit
// outside the set keeps its pixel steps in nm).
bool SpinsWholeNumbers(CursorEditVariant variant, int unit) {
  if (unit == ToInt(XAxisUnit::Nm) || unit == ToInt(XAxisUnit::Um)) return false;
  return variant == CursorEditVariant::UnitAware || IsValidXAxisUnit(unit);
}

}  // namespace

std::wstring CursorEditText(double position, int unit) {
  if (unit == ToInt(XAxisUnit::Nm)) return platform::FormatFixed(position, kEditDecimalsNm);
  if (unit == ToInt(XAxisUnit::Um)) return platform::FormatFixed(position, kDecimalsUm);
  if (!std::isfinite(position)) return L"0";
  return platform::FormatW(L"%d", static_cast<long long>(std::trunc(position)));
}

bool ReadsDecimal(CursorEditVariant variant, int unit) {
  return variant == CursorEditVariant::Wavelength || unit == ToInt(XAxisUnit::Nm) || unit == ToInt(XAxisUnit::Um);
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
  if (!SpinsWholeNumbers(variant, unit)) {
    // The device maps wavelengths in nm; the edit and the cursor may be in µm.
    const bool micrometres = unit == ToInt(XAxisUnit::Um);
    const double value = ReadCursorText(text, true);
    const double wavelength = micrometres ? XToWavelength(XAxisUnit::Um, value, 0.0) : value;
    long long pixel = static_cast<long long>(mapper.WaveLengthToPixel(wavelength)) - delta;
    pixel = std::clamp<long long>(pixel, 0, std::numeric_limits<int>::max());
    const double stepped = mapper.PixelToWaveLength(static_cast<int>(pixel));
    step.position = micrometres ? WavelengthToX(XAxisUnit::Um, stepped, 0, 0.0) : stepped;
    step.text = platform::FormatFixed(step.position, micrometres ? kDecimalsUm : kSpinDecimalsNm);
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
