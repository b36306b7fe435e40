#pragma once

#include <optional>
#include <string>
#include <string_view>

// The reference files that belong to the scenes: the standard-lamp file (the lamp scene's
// irradiance at its default temperature and intensity) and the white-board file (the board's
// reflectivity), in the program's spectrum-file form: a header from "[HEADER]" to "[DATA]",
// one "%.3f\t%.3f" line per point, CR LF line ends, and "[END]" without a line end.
// The text depends on nothing but the kind, so the shipped files can be compared with it.

// "lamp" or "whiteboard"; std::nullopt for another kind.
[[nodiscard]] std::optional<std::string> ReferenceFileText(std::string_view kind);

// Writes the text to the path; false when the kind is unknown or the file cannot be written.
[[nodiscard]] bool WriteReferenceFile(std::string_view kind, const std::string& path);
