/*
 * Formats a concentration for display. Values that are not finite numbers go straight through
 * "%f". Values below 0.001 in magnitude take a trimmed exponent form, and all others take a
 * trimmed fixed form with at most four decimals.
 */
#include "views/model/concentration_number.h"

#include <cmath>

#include "platform/base/wformat.h"

namespace {

constexpr double kExponentFormBelow = 0.001;

// "1.2000" -> "1.2", "3.0000" -> "3." (the caller completes a bare point).
void TrimTrailingZeros(std::wstring& digits) {
  // Trailing zeros are trimmed only when a point is present; without one they would be integer
  // digits.
  if (digits.find(L'.') == std::wstring::npos) return;
  while (!digits.empty() && digits.back() == L'0') digits.pop_back();
}

std::wstring ExponentForm(double value) {
  const std::wstring text = platform::FormatW(L"%.4e", value);
  const size_t e = text.find(L'e');
  if (e == std::wstring::npos) return text;
  std::wstring mantissa = text.substr(0, e);
  TrimTrailingZeros(mantissa);
  // Trimming "4.0000" leaves "4.", which is completed to "4.0".
  if (!mantissa.empty() && mantissa.back() == L'.') mantissa += L'0';

  // "e-05" -> "e-5", "e+00" -> "e+0".
  std::wstring exponent = text.substr(e + 1);
  // The sign is skipped, and leading zeros are dropped while more than one digit remains. For
  // example, "-05" becomes "-5" and "+00" becomes "+0".
  const size_t digitsFrom = !exponent.empty() && (exponent[0] == L'-' || exponent[0] == L'+') ? 1 : 0;
  while (exponent.size() > digitsFrom + 1 && exponent[digitsFrom] == L'0') exponent.erase(digitsFrom, 1);

  std::wstring result = mantissa + L'e' + exponent;
  // A zero mantissa (0 or -0) is just zero.
  if (result.find(L"0.0e") != std::wstring::npos) return L"0.0";
  return result;
}

std::wstring FixedForm(double value) {
  std::wstring text = platform::FormatW(L"%.4f", value);
  TrimTrailingZeros(text);
  if (!text.empty() && text.back() == L'.') text.pop_back();
  if (text == L"-0") text = L"0";
  // A whole value trimmed down to "3" gets ".0" back, so a point is always shown.
  if (text.find(L'.') == std::wstring::npos) text += L".0";
  return text;
}

}  // namespace

std::wstring FormatConcentration(double value) {
  if (!std::isfinite(value)) return platform::FormatW(L"%f", value);
  // For example, 0.00012345 lies below the bound and takes the exponent form, while 12.5 takes the
  // fixed form.
  return std::fabs(value) < kExponentFormBelow ? ExponentForm(value) : FixedForm(value);
}
