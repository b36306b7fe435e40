#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

// printf-style formatting of the program's message and file templates ("%s.(%s)", "%.3f\t%.1f\n",
// "[%d:%d:%d.%d] "), independent of the process locale.
//
// Conversions: d i u x X o c s S f F e E g G and %%, with the flags - + blank 0 #, a width and a
// precision (a number or *), and any length modifier (h, l, ll, z, ...), which is ignored because
// every argument carries its own type. %s and %S take any string, wide or narrow (narrow text is
// UTF-8). A conversion without an argument, or of the wrong kind, formats what it can and never
// reads memory it was not given. Unlike the C runtime, a floating conversion writes a number that
// shows as zero without a sign ("%.3f" of -0.0004 is "0.000"), as FormatFixed does.
namespace platform {

class FormatArg {
 public:
  enum class Kind { Signed, Unsigned, Double, Text, NarrowText };

  template <typename T>
    requires(std::is_integral_v<T> && std::is_signed_v<T>)
  FormatArg(T v) : m_kind(Kind::Signed), m_signed(v) {}
  template <typename T>
    requires(std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, bool>)
  FormatArg(T v) : m_kind(Kind::Unsigned), m_unsigned(v) {}
  FormatArg(bool v) : m_kind(Kind::Signed), m_signed(v ? 1 : 0) {}
  FormatArg(double v) : m_kind(Kind::Double), m_double(v) {}
  FormatArg(float v) : m_kind(Kind::Double), m_double(v) {}
  FormatArg(const std::wstring& v) : m_kind(Kind::Text), m_text(v) {}
  FormatArg(std::wstring_view v) : m_kind(Kind::Text), m_text(v) {}
  FormatArg(const wchar_t* v) : m_kind(Kind::Text), m_text(v ? v : L"") {}
  FormatArg(const std::string& v) : m_kind(Kind::NarrowText), m_narrow(v) {}
  FormatArg(std::string_view v) : m_kind(Kind::NarrowText), m_narrow(v) {}
  FormatArg(const char* v) : m_kind(Kind::NarrowText), m_narrow(v ? v : "") {}

  Kind GetKind() const { return m_kind; }
  long long AsSigned() const;
  unsigned long long AsUnsigned() const;
  double AsDouble() const;
  std::wstring AsText() const;

 private:
  Kind m_kind;
  long long m_signed = 0;
  unsigned long long m_unsigned = 0;
  double m_double = 0.0;
  std::wstring_view m_text;
  std::string_view m_narrow;
};

std::wstring FormatV(std::wstring_view format, std::initializer_list<FormatArg> args);

template <typename... Args>
std::wstring FormatW(std::wstring_view format, const Args&... args) {
  return FormatV(format, {FormatArg(args)...});
}

}  // namespace platform
