/*
 * Formats standard-curve numbers by printing with %f or %e and then trimming the text: trailing
 * mantissa zeros, leading exponent zeros, and a minus sign on a value that prints as zero.
 */
#include "wizards/model/concentration_number.h"

#include <cmath>
#include <string_view>

#include "platform/base/wformat.h"

namespace {

void ReplaceAll(std::wstring& text, std::wstring_view from, std::wstring_view to) {
  for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// "-0.000000" and the like: a minus sign followed by zero digits only.
bool IsNegativeZeroText(const std::wstring& text) {
  return !text.empty() && text[0] == L'-' && text.find_first_not_of(L"0.", 1) == std::wstring::npos;
}

}  // namespace

std::wstring FormatConcNumber(double value, bool scientific) {
  if (scientific && std::fabs(value) < 0.001) {
    std::wstring text = platform::FormatW(L"%e", value);
    // Six passes strip up to six trailing mantissa zeros and the exponent's leading zeros.
    for (int pass = 0; pass < 6; ++pass) {
      ReplaceAll(text, L"0e", L"e");
      ReplaceAll(text, L"e+0", L"e+");
      ReplaceAll(text, L"e-0", L"e-");
    }
    ReplaceAll(text, L".e", L".0e");
    // A zero mantissa trims to "0.0e", e.g. "0.000000e+00" becomes "0.e+" and then "0.0e+", so the
    // text is shown as plain "0.0".
    if (text.find(L"0.0e") != std::wstring::npos) text = L"0.0";
    if (text == L"-0.0") text = L"0.0";
    return text;
  }
  std::wstring text = platform::FormatW(L"%f", value);
  if (!std::isfinite(value)) return text;
  // %f rounds to six decimals, so e.g. -0.0000001 prints "-0.000000" and loses its sign here.
  if (IsNegativeZeroText(text)) text.erase(0, 1);
  if (text.find(L'.') != std::wstring::npos) {
    while (!text.empty() && text.back() == L'0') text.pop_back();
    if (!text.empty() && text.back() == L'.') text.pop_back();
  }
  // Reached when trimming removed the point: "12.000000" becomes "12." and then "12", and ends as
  // "12.0".
  if (text.find(L'.') == std::wstring::npos) text += L".0";
  return text;
}
