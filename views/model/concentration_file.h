#pragma once

#include <span>
#include <string>

#include "views/model/concentration_run.h"

// The concentration view's data lines: one line "<time>\t<concentration>" per sample, both with
// four decimals, in sampling order (the export puts the data-file header before them and "[END]"
// after them when the file format asks for the header). Platform-free.

// The sample lines. Each ends in CR LF (on disk CR CR LF, as the report writer widens every LF).
std::wstring ConcentrationDataLines(std::span<const ConcentrationSample> samples);
