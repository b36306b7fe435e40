// The store's spectrum and report files: the writers, and the readers with their dispatch by
// data type. The file form itself is in spectrum_file.h.

#include "core/spectrum_store.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/calibration_checks.h"
#include "core/spectrum_file.h"
#include "platform/base/atomic_file.h"
#include "platform/base/path_text.h"
#include "platform/base/text_line_reader.h"
#include "res/string_ids.h"

namespace {

// The points of a file as a reader takes them.
struct FilePoints {
  SpectrumFileStatus m_status = SpectrumFileStatus::Ok;
  std::optional<SpectrumDataType> m_namedType;  // the type the header named
  std::vector<double> m_x;
  std::vector<double> m_y;
  bool m_bTruncated = false;
  int m_nSkipped = 0;  // lines of the data part that begin like a number but give no point
  // The data rows are the lines of the data part that give a point or begin like numbers, counted
  // from 1 as a user counts them in the file.
  int m_nFirstSkippedRow = 0;      // the row of the first skipped line
  std::wstring m_strFirstSkipped;  // and its text (its first kShownRowChars bytes)
  int m_nPointLines = 0;           // the lines of two numbers, those past maxPoints included
};

// The bytes of a line a message shows.
constexpr size_t kShownRowChars = 40;

// Whether the text starts with the word (given in lower case), in any case.
bool StartsWithNoCase(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if ((text[i] | 0x20) != word[i]) return false;
  return true;
}

// Whether a line begins like a line of numbers (its first byte after the separators is a digit,
// a sign or a point, or its first field begins with "nan" or "inf" in any case, as other
// programs write values they could not compute), as a point line that could not be read does;
// header lines, markers, words and blank lines do not. A line whose first such byte is outside
// ASCII does not, as its decoded text would not.
bool BeginsLikeNumbers(std::string_view line) {
  // Asked of every line that holds no point: most first bytes are above ',' and digits are one
  // range, so the usual answers take one comparison each.
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c <= ',' && (c == ' ' || c == '\t' || c == ',')) continue;
    if (static_cast<unsigned char>(c) - unsigned{'0'} <= 9u || c == '+' || c == '-' || c == '.') return true;
    const std::string_view rest = line.substr(i);
    return StartsWithNoCase(rest, "nan") || StartsWithNoCase(rest, "inf");
  }
  return false;
}

// Whether there are two points or more and every one has the first one's wavelength.
bool AreWavelengthsAllEqual(const std::vector<double>& x) {
  return x.size() >= 2 && std::all_of(x.begin(), x.end(), [first = x.front()](double v) { return v == first; });
}

