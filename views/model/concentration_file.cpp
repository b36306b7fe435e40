/*
 * Turns concentration samples into text lines, each holding the time and the value with four
 * decimals, in sampling order.
 */
#include "views/model/concentration_file.h"

#include "platform/base/wformat.h"

std::wstring ConcentrationDataLines(std::span<const ConcentrationSample> samples) {
  std::wstring text;
  text.reserve(samples.size() * 24);
  for (const ConcentrationSample& sample : samples) text += platform::FormatW(L"%.4f\t%.4f\r\n", sample.time, sample.value);
  return text;
}
