#pragma once

#include <string>

// The number of the next automatically numbered export file "<prefix>_NNN.txt": one past the
// highest number from 999 down to 1 whose file exists (gaps below it are not reused), 1 when
// none exists, 1000 after 999. Platform-free; reads the file system.
int NextFileNumber(const std::wstring& prefix);