// Reads the points of a spectrum file. With `scanHeader` the first lines are scanned for the
// data marker and for type names; with an expected type a header naming another type refuses the
// file (OtherType). Every line of exactly two numbers is a point (from the data marker's line on
// when the scan met one), up to `maxPoints`; a further point line sets m_bTruncated, and the lines
// after it are only counted (m_nPointLines). The other lines of that part that begin like numbers
// are counted in m_nSkipped, up to the cut, the first of them kept. No points is not an error
// here: the callers decide.
// Given `fileBytes`, these are read in place of the file at `path`.
FilePoints ReadFilePoints(const std::wstring& path, std::optional<std::string_view> fileBytes, bool scanHeader,
                          const SpectrumTypeNames& names, std::optional<SpectrumDataType> expected, size_t maxPoints) {
  FilePoints out;
  platform::CTextLineReader reader;
  if (fileBytes) {
    (void)reader.OpenBytes(*fileBytes);
  } else {
    const std::filesystem::path file = platform::PathFromWide(path);
    std::error_code ec;
    const std::filesystem::file_type fileType = std::filesystem::status(file, ec).type();
    if (fileType == std::filesystem::file_type::not_found) {
      out.m_status = SpectrumFileStatus::PathMissing;
      return out;
    }
    // Only regular files: a folder cannot be read, and opening a pipe could block.
    if (fileType != std::filesystem::file_type::regular || !reader.Open(file)) {
      out.m_status = SpectrumFileStatus::CannotRead;
      return out;
    }
  }

  try {
    // The header lines are kept as bytes, all in one buffer, so the data pass starts again at the
    // first line without reading the file a second time; only the scan needs them as text, one
    // at a time.
    constexpr size_t kHeadLines = SPECTRUM_HEADER_SCAN_LINES;
    std::string head;
    std::array<size_t, kHeadLines + 1> headEnds{};  // line i is head[headEnds[i], headEnds[i + 1])
    std::array<bool, kHeadLines> headOverlong{};
    size_t headCount = 0;
    std::string_view bytes;  // the reader's line, valid until its next read
    bool overlong = false;
    SpectrumHeaderScan scan;
    const auto headLine = [&](size_t i) {
      return std::string_view(head).substr(headEnds[i], headEnds[i + 1] - headEnds[i]);
    };
    if (scanHeader) {
      while (headCount < kHeadLines && reader.ReadLine(bytes, overlong)) {
        head += bytes;
        headOverlong[headCount++] = overlong;
        headEnds[headCount] = head.size();
      }
      if (reader.HasFailed()) {
        out.m_status = SpectrumFileStatus::CannotRead;
        return out;
      }
      // An ASCII line is scanned as it stands, with the names as bytes made at the first such
      // line; only a line outside ASCII needs the code page.
      std::wstring text;
      std::optional<SpectrumTypeNameBytes> nameBytes;
      for (size_t i = 0; i < headCount; ++i) {
        const std::string_view line = headLine(i);
        bool more = false;
        if (IsAsciiLine(line)) {
          if (!nameBytes) nameBytes.emplace(names);
          more = ScanSpectrumHeaderLine(line, i, *nameBytes, expected, scan);
        } else {
          DecodeFileLine(line, text);
          more = ScanSpectrumHeaderLine(text, i, names, expected, scan);
        }
        if (!more) break;
      }
      out.m_namedType = scan.m_namedType;
      if (scan.m_bOtherType) {
        out.m_status = SpectrumFileStatus::OtherType;
        return out;
      }
    }

    size_t expectedPoints = std::min(maxPoints, static_cast<size_t>(MAX_SPECTRUM_POINTS));
    // Bytes at hand bound the points they hold: a point line takes at least four bytes ("1 2" and
    // its line end).
    if (fileBytes) expectedPoints = std::min(expectedPoints, fileBytes->size() / 4 + 1);
    out.m_x.reserve(expectedPoints);
    out.m_y.reserve(expectedPoints);
    // With a data marker the points begin at the first line that holds it, the line the scan
    // ended at; else at the first line.
    const size_t firstDataLine = scan.m_bDataMarker ? scan.m_nDataLine : 0;
    // Takes one line of bytes; false once the reader's limit is passed. The data lines are parsed
    // as bytes: a line with a byte outside ASCII holds no point (see ParsePointLine).
    int rows = 0;
    auto take = [&](std::string_view line, bool lineOverlong) {
      // A line cut at the reader's limit is not known whole, so it is no point.
      const std::optional<std::array<double, 2>> point = lineOverlong ? std::nullopt : ParsePointLine(line);
      if (out.m_bTruncated) {
        if (point) ++out.m_nPointLines;
        return;
      }
      if (!point) {
        if (!BeginsLikeNumbers(line)) return;
        ++rows;
        if (out.m_nSkipped++ == 0) {
          out.m_nFirstSkippedRow = rows;
          out.m_strFirstSkipped = DecodeFileLine(line.substr(0, kShownRowChars));
        }
        return;
      }
      ++rows;
      ++out.m_nPointLines;
      if (out.m_x.size() >= maxPoints) {
        out.m_bTruncated = true;
        return;
      }
      out.m_x.push_back((*point)[0]);
      out.m_y.push_back((*point)[1]);
    };
    for (size_t i = firstDataLine; i < headCount; ++i) take(headLine(i), headOverlong[i]);
    while (reader.ReadLine(bytes, overlong)) take(bytes, overlong);
    if (reader.HasFailed()) {
      out.m_status = SpectrumFileStatus::CannotRead;
      out.m_x.clear();
      out.m_y.clear();
      out.m_nSkipped = 0;
      out.m_nPointLines = 0;
    }
  } catch (const std::bad_alloc&) {
    out = FilePoints{};
    out.m_status = SpectrumFileStatus::TableRefused;
  }
  return out;
}

SpectrumFileResult ResultOf(const FilePoints& points, const std::wstring& path) {
  SpectrumFileResult result;
  result.m_status = points.m_status;
  result.m_strPath = path;
  result.m_nPoints = static_cast<int>(points.m_x.size());
  result.m_bTruncated = points.m_bTruncated;
  result.m_nSkippedLines = points.m_nSkipped;
  result.m_nPointLines = points.m_nPointLines;
  return result;
}

