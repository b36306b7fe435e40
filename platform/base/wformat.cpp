/*
 * Formats wide text printf-style from a list of typed arguments. FormatV walks the template once,
 * copying plain text, and for each % parses flags, width, precision and length letters into a
 * Spec, taking the next FormatArg for each * and for the conversion itself. FormatArg converts its
 * value to what the conversion asks; integer digits come from FormatIntegerBody, floating ones
 * from FormatFloating, and every body goes through Pad for sign, prefix and width.
 */
#include "platform/base/wformat.h"

#include <charconv>
#include <cmath>
#include <cwctype>
#include <limits>
#include <system_error>

#include "platform/base/number_text.h"
#include "platform/base/utf8.h"

namespace platform {

long long FormatArg::AsSigned() const {
  switch (m_kind) {
    case Kind::Signed: return m_signed;
    case Kind::Unsigned: return static_cast<long long>(m_unsigned);
    case Kind::Double:
      // NaN and infinities give 0, and values beyond about ±9.2e18 clamp to the long long limits,
      // since converting an out-of-range double to an integer is undefined.
      if (!std::isfinite(m_double)) return 0;
      if (m_double >= 9.2e18) return std::numeric_limits<long long>::max();
      if (m_double <= -9.2e18) return std::numeric_limits<long long>::min();
      return static_cast<long long>(m_double);
    default: return 0;
  }
}

unsigned long long FormatArg::AsUnsigned() const {
  switch (m_kind) {
    case Kind::Signed: return static_cast<unsigned long long>(m_signed);
    case Kind::Unsigned: return m_unsigned;
    // Doubles go through AsSigned, so %u of -1.0 gives 18446744073709551615; text kinds give 0.
    default: return static_cast<unsigned long long>(AsSigned());
  }
}

double FormatArg::AsDouble() const {
  switch (m_kind) {
    case Kind::Signed: return static_cast<double>(m_signed);
    case Kind::Unsigned: return static_cast<double>(m_unsigned);
    case Kind::Double: return m_double;
    default: return 0.0;
  }
}

std::wstring FormatArg::AsText() const {
  switch (m_kind) {
    case Kind::Text: return std::wstring(m_text);
    case Kind::NarrowText: return FromUtf8(m_narrow);
    // Numbers have no text form, so %s of a number formats as empty text.
    default: return {};
  }
}

namespace {

// The parsed pieces of one conversion; precision -1 means none was given.
struct Spec {
  bool left = false;
  bool plus = false;
  bool space = false;
  bool zero = false;
  bool alt = false;
  int width = 0;
  int precision = -1;
  wchar_t conversion = 0;
};

// Caps width and precision, whether written or passed through *, so no value can request a huge
// fill.
constexpr int kMaxWidth = 4096;

std::wstring Widen(const char* begin, const char* end) { return std::wstring(begin, end); }

// Applies sign, width and padding to a formatted number body (digits without sign).
std::wstring Pad(const Spec& spec, bool negative, std::wstring prefix, std::wstring body, bool numeric) {
  // The + and blank flags apply only to numeric bodies, + winning over blank; a negative value
  // shows - regardless.
  std::wstring sign;
  if (negative)
    sign = L"-";
  else if (numeric && spec.plus)
    sign = L"+";
  else if (numeric && spec.space)
    sign = L" ";
  const size_t length = sign.size() + prefix.size() + body.size();
  const size_t width = static_cast<size_t>(spec.width);
  // A body already as wide as the field is returned unpadded; the default width 0 always ends
  // here.
  if (length >= width) return sign + prefix + body;
  const std::wstring fill(width - length, (spec.zero && !spec.left && numeric) ? L'0' : L' ');
  if (spec.left) return sign + prefix + body + std::wstring(width - length, L' ');
  // Zero fill goes between sign or prefix and digits: %05d of -42 gives -0042, while %-5d gives
  // -42 and two blanks.
  if (spec.zero && numeric) return sign + prefix + fill + body;
  return fill + sign + prefix + body;
}

std::wstring FormatIntegerBody(unsigned long long magnitude, int base, bool upper, int precision) {
  char buffer[72];
  // 72 bytes hold the 64 binary digits of the largest value; a failed conversion falls back to 0.
  const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, magnitude, base);
  std::wstring body = ec == std::errc() ? Widen(buffer, ptr) : L"0";
  if (upper)
    for (auto& c : body) c = static_cast<wchar_t>(std::towupper(c));
  if (precision >= 0) {
    // Precision 0 with value 0 prints no digits; otherwise precision is a minimum digit count,
    // e.g. %.5d of 42 gives 00042.
    if (precision == 0 && magnitude == 0) body.clear();
    if (static_cast<int>(body.size()) < precision) body.insert(0, static_cast<size_t>(precision) - body.size(), L'0');
  }
  return body;
}

std::wstring FormatFloating(const Spec& spec, double value) {
  // The sign is kept for -0.0 and tiny negatives until the rounded digits are checked below; NaN
  // shows no sign.
  bool negative = std::signbit(value) && !std::isnan(value);
  const double magnitude = std::fabs(value);
  const bool upper = spec.conversion == L'F' || spec.conversion == L'E' || spec.conversion == L'G';
  if (!std::isfinite(magnitude)) {
    Spec textSpec = spec;
    // Zero fill is turned off for nan and inf, so a width pads them with blanks.
    textSpec.zero = false;
    std::wstring body = std::isnan(magnitude) ? L"nan" : L"inf";
    if (upper)
      for (auto& c : body) c = static_cast<wchar_t>(std::towupper(c));
    return Pad(textSpec, negative, L"", body, true);
  }
  int precision = spec.precision < 0 ? 6 : spec.precision;
  // The cap keeps the longest fixed form within the buffer below.
  if (precision > 300) precision = 300;
  std::chars_format format = std::chars_format::fixed;
  const wchar_t lower = static_cast<wchar_t>(std::towlower(spec.conversion));
  if (lower == L'e') format = std::chars_format::scientific;
  if (lower == L'g') {
    format = std::chars_format::general;
    // %g treats precision 0 as one significant digit, as C does.
    if (precision == 0) precision = 1;
  }
  // Room for DBL_MAX in fixed notation with 300 decimals; left uninitialised, to_chars fills what
  // it uses.
  char buffer[700];
  const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, magnitude, format, precision);
  std::wstring body = ec == std::errc() ? Widen(buffer, ptr) : L"0";
  // A number that shows as zero has no sign, whatever its own was (see FormatFixed).
  if (ec == std::errc() && ShowsZero(std::string_view(buffer, static_cast<size_t>(ptr - buffer)))) negative = false;
  // # with %.0f keeps the decimal point, e.g. %#.0f of 3.0 gives 3.
  if (spec.alt && precision == 0 && body.find(L'.') == std::wstring::npos && lower == L'f') body += L'.';
  if (upper)
    for (auto& c : body) c = static_cast<wchar_t>(std::towupper(c));
  return Pad(spec, negative, L"", body, true);
}

}  // namespace

