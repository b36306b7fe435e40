#pragma once

#include <filesystem>
#include <span>
#include <string>

class CSpectrumStore;
struct SpectrumSlot;

// What the file-information dialog shows of a spectrum file and how it imports one as the
// background or the reference. Platform-free.

// The header values of a spectrum file, as the profile reader finds them in its HEADER section
// (empty when a value or the whole header is missing).
struct FileInfoHeader {
  std::wstring strDevice;
  std::wstring strIntegrationTime;
  std::wstring strBoxcar;
  std::wstring strAverage;
  std::wstring strDate;

  friend bool operator==(const FileInfoHeader&, const FileInfoHeader&) = default;
};

FileInfoHeader ReadFileInfoHeader(const std::filesystem::path& file);

// What the file becomes.
enum class FileInfoMode : int {
  Background = 0,
  Reference = 1,
};

enum class RecordImport {
  Imported,
  PointsMismatch,  // the record's points are not the detector's pixel count
  UnknownMode,     // neither background nor reference
};

// Copies the record's points into the store's background (mode 0) or reference (mode 1) under
// `path` with data type 0, marks it saved and recomputes the net reference. A record whose point
// count is not `detectorPixels` (0 or less without a device) is refused, as is any other mode;
// the store is then unchanged.
RecordImport ImportSpectrumRecord(CSpectrumStore& store, const SpectrumSlot& record, const std::wstring& path, int mode,
                                  int detectorPixels);

// The value axis of the preview: the values' span widened by a fifth of it on both sides (zero
// height when every value is equal). `values` must not be empty.
struct ValueSpan {
  double lo = 0.0;
  double hi = 0.0;
};
ValueSpan PaddedValueSpan(std::span<const double> values);
