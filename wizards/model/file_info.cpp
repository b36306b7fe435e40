/*
 * Backs the file-information dialog: it reads five HEADER values of a spectrum file, imports a
 * record into the store's background or reference slot, and pads the preview's value axis. The
 * import checks the point count and the mode before touching the store, so a refusal leaves the
 * store unchanged. After copying, it marks the slot saved, notes the change for that slot and
 * recomputes the net reference.
 */
#include "wizards/model/file_info.h"

#include <algorithm>

#include "core/spectrum_store.h"
#include "platform/base/profile.h"

namespace {

constexpr std::wstring_view kHeaderSection = L"HEADER";
// The keys as the header writer spells them; the reader trims them as the file's own names.
constexpr std::wstring_view kDeviceKey = L"Device ";
constexpr std::wstring_view kIntegrationTimeKey = L"Integrate Time";
constexpr std::wstring_view kAverageKey = L"Average ";
constexpr std::wstring_view kBoxcarKey = L"BoxCar ";
constexpr std::wstring_view kDateKey = L"Date ";
constexpr size_t kValueBufferLength = 128;
constexpr double kSpanMargin = 0.2;

std::wstring HeaderValue(const std::filesystem::path& file, std::wstring_view key) {
  return platform::GetPrivateProfileString(kHeaderSection, key, L"", kValueBufferLength, file);
}

}  // namespace

FileInfoHeader ReadFileInfoHeader(const std::filesystem::path& file) {
  FileInfoHeader header;
  header.strDevice = HeaderValue(file, kDeviceKey);
  header.strIntegrationTime = HeaderValue(file, kIntegrationTimeKey);
  header.strAverage = HeaderValue(file, kAverageKey);
  header.strBoxcar = HeaderValue(file, kBoxcarKey);
  header.strDate = HeaderValue(file, kDateKey);
  return header;
}

RecordImport ImportSpectrumRecord(CSpectrumStore& store, const SpectrumSlot& record, const std::wstring& path, int mode,
                                  int detectorPixels) {
  const int count = record.UsableCount();
  // A count of 0 or less is refused even when detectorPixels is also 0, as it is without a device.
  if (count != detectorPixels || count <= 0) return RecordImport::PointsMismatch;
  SpectrumSlot* slot = nullptr;
  bool* saved = nullptr;
  StoreSlot revision = StoreSlot::Background;
  switch (static_cast<FileInfoMode>(mode)) {
    case FileInfoMode::Background:
      slot = &store.m_background;
      saved = &store.m_bBackgroundSaved;
      break;
    case FileInfoMode::Reference:
      slot = &store.m_reference;
      saved = &store.m_bReferenceSaved;
      revision = StoreSlot::Reference;
      break;
    default:
      return RecordImport::UnknownMode;
  }
  if (!slot->AllocateFixedArrays()) return RecordImport::PointsMismatch;
  // Copies at most MAX_SPECTRUM_POINTS points, and m_nCount records the number actually copied
  // rather than the record's count.
  const int points = std::min(count, MAX_SPECTRUM_POINTS);
  std::copy_n(record.m_pX.begin(), points, slot->m_pX.begin());
  std::copy_n(record.m_pY.begin(), points, slot->m_pY.begin());
  slot->m_nCount = points;
  slot->m_strName = path;
  slot->m_nType = SpectrumDataType::Spectrum;
  *saved = true;
  store.NoteChanged(revision);
  // Needs both spectra; with only one saved there is no net reference yet.
  (void)store.ComputeNetReference();
  return RecordImport::Imported;
}

ValueSpan PaddedValueSpan(std::span<const double> values) {
  const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
  const double range = *hi - *lo;
  // E.g. values 10 to 60: range 50, so the span is 0 to 70.
  return {*lo - kSpanMargin * range, *hi + kSpanMargin * range};
}
