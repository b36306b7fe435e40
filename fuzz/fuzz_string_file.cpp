// The string-table generator's reading of one string file on any bytes, in each language: every
// entry it takes has an id of at least 0, an English entry a constant name of A-Z, 0-9 and '_',
// and its text becomes a wide-literal body that a compiler reads back as the text with its
// escapes resolved (no bare quote, no line break, no escape the compiler would not know).

#include <cstddef>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "res/tools/string_file.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// The text the literal body stands for, as a compiler reads it; false for a body it would refuse.
bool ReadLiteral(const std::string& body, std::string& text) {
  text.clear();
  for (size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    if (c == '"' || c == '\n' || c == '\r') return false;
    if (c != '\\') {
      text += c;
      continue;
    }
    if (++i == body.size()) return false;
    // The file's own escapes stay escapes of the table; a quote and a question mark are
    // escaped for the compiler only.
    const char e = body[i];
    if (e == 't' || e == 'n' || e == 'r' || e == '\\')
      text += std::string{'\\', e};
    else if (e == '"' || e == '?')
      text += e;
    else
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int lang = data[0] % 3;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  std::map<int, stringfile::Entry> tables[3];
  std::string error;
  const bool ok = stringfile::ReadStringLines(in, "fuzz.txt", lang, tables, error);
  Require(ok == error.empty());
  for (const auto& [id, entry] : tables[lang]) {
    Require(id >= 0);
    if (lang == 0) Require(stringfile::ValidName(entry.name));
    std::string literal;
    std::string unused;
    Require(stringfile::ToLiteral(entry.text, literal, entry.where, unused));
    std::string text;
    Require(ReadLiteral(literal, text));
    Require(text == entry.text);
  }
  return 0;
}
