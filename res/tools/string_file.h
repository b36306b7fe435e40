#pragma once

// The string files of res/strings as the generator reads them: "<id> TAB <NAME> TAB <text>" in
// English, "<id> TAB <text>" in the other languages, '#' comment lines, and the escapes \t, \n,
// \r and \\ in the texts.

#include <istream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace stringfile {

struct Entry {
  std::string name;
  std::string text;
  std::string where;
};

inline bool Fail(std::string& error, const std::string& message) {
  error = message;
  return false;
}

// Turns the file's escapes into a C++ wide-literal body.
inline bool ToLiteral(const std::string& text, std::string& out, const std::string& where, std::string& error) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      if (i + 1 >= text.size()) return Fail(error, where + ": lone backslash at the end of the text");
      const char e = text[++i];
      if (e == 't' || e == 'n' || e == 'r' || e == '\\') {
        out += '\\';
        out += e;
      } else {
        return Fail(error, where + ": unknown escape \\" + std::string(1, e));
      }
    } else if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
      // A raw line end would end the literal in the generated source; other control bytes
      // have no place in a visible text.
      return Fail(error, where + ": raw control character in the text (write \\n, \\r or \\t)");
    } else if (c == '"') {
      out += "\\\"";
    } else if (c == '?') {
      out += "\\?";  // never a trigraph
    } else {
      out += c;
    }
  }
  return true;
}

inline bool ValidName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// Reads the lines of one string file (`path` names it in messages) into the table of its
// language; false, with `error` telling where and why, for a malformed line or a clashing id.
inline bool ReadStringLines(std::istream& in, const std::string& path, int lang, std::map<int, Entry> tables[],
                            std::string& error) {
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::string where = path + ":" + std::to_string(lineNo);
    std::vector<std::string> fields;
    size_t start = 0;
    const int wanted = lang == 0 ? 3 : 2;
    for (int f = 0; f < wanted - 1; ++f) {
      const auto tab = line.find('\t', start);
      if (tab == std::string::npos)
        return Fail(error, where + ": expected " + std::to_string(wanted) + " tab-separated fields");
      fields.push_back(line.substr(start, tab - start));
      start = tab + 1;
    }
    fields.push_back(line.substr(start));
    int id = 0;
    try {
      size_t used = 0;
      id = std::stoi(fields[0], &used);
      if (used != fields[0].size() || id < 0) throw std::invalid_argument("id");
    } catch (...) {
      return Fail(error, where + ": bad string id '" + fields[0] + "'");
    }
    Entry e;
    e.where = where;
    if (lang == 0) {
      e.name = fields[1];
      if (!ValidName(e.name)) return Fail(error, where + ": bad constant name '" + e.name + "'");
      e.text = fields[2];
    } else {
      e.text = fields[1];
    }
    std::string literal;
    if (!ToLiteral(e.text, literal, where, error)) return false;
    auto [it, inserted] = tables[lang].emplace(id, e);
    if (!inserted && (it->second.name != e.name || it->second.text != e.text))
      return Fail(error, where + ": id " + std::to_string(id) + " differs from " + it->second.where);
  }
  return true;
}

}  // namespace stringfile
