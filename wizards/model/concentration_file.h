#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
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

// Writes the file in one atomic replace, laid out as key-by-key profile writes would leave it;
// false when it could not be written, and then an earlier file stays as it was. Line breaks in
// the texts become blanks.
[[nodiscard]] bool SaveConcCurveFile(const std::filesystem::path& path, const ConcCurveFile& file);
// The bytes the save leaves over a file that held `earlierBytes` (empty: no file).
std::string ConcCurveFileBytes(std::string_view earlierBytes, const ConcCurveFile& file);

// What a load found. A text whose key is missing is none (the page keeps what it shows); texts
// are cut to 127 characters, as a 128-character read buffer leaves them.
struct ConcCurveRead {
  std::optional<std::wstring> m_strCompound;
  std::optional<std::wstring> m_strUnit;
  std::optional<std::wstring> m_strNote;
  std::optional<int> m_nNamedPoints;  // the count in Points (none when the key is missing)
  // The points read, in the order of their sections. A point is read when its section is there
  // and both of its values are numbers (a value that is not one, such as "nan" or "inf", or a
  // key that is missing refuses the point); a missing section leaves out only its own point.
  std::vector<ConcPoint> m_points;
  // The first point read with a value beyond what the fit works with (kConcValueLimit), and the
  // number k of its section "Point k".
  struct FarPoint {
    int section = 0;
    ConcPoint point;
  };
  std::optional<FarPoint> m_farPoint;
};

// Reads the file once. Nothing when it is not a file that can be read (or larger than 16 MiB).
std::optional<ConcCurveRead> LoadConcCurveFile(const std::filesystem::path& path);
// The same on the bytes of a file.
ConcCurveRead ReadConcCurveBytes(std::string fileBytes);

// Why the standard-curve page takes nothing of the file, empty when it may load it: the file
// names a negative number of points, or holds a point the fit cannot work with (one such point
// leaves the whole curve without a fit).
std::wstring ConcCurveRefusal(const ConcCurveRead& read);

// What the user is told after a load that read fewer points than the file names (or a file
// that names no count); empty when every named point was read.
std::wstring ConcCurveReadNote(const ConcCurveRead& read);
