// The line parser on any bytes: it must never fail, every number it gives is finite, the point
// parser agrees with it, and a point written as the writers write it reads back.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/spectrum_file.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::wstring line = DecodeFileLine(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::vector<double> numbers = ParseNumberLine(line);
  for (double value : numbers) Require(std::isfinite(value));

  const auto point = ParsePointLine(line);
  Require(point.has_value() == (numbers.size() == 2));
  if (point) {
    const double x[] = {(*point)[0]};
    const double y[] = {(*point)[1]};
    for (int decimals : {0, 1, 3, 10}) {
      const std::wstring written = FormatPointLines(x, y, decimals);
      Require(!written.empty() && written.back() == L'\n');
      const auto reread = ParsePointLine(std::wstring_view(written).substr(0, written.size() - 1));
      Require(reread.has_value());
      if (decimals == 10) Require(std::fabs((*reread)[1] - y[0]) <= 1e-10 * (1.0 + std::fabs(y[0])));
    }
  }
  return 0;
}