std::wstring FormatV(std::wstring_view format, std::initializer_list<FormatArg> args) {
  std::wstring out;
  out.reserve(format.size() + 16 * args.size());
  auto next = args.begin();
  // Hands out arguments in order and yields null once they run out; each use checks for null and
  // formats zero or empty text.
  const auto takeArg = [&]() -> const FormatArg* { return next == args.end() ? nullptr : &*next++; };

  size_t i = 0;
  while (i < format.size()) {
    const wchar_t c = format[i];
    if (c != L'%') {
      out += c;
      ++i;
      continue;
    }
    // Kept so an unfinished or unknown conversion can be copied back as written.
    const size_t specStart = i++;
    if (i < format.size() && format[i] == L'%') {
      out += L'%';
      ++i;
      continue;
    }
    Spec spec;
    for (; i < format.size(); ++i) {
      const wchar_t f = format[i];
      if (f == L'-') spec.left = true;
      else if (f == L'+') spec.plus = true;
      else if (f == L' ') spec.space = true;
      else if (f == L'0') spec.zero = true;
      else if (f == L'#') spec.alt = true;
      else break;
    }
    if (i < format.size() && format[i] == L'*') {
      const FormatArg* a = takeArg();
      long long w = a ? a->AsSigned() : 0;
      // A negative * width means left alignment with its magnitude: -8 gives width 8,
      // left-aligned.
      if (w < 0) spec.left = true, w = -w;
      spec.width = static_cast<int>(w > kMaxWidth ? kMaxWidth : w);
      ++i;
    } else {
      while (i < format.size() && format[i] >= L'0' && format[i] <= L'9') {
        spec.width = spec.width * 10 + (format[i] - L'0');
        if (spec.width > kMaxWidth) spec.width = kMaxWidth;
        ++i;
      }
    }
    if (i < format.size() && format[i] == L'.') {
      ++i;
      spec.precision = 0;
      if (i < format.size() && format[i] == L'*') {
        const FormatArg* a = takeArg();
        const long long p = a ? a->AsSigned() : 0;
        // A negative * precision counts as no precision.
        spec.precision = p < 0 ? -1 : static_cast<int>(p > kMaxWidth ? kMaxWidth : p);
        ++i;
      } else {
        while (i < format.size() && format[i] >= L'0' && format[i] <= L'9') {
          spec.precision = spec.precision * 10 + (format[i] - L'0');
          if (spec.precision > kMaxWidth) spec.precision = kMaxWidth;
          ++i;
        }
      }
    }
    // The I64 and I32 size prefixes and the length letters are skipped, since each FormatArg
    // carries its own type.
    if (format.substr(i, 3) == L"I64" || format.substr(i, 3) == L"I32") i += 3;
    while (i < format.size() && (format[i] == L'h' || format[i] == L'l' || format[i] == L'L' || format[i] == L'z' ||
                                 format[i] == L'j' || format[i] == L't' || format[i] == L'q'))
      ++i;
    if (i >= format.size()) {
      out.append(format.substr(specStart));  // an unfinished conversion stays as written
      break;
    }
    spec.conversion = format[i++];
    const FormatArg* arg = nullptr;
    switch (spec.conversion) {
      case L'd':
      case L'i': {
        arg = takeArg();
        const long long v = arg ? arg->AsSigned() : 0;
        const unsigned long long magnitude =
            v < 0 ? static_cast<unsigned long long>(-(v + 1)) + 1 : static_cast<unsigned long long>(v);
        Spec s = spec;
        // With a precision the 0 flag is dropped, since precision already sets the zero-filled
        // digit count.
        if (s.precision >= 0) s.zero = false;
        out += Pad(s, v < 0, L"", FormatIntegerBody(magnitude, 10, false, spec.precision), true);
        break;
      }
      case L'u':
      case L'x':
      case L'X':
      case L'o': {
        arg = takeArg();
        const unsigned long long v = arg ? arg->AsUnsigned() : 0;
        const int base = spec.conversion == L'u' ? 10 : spec.conversion == L'o' ? 8 : 16;
        std::wstring prefix;
        // 0x or 0X is added only for nonzero hex values; octal # prefixes 0, so %#o of 8 gives
        // 010.
        if (spec.alt && v != 0 && base == 16) prefix = spec.conversion == L'X' ? L"0X" : L"0x";
        if (spec.alt && base == 8) prefix = L"0";
        Spec s = spec;
        // Unsigned conversions never print + or blank.
        s.plus = s.space = false;
        if (s.precision >= 0) s.zero = false;
        out += Pad(s, false, prefix, FormatIntegerBody(v, base, spec.conversion == L'X', spec.precision), true);
        break;
      }
      case L'c': {
        arg = takeArg();
        std::wstring body;
        if (arg) {
          // A text argument gives its first character; a number gives the character with that
          // code, e.g. %c of 65 gives A.
          if (arg->GetKind() == FormatArg::Kind::Text || arg->GetKind() == FormatArg::Kind::NarrowText)
            body = arg->AsText().substr(0, 1);
          else
            body = std::wstring(1, static_cast<wchar_t>(arg->AsUnsigned()));
        }
        out += Pad(spec, false, L"", body, false);
        break;
      }
      case L's':
      case L'S': {
        arg = takeArg();
        std::wstring body = arg ? arg->AsText() : std::wstring();
        // Precision cuts the text to at most that many wide characters, after narrow text has been
        // decoded.
        if (spec.precision >= 0 && body.size() > static_cast<size_t>(spec.precision)) body.resize(spec.precision);
        out += Pad(spec, false, L"", body, false);
        break;
      }
      case L'f':
      case L'F':
      case L'e':
      case L'E':
      case L'g':
      case L'G': {
        arg = takeArg();
        out += FormatFloating(spec, arg ? arg->AsDouble() : 0.0);
        break;
      }
      default:
        // An unknown conversion letter is copied with its flags; any argument already taken by *
        // stays consumed.
        out.append(format.substr(specStart, i - specStart));  // not a conversion: kept as written
        break;
    }
  }
  return out;
}

}  // namespace platform
