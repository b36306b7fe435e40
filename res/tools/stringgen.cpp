// Build-time generator of the string tables.
//
// Reads every strings/<topic>.<lang>.txt file given on the command line and writes
//   string_ids.h          IDS_<NAME> constants, one per English entry
//   string_table_data.cpp the three tables, sorted by id, as wide literals
// The same id may appear in several topic files only with the same name and text; any other
// clash, a malformed line or an id missing from the English table stops the build.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Entry {
  std::string name;
  std::string text;
  std::string where;
};

const char* const kLanguages[] = {"en", "zh_CN", "zh_TW"};
constexpr int kLanguageCount = 3;

int LanguageOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  for (int i = 0; i < kLanguageCount; ++i) {
    const std::string suffix = std::string(".") + kLanguages[i] + ".txt";
    if (file.size() > suffix.size() && file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0)
      return i;
  }
  return -1;
}

bool Fail(const std::string& message) {
  std::cerr << "stringgen: " << message << "\n";
  return false;
}

// Turns the file's escapes into a C++ wide-literal body.
bool ToLiteral(const std::string& text, std::string& out, const std::string& where) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      if (i + 1 >= text.size()) return Fail(where + ": lone backslash at the end of the text");
      const char e = text[++i];
      if (e == 't' || e == 'n' || e == 'r' || e == '\\') {
        out += '\\';
        out += e;
      } else {
        return Fail(where + ": unknown escape \\" + std::string(1, e));
      }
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

bool ValidName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

bool ReadFile(const std::string& path, int lang, std::map<int, Entry> tables[]) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail("cannot open " + path);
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
      if (tab == std::string::npos) return Fail(where + ": expected " + std::to_string(wanted) + " tab-separated fields");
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
      return Fail(where + ": bad string id '" + fields[0] + "'");
    }
    Entry e;
    e.where = where;
    if (lang == 0) {
      e.name = fields[1];
      if (!ValidName(e.name)) return Fail(where + ": bad constant name '" + e.name + "'");
      e.text = fields[2];
    } else {
      e.text = fields[1];
    }
    std::string literal;
    if (!ToLiteral(e.text, literal, where)) return false;
    auto [it, inserted] = tables[lang].emplace(id, e);
    if (!inserted && (it->second.name != e.name || it->second.text != e.text))
      return Fail(where + ": id " + std::to_string(id) + " differs from " + it->second.where);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: stringgen <output folder> <string files...>\n";
    return 2;
  }
  const std::string outDir = argv[1];
  std::map<int, Entry> tables[kLanguageCount];
  for (int i = 2; i < argc; ++i) {
    const std::string path = argv[i];
    const int lang = LanguageOf(path);
    if (lang < 0) {
      std::cerr << "stringgen: " << path << ": the file name must end in .en.txt, .zh_CN.txt or .zh_TW.txt\n";
      return 1;
    }
    if (!ReadFile(path, lang, tables)) return 1;
  }
  std::map<std::string, int> names;
  for (const auto& [id, e] : tables[0]) {
    auto [it, inserted] = names.emplace(e.name, id);
    if (!inserted) {
      std::cerr << "stringgen: " << e.where << ": name " << e.name << " already used by id " << it->second << "\n";
      return 1;
    }
  }
  for (int lang = 1; lang < kLanguageCount; ++lang)
    for (const auto& [id, e] : tables[lang])
      if (!tables[0].count(id)) {
        std::cerr << "stringgen: " << e.where << ": id " << id << " has no English entry\n";
        return 1;
      }

  std::ostringstream header;
  header << "// Generated from res/strings by stringgen. Do not edit.\n#pragma once\n\n"
         << "// String ids of the program's string tables (LoadResString).\n";
  for (const auto& [id, e] : tables[0]) header << "inline constexpr int IDS_" << e.name << " = " << id << ";\n";

  std::ostringstream data;
  data << "// Generated from res/strings by stringgen. Do not edit.\n"
       << "#include \"platform/base/string_table_data.h\"\n\n"
       << "namespace platform {\nnamespace {\n";
  for (int lang = 0; lang < kLanguageCount; ++lang) {
    data << "const StringTableEntry kTable_" << kLanguages[lang] << "[] = {\n";
    for (const auto& [id, e] : tables[lang]) {
      std::string literal;
      ToLiteral(e.text, literal, e.where);
      data << "    {" << id << ", L\"" << literal << "\"},\n";
    }
    if (tables[lang].empty()) data << "    {-1, L\"\"},\n";
    data << "};\n";
  }
  data << "}  // namespace\n\n"
       << "std::span<const StringTableEntry> StringTableOf(int language) {\n"
       << "  switch (language) {\n";
  for (int lang = 0; lang < kLanguageCount; ++lang) {
    data << "    case " << lang << ": return {kTable_" << kLanguages[lang] << ", "
         << (tables[lang].empty() ? std::string("0") : "std::size(kTable_" + std::string(kLanguages[lang]) + ")")
         << "};\n";
  }
  data << "    default: return {};\n  }\n}\n\n}  // namespace platform\n";

  const auto writeIfChanged = [](const std::string& path, const std::string& text) {
    std::ifstream old(path, std::ios::binary);
    std::stringstream current;
    current << old.rdbuf();
    if (old && current.str() == text) return true;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
  };
  if (!writeIfChanged(outDir + "/string_ids.h", header.str()) ||
      !writeIfChanged(outDir + "/string_table_data.cpp", data.str())) {
    std::cerr << "stringgen: cannot write into " << outDir << "\n";
    return 1;
  }
  return 0;
}
