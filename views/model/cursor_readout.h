#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_serie_table.h"

// The arithmetic of a view's cursor edit, its spin button and the read-out of the curves' values
// at the cursor, without the windows.

// Which edit-and-spin behaviour a view has: the unit-aware one (spectrum, transmissivity, Raman
// views) reads the edit on Enter as a decimal number while nm or µm is shown, and as a whole
// number in every other unit; the wavelength one (absorbance, reflectivity, irradiance views)
// always reads a decimal number. Both spin in the unit shown (SpinCursor).
enum class CursorEditVariant { UnitAware, Wavelength };

// The device library's mapping between wavelengths and pixel numbers, for the spin's pixel
// steps. The views hand in the connected device's; tests hand in their own.
class IPixelMapper {
 public:
  virtual ~IPixelMapper() = default;
  virtual int WaveLengthToPixel(double wavelengthNm) const = 0;
  virtual double PixelToWaveLength(int pixel) const = 0;
};

// The text the cursor edit shows for a cursor position: "%.3f" in nm, "%.4f" in µm (a tenth of a
// nm, finer than a device pixel), otherwise the position truncated toward zero as "%d".
std::wstring CursorEditText(double position, int unit);

// Whether the edit's text is read as a decimal number: always in the wavelength variant, and in
// the unit-aware variant in nm and µm.
bool ReadsDecimal(CursorEditVariant variant, int unit);

// The edit's text as a number: a decimal number (its leading number, as far as it reads), or a
// whole number (the digits before the decimal point). Text that is not a number reads as 0.
double ReadCursorText(std::wstring_view text, bool decimal);

// What Enter in the cursor edit asks for: the position the cursor moves to (the chart's cursor
// stays where it is when that lies outside the axis).
double CursorPositionFromText(std::wstring_view text, CursorEditVariant variant, int unit);

// One spin step: the text the edit gets and the position the cursor moves to.
struct CursorSpinStep {
  std::wstring text;
  double position = 0.0;
};

// A spin by `delta` (the up arrow gives -1, the down arrow +1), in the unit shown whatever the
// variant, since the edit and the cursor are in it. In nm and µm: the pixel number of the edit's
// wavelength less delta, at least 0, mapped back to its wavelength, written as "%.2f" in nm, or
// read and written in µm as "%.4f". In the other units (pixel, cm-1, GHz), where the edit shows
// whole numbers: the number less delta, written as "%d".
CursorSpinStep SpinCursor(std::wstring_view text, int delta, CursorEditVariant variant, int unit,
                          const IPixelMapper& mapper);

// One value of the read-out: the serie buffer it belongs to (its colour is that serie's), its
// slot counted from 0, and its text.
struct CursorReadoutValue {
  std::size_t bufferIndex = 0;
  int slot = 0;
  std::wstring text;
};

// The read-out at the cursor: for each serie buffer in use, in the chart's order, the value of
// its sample nearest to the position (0 outside its X range) formatted with `format` (a
// printf-style template such as "%-10.1f"). A buffer without points is skipped and takes no slot.
std::vector<CursorReadoutValue> CursorReadout(const std::vector<ChartSerieBuffer>& buffers, double position,
                                              std::wstring_view format);

// Where the read-out's values stand: the first value 5 pixels right of the spin, then one every
// 65 pixels.
inline constexpr int kReadoutGapPx = 5;
inline constexpr int kReadoutSlotWidthPx = 65;
constexpr int ReadoutValueLeft(int editLeft, int editWidth, int spinWidth, int slot) {
  return editLeft + editWidth + spinWidth + kReadoutGapPx + kReadoutSlotWidthPx * slot;
}
