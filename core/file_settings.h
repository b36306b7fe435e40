#pragma once

#include <string>

// How the program names and writes the files it exports: the main frame keeps these settings
// (config.ini section FileOptions, changed in the Options dialog) and the views' exports and the
// wizard pages' savers read them. Platform-free.

// How spectrum files are written.
enum class FileFormat : int { PlainData = 0, WithHeader = 1 };

// How automatic export names are completed.
enum class FileSuffixMode : int { Timestamp = 0, FileCount = 1, Customised = 2 };

struct FileSettings {
  int m_nFileFormat = 0;         // FileFormat
  std::wstring m_strTargetDir;   // the folder exports go to
  std::wstring m_strBaseName;    // the optional prefix of automatic names
  int m_nFileSuffix = 2;         // FileSuffixMode
};