// A table (standard lamp, white board, calibration result) is taken whole or not at all: rows
// that are not two numbers refuse the file, named by the first of them. The message, or empty
// when every row is two numbers.
std::wstring RowsNotNumbersRefusal(const FilePoints& points, SpectrumDataType type, const std::wstring& typeName,
                                   const std::wstring& path) {
  if (points.m_nSkipped == 0) return {};
  const int rows = points.m_nPointLines + points.m_nSkipped;
  if (type == SpectrumDataType::CalibrationResult)
    return CalibrationMessage(CalibrationStatus::Refused, IDS_CAL_FILE_ROWS_NOT_NUMBERS, points.m_nSkipped, rows,
                              points.m_nFirstSkippedRow, points.m_strFirstSkipped, path)
        .m_strMessage;
  TableProblem problem;
  problem.m_kind = TableProblem::Kind::RowsNotNumbers;
  problem.m_nBadRows = points.m_nSkipped;
  problem.m_nRows = rows;
  problem.m_nRow = points.m_nFirstSkippedRow;
  problem.m_strBadRow = points.m_strFirstSkipped;
  return TableProblemMessage(problem, typeName, path);
}

}  // namespace

SpectrumFileResult CSpectrumStore::Logged(SpectrumFileResult result) const {
  if (result.Report() != SpectrumFileReport::None) m_log.WriteRunLog(-1, SpectrumFileMessage(result));
  // A refused table's message names its rows already.
  if (result.m_status == SpectrumFileStatus::TableRefused) return result;
  if (const std::wstring skipped = SkippedLinesLogLine(result); !skipped.empty()) m_log.WriteRunLog(-1, skipped);
  return result;
}

SpectrumFileResult CSpectrumStore::SaveSpectrumFile(const std::wstring& path, std::wstring_view header,
                                                    SpectrumDataType type, int xDecimals) {
  m_nSaveDecimals = SaveDecimalsOf(type);
  return WritePoints(path, header, m_saveBuffer.m_pX.data(), m_saveBuffer.m_pY.data(), m_saveBuffer.UsableCount(),
                     xDecimals);
}

SpectrumFileResult CSpectrumStore::WriteSpectrumFile(const std::wstring& path, std::wstring_view header,
                                                     const double* pX, const double* pY, int nCount) const {
  return WritePoints(path, header, pX, pY, nCount, SPECTRUM_WAVELENGTH_DECIMALS);
}

SpectrumFileResult CSpectrumStore::WritePoints(const std::wstring& path, std::wstring_view header, const double* pX,
                                               const double* pY, int nCount, int xDecimals) const {
  SpectrumFileResult result;
  result.m_strPath = path;
  if (nCount < 0 || (nCount > 0 && (!pX || !pY))) {
    result.m_status = SpectrumFileStatus::CannotWrite;
    return Logged(result);
  }
  const size_t n = static_cast<size_t>(nCount);
  const std::string bytes = SpectrumFileBytes(header, std::span<const double>(pX, n), std::span<const double>(pY, n),
                                              m_nSaveDecimals, m_nHeaderMode == 1, xDecimals);
  result = WriteFileBytes(path, bytes);
  if (!result.IsOk()) return Logged(result);
  result.m_nPoints = nCount;
  return result;
}

SpectrumFileResult CSpectrumStore::WriteTextFile(const std::wstring& path, std::wstring_view text) const {
  return Logged(WriteFileBytes(path, ReportFileBytes(text)));
}

SpectrumFileResult CSpectrumStore::WriteFileBytes(const std::wstring& path, std::string_view bytes) const {
  SpectrumFileResult result;
  result.m_strPath = path;
  const std::filesystem::path file = platform::PathFromWide(path);
  if (m_onMissingFolder) {
    const std::filesystem::path folder = file.parent_path();
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) m_onMissingFolder(folder);
  }
  if (!platform::WriteFileAtomically(file, bytes, &result.m_cause)) result.m_status = SpectrumFileStatus::CannotWrite;
  return result;
}

