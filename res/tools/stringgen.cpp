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

#include "string_file.h"

namespace {

using stringfile::Entry;
using stringfile::ToLiteral;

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

bool ReadFile(const std::string& path, int lang, std::map<int, Entry> tables[]) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail("cannot open " + path);
  std::string error;
  return stringfile::ReadStringLines(in, path, lang, tables, error) || Fail(error);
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
      std::string unused;
      ToLiteral(e.text, literal, e.where, unused);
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
