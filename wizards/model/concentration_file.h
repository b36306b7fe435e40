#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "wizards/model/conc_point.h"

// A standard-curve file (".con"): an INI text with section File (Data type, Compound,
// Concentration unit, Note, Points) and one section "Point k" (k from 1) per point with its
// Absorbance and Concentration. Writing over a file keeps its other sections and keys.
struct ConcCurveFile {
  std::wstring m_strCompound;
  std::wstring m_strUnit;
  std::wstring m_strNote;
  std::vector<ConcPoint> m_points;
};

// The path a save goes to: ".con" is appended unless the file name already holds ".con".
std::filesystem::path ConcFileSavePath(const std::filesystem::path& chosen);

// Writes the file; false when any part of it could not be written. Line breaks in the texts
// become blanks.
[[nodiscard]] bool SaveConcCurveFile(const std::filesystem::path& path, const ConcCurveFile& file);

// Reads the file. Missing keys read as "0"; the points are read up to the count in Points and
// stop at the first point section that is missing. Nothing when the file does not exist.
std::optional<ConcCurveFile> LoadConcCurveFile(const std::filesystem::path& path);