SpectrumFileResult CSpectrumStore::LoadSpectrumFile(const std::wstring& path, SpectrumDataType type,
                                                    std::optional<std::string_view> fileBytes) {
  const FilePoints points = ReadFilePoints(path, fileBytes, m_nHeaderMode != 0, m_astrTypeName, type,
                                           static_cast<size_t>(MAX_SPECTRUM_POINTS));
  SpectrumFileResult result = ResultOf(points, path);
  if (result.IsOk() && result.m_nPoints == 0) result.m_status = SpectrumFileStatus::NoPoints;
  if (!result.IsOk()) return Logged(result);

  const double* pX = points.m_x.data();
  const double* pY = points.m_y.data();
  const int n = result.m_nPoints;
  const std::wstring& typeName = m_astrTypeName[static_cast<size_t>(type)];
  if (type == SpectrumDataType::StandardLamp || type == SpectrumDataType::WhiteBoard ||
      type == SpectrumDataType::CalibrationResult) {
    result.m_strRefusal = RowsNotNumbersRefusal(points, type, typeName, path);
    if (!result.m_strRefusal.empty()) {
      result.m_status = SpectrumFileStatus::TableRefused;
      return Logged(result);
    }
  }
  bool taken = false;
  switch (type) {
    case SpectrumDataType::Spectrum:
    case SpectrumDataType::Transmissivity:
    case SpectrumDataType::Absorbance:
    case SpectrumDataType::Reflectivity:
    case SpectrumDataType::AbsIrradiance:
    case SpectrumDataType::RelIrradiance:
    case SpectrumDataType::Raman:
      // Points that all stand at one wavelength make no curve over the wavelengths.
      if (AreWavelengthsAllEqual(points.m_x)) {
        result.m_status = SpectrumFileStatus::EqualWavelengths;
        return Logged(result);
      }
      // A path already loaded keeps its entry; the load still counts as done.
      if (IsLoaded(path)) {
        // Nothing new is taken from a file already listed, so its cut is not worth a message.
        result.m_bTruncated = false;
        taken = true;
      } else {
        taken = AddLoadedSpectrum(type, path, pX, pY, n);
      }
      break;
    case SpectrumDataType::StandardLamp:
    case SpectrumDataType::WhiteBoard: {
      // A refused table is named with its reason (the row, the order, the range).
      const TableProblem problem = LoadTable(type, pX, pY, n);
      result.m_strRefusal = TableProblemMessage(problem, typeName, path);
      // The lamp is also listed among the loaded absolute-irradiance spectra, under its path.
      taken = !problem && (type != SpectrumDataType::StandardLamp || IsLoaded(path) ||
                           AddLoadedSpectrum(SpectrumDataType::AbsIrradiance, path, pX, pY, n));
      if (!problem && type == SpectrumDataType::StandardLamp) m_strStandardLampFile = path;
      break;
    }
    case SpectrumDataType::CalibrationResult:
      taken = SetCalibrationResult(pX, pY, n);
      break;
    default:
      result.m_status = SpectrumFileStatus::NotLoadable;
      return result;
  }
  if (!taken) result.m_status = SpectrumFileStatus::TableRefused;
  return Logged(result);
}

SpectrumFileResult CSpectrumStore::ReadSpectrumFile(const std::wstring& path, SpectrumSlot& slot,
                                                    std::optional<std::string_view> fileBytes) const {
  FilePoints points = ReadFilePoints(path, fileBytes, m_nHeaderMode != 0, m_astrTypeName, std::nullopt,
                                     static_cast<size_t>(MAX_SPECTRUM_POINTS));
  SpectrumFileResult result = ResultOf(points, path);
  if (!result.IsOk()) return Logged(result);
  if (!slot.AllocateFixedArrays()) {
    result.m_status = SpectrumFileStatus::TableRefused;
    return result;
  }
  std::copy(points.m_x.begin(), points.m_x.end(), slot.m_pX.begin());
  std::copy(points.m_y.begin(), points.m_y.end(), slot.m_pY.begin());
  slot.m_strName = path;
  slot.m_nCount = result.m_nPoints;
  if (points.m_namedType) slot.m_nType = *points.m_namedType;
  if (result.m_nPoints == 0) result.m_status = SpectrumFileStatus::NoPoints;
  return Logged(result);
}

SpectrumFileResult CSpectrumStore::LoadSpectrumList(const std::wstring& path, SpectrumDataType type,
                                                    std::optional<std::string_view> fileBytes) {
  FilePoints points = ReadFilePoints(path, fileBytes, m_nHeaderMode != 0, m_astrTypeName, type,
                                     static_cast<size_t>(MAX_SPECTRUM_LIST_POINTS));
  SpectrumFileResult result = ResultOf(points, path);
  if (result.IsOk() && result.m_nPoints == 0) result.m_status = SpectrumFileStatus::NoPoints;
  if (!result.IsOk()) return Logged(result);

  for (SpectrumListRecord& record : m_vecSpectrumLists) {
    if (record.m_strName != path) continue;
    // Read before: shown again with its first points.
    record.m_bValid = true;
    NoteChanged(StoreSlot::Loaded);
    result.m_bTruncated = false;
    return result;
  }
  try {
    SpectrumListRecord record;
    record.m_strName = path;
    record.m_nType = type;
    record.m_lstX = std::move(points.m_x);
    record.m_lstY = std::move(points.m_y);
    record.m_nCount = result.m_nPoints;
    record.m_bValid = true;
    m_vecSpectrumLists.push_back(std::move(record));
    NoteChanged(StoreSlot::Loaded);
  } catch (const std::bad_alloc&) {
    result.m_status = SpectrumFileStatus::TableRefused;
  }
  return Logged(result);
}
