// The four coefficient edits of the wavelength calibration on any texts: an edit is taken only
// when it holds one finite number, which the number parser reads alike; the first bad edit is
// the one named.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/wavelength_calibration.h"
#include "fuzz/fuzz_input.h"
#include "platform/base/number_text.h"
#include "platform/base/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  // The four edits are the input's first four lines (missing ones are empty).
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::array<std::wstring, kCalibrationCoefficients> texts;
  for (std::wstring& text : texts) {
    const size_t end = bytes.find('\n');
    text = platform::FromUtf8(bytes.substr(0, end));
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
  }
  const CalibrationEdits edits = ParseCalibrationEdits(texts);
  const int valid = edits.invalidIndex.value_or(kCalibrationCoefficients);
  Require(valid >= 0 && valid <= kCalibrationCoefficients);
  for (int i = 0; i < valid; ++i) {
    Require(std::isfinite(edits.coefficients[i]));
    Require(platform::ParseNumber(texts[i]) == edits.coefficients[i]);
  }
  if (edits.invalidIndex) Require(!platform::ParseNumber(texts[*edits.invalidIndex]).has_value());
  return 0;
}
