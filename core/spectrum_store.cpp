/*
 * Implements the store's current-spectrum path and its fixed-slot setters. SetSpectrum overwrites,
 * under m_currentMutex, arrays that the constructor allocates once. Readers copy one consistent
 * state out through SnapshotCurrent, then subtract a background and apply the nonlinearity
 * correction to their copy after the lock is released. Saving a background or a reference copies
 * the current spectrum into that slot and into the save buffer, and once both are saved the net
 * reference is recomputed. Each setter raises the changed slot's revision, and loaded spectra are
 * appended as exact-size copies keyed by their path.
 */
#include "core/spectrum_store.h"

#include <algorithm>
#include <new>

#include "platform/base/string_table.h"

namespace {

// The grid the current spectrum shows until a device's grid arrives: x = 0.25 nm * i.
constexpr double kInitialGridStepNm = 0.25;

// A fixed slot's arrays hold MAX_SPECTRUM_POINTS values, so 0 up to that count fits; 0 is
// accepted.
bool IsStorableCount(int nCount) {
  return nCount >= 0 && nCount <= MAX_SPECTRUM_POINTS;
}

}  // namespace

CSpectrumStore::CSpectrumStore(ILogSink& log) : m_log(log) {
  // On success the grid runs from 0 nm upward, e.g. i = 4 gives 1.0 nm and i = 3699 gives 924.75
  // nm; y stays zero from allocation.
  if (m_current.AllocateFixedArrays()) {
    for (int i = 0; i < MAX_SPECTRUM_POINTS; ++i) m_current.m_pX[i] = kInitialGridStepNm * i;
    m_current.m_nCount = MAX_SPECTRUM_POINTS;
  } else {
    // The program goes on without a current spectrum: SetSpectrum refuses and reads give 0
    // points. The shell shows the message (see kAllocateMemoryFailText).
    m_log.WriteRunLog(-1, kAllocateMemoryFailText);
  }
  // Names come from resource strings in the interface language; extensions are copied as given.
  for (int i = 0; i < SPECTRUM_DATA_TYPE_COUNT; ++i) {
    m_astrTypeName[i] = LoadResString(kSpectrumTypeNameIds[i]);
    m_astrTypeExt[i] = kSpectrumTypeExtensions[i];
  }
}

bool CSpectrumStore::HasCurrentArrays() const {
  const std::lock_guard lock(m_currentMutex);
  return m_current.HasArrays();
}

std::uint64_t CSpectrumStore::GetSpectrumCount() const {
  const std::lock_guard lock(m_currentMutex);
  return m_nSpectrumCount;
}

int CSpectrumStore::GetCurrentCount() const {
  const std::lock_guard lock(m_currentMutex);
  return m_current.m_nCount;
}

bool CSpectrumStore::SnapshotCurrent(double* pX, double* pY, int& nCount, std::uint64_t* pSpectrumCount) const {
  const std::lock_guard lock(m_currentMutex);
  // The counter is reported even when there are no arrays, so a caller still gets it alongside 0
  // points.
  if (pSpectrumCount) *pSpectrumCount = m_nSpectrumCount;
  if (!m_current.HasArrays()) {
    nCount = 0;
    return false;
  }
  nCount = m_current.m_nCount;
  // nCount never exceeds MAX_SPECTRUM_POINTS because SetSpectrum refuses larger counts, which is
  // why output buffers of that size suffice.
  if (pX) std::copy_n(m_current.m_pX.data(), nCount, pX);
  if (pY) std::copy_n(m_current.m_pY.data(), nCount, pY);
  return true;
}

std::optional<unsigned> CSpectrumStore::CurrentSettingsNumber() const {
  const std::lock_guard lock(m_currentMutex);
  return m_nCurrentSettings;
}

bool CSpectrumStore::SetSpectrum(const double* pX, const double* pY, int nCount,
                                 std::optional<unsigned> settingsNumber) {
  if (!IsStorableCount(nCount)) return false;
  // The scale is atomic, so it is read before the lock is taken.
  const int scale = m_nIntensityScale.load(std::memory_order_relaxed);
  // The arrays exist from construction, so storing only overwrites them in place.
  const std::lock_guard lock(m_currentMutex);
  // Only a failed construction leaves no arrays; then nothing changes and the counter does not
  // grow.
  if (!m_current.HasArrays()) return false;
  if (pX) std::copy_n(pX, nCount, m_current.m_pX.data());
  if (pY) {
    if (scale != 1) {
      const double factor = static_cast<double>(scale);
      // For example, scale 2 stores a value of 1500 as 3000.
      std::transform(pY, pY + nCount, m_current.m_pY.data(), [factor](double y) { return y * factor; });
    } else {
      std::copy_n(pY, nCount, m_current.m_pY.data());
    }
    // The settings number follows the values only, so a wavelength-only call keeps the number of
    // the values it leaves in place.
    m_nCurrentSettings = settingsNumber;
  }
  // The count and the counter change even when only wavelengths were given.
  m_current.m_nCount = nCount;
  ++m_nSpectrumCount;
  return true;
}

bool CSpectrumStore::GetSpectrum(double* pX, double* pY, int& nCount) const {
  // Values are required here because the correction works on them; wavelengths stay optional.
  if (!pY) {
    nCount = 0;
    return false;
  }
  if (!SnapshotCurrent(pX, pY, nCount)) return false;
  // The correction works on the caller's copy after the lock is released.
  ApplyNonlinearCorrection(pY, nCount);
  return true;
}

bool CSpectrumStore::GetDarkCorrectedSpectrum(double* pX, double* pY, int& nCount) const {
  return DarkCorrectedAgainst(HeldBackground(), pX, pY, nCount);
}

bool CSpectrumStore::GetDarkCorrectedSpectrum(const SpectrumSlot& background, double* pX, double* pY,
                                              int& nCount) const {
  return DarkCorrectedAgainst(&background, pX, pY, nCount);
}

bool CSpectrumStore::DarkCorrectedAgainst(const SpectrumSlot* dark, double* pX, double* pY, int& nCount) const {
  if (!pY) {
    nCount = 0;
    return false;
  }
  if (!SnapshotCurrent(pX, pY, nCount)) return false;
  // A null background (none saved, or a view without one) leaves the values as read before the
  // correction.
  if (dark) {
    // Only over the points the background holds: a shorter background leaves the rest as read.
    const int n = std::min(nCount, dark->UsableCount());
    const double* pDark = dark->m_pY.data();
    for (int i = 0; i < n; ++i) pY[i] -= pDark[i];
  }
  // Run after the subtraction, so the threshold tests dark-corrected values.
  ApplyNonlinearCorrection(pY, nCount);
  return true;
}

void CSpectrumStore::ApplyNonlinearCorrection(double* pY, int n) const {
  // Both the flag and all six coefficients from SetNonlinearCoefficients are needed; otherwise
  // values pass unchanged.
  if (!m_bNonlinearCorrection || m_nNonlinearCount != NONLINEAR_COEFFICIENTS) return;
  const auto& c = m_adNonlinear;
  for (int i = 0; i < n; ++i) {
    const double y = pY[i];
    // This is c0 + c1·y + … + c5·y^5 in Horner form, added to y. A value of 39999 is untouched;
    // 50000 becomes 50000 plus the polynomial at 50000.
    if (y >= NONLINEAR_THRESHOLD) pY[i] = y + (c[0] + y * (c[1] + y * (c[2] + y * (c[3] + y * (c[4] + y * c[5])))));
  }
}

void CSpectrumStore::CopyCurrentInto(SpectrumSlot& slot) const {
  const std::lock_guard lock(m_currentMutex);
  // Without arrays n is 0, so nothing is copied and the slot's count becomes 0; the slot's arrays
  // must already be allocated.
  const int n = m_current.HasArrays() ? m_current.m_nCount : 0;
  std::copy_n(m_current.m_pX.data(), n, slot.m_pX.data());
  std::copy_n(m_current.m_pY.data(), n, slot.m_pY.data());
  slot.m_nCount = n;
}

bool CSpectrumStore::SaveBackground() {
  if (!HasCurrentArrays()) return false;
  // Both allocations happen before any copy, so a failure returns false without copying points.
  if (!m_background.AllocateFixedArrays() || !m_saveBuffer.AllocateFixedArrays()) return false;
  CopyCurrentInto(m_background);
  // Both copies come from the same snapshot, so the save buffer is exactly the background.
  std::copy_n(m_background.m_pX.data(), m_background.m_nCount, m_saveBuffer.m_pX.data());
  std::copy_n(m_background.m_pY.data(), m_background.m_nCount, m_saveBuffer.m_pY.data());
  m_saveBuffer.m_nCount = m_background.m_nCount;
  m_bBackgroundSaved = true;
  NoteChanged(StoreSlot::Background);
  NoteChanged(StoreSlot::SaveBuffer);
  // The net reference is recomputed only once a reference also exists, and its outcome becomes the
  // return value.
  if (m_bReferenceSaved) return ComputeNetReference();
  return true;
}

bool CSpectrumStore::SaveReference() {
  if (!HasCurrentArrays()) return false;
  if (!m_reference.AllocateFixedArrays() || !m_saveBuffer.AllocateFixedArrays()) return false;
  CopyCurrentInto(m_reference);
  std::copy_n(m_reference.m_pX.data(), m_reference.m_nCount, m_saveBuffer.m_pX.data());
  std::copy_n(m_reference.m_pY.data(), m_reference.m_nCount, m_saveBuffer.m_pY.data());
  m_saveBuffer.m_nCount = m_reference.m_nCount;
  m_bReferenceSaved = true;
  NoteChanged(StoreSlot::Reference);
  NoteChanged(StoreSlot::SaveBuffer);
  if (m_bBackgroundSaved) return ComputeNetReference();
  return true;
}

bool CSpectrumStore::ComputeNetReference() {
  // Lacking either spectrum is not a failure: there is simply nothing to compute.
  if (!m_bReferenceSaved || !m_bBackgroundSaved) return true;
  if (!m_netReference.AllocateFixedArrays()) return false;
  // Over the points both spectra hold, so a shorter background never contributes values it
  // does not have.
  const int n = std::min(m_reference.UsableCount(), m_background.UsableCount());
  for (int i = 0; i < n; ++i) {
    m_netReference.m_pX[i] = m_reference.m_pX[i];
    m_netReference.m_pY[i] = m_reference.m_pY[i] - m_background.m_pY[i];
  }
  m_netReference.m_nCount = n;
  m_bNetReference = true;
  NoteChanged(StoreSlot::NetReference);
  return true;
}

bool CSpectrumStore::CopyIntoFixedSlot(SpectrumSlot& slot, const double* pX, const double* pY, int nCount) {
  if (!IsStorableCount(nCount)) return false;
  // Null arrays are accepted only with zero points, where copy_n copies nothing.
  if (nCount > 0 && (!pX || !pY)) return false;
  if (!slot.AllocateFixedArrays()) return false;
  std::copy_n(pX, nCount, slot.m_pX.data());
  std::copy_n(pY, nCount, slot.m_pY.data());
  slot.m_nCount = nCount;
  return true;
}

bool CSpectrumStore::SetSaveData(const double* pX, const double* pY, int nCount) {
  if (!CopyIntoFixedSlot(m_saveBuffer, pX, pY, nCount)) return false;
  NoteChanged(StoreSlot::SaveBuffer);
  return true;
}

bool CSpectrumStore::SetCalibrationResult(const double* pX, const double* pY, int nCount) {
  if (!CopyIntoFixedSlot(m_calResult, pX, pY, nCount)) return false;
  NoteChanged(StoreSlot::CalibrationResult);
  return true;
}

void CSpectrumStore::SetNonlinearCoefficients(std::span<const double, NONLINEAR_COEFFICIENTS> coefficients) {
  std::copy(coefficients.begin(), coefficients.end(), m_adNonlinear.begin());
  // Setting the count to 6 is what lets ApplyNonlinearCorrection run.
  m_nNonlinearCount = NONLINEAR_COEFFICIENTS;
}

bool CSpectrumStore::IsLoaded(const std::wstring& name) const {
  return std::any_of(m_vecLoaded.begin(), m_vecLoaded.end(),
                     [&](const SpectrumSlot& loaded) { return loaded.m_strName == name; });
}

bool CSpectrumStore::AddLoadedSpectrum(SpectrumDataType type, const std::wstring& name, const double* pX,
                                       const double* pY, int nCount) {
  // A loaded entry with no points would read as deleted (count 0), so it is not made.
  if (nCount < 1 || nCount > MAX_SPECTRUM_POINTS || !pX || !pY || IsLoaded(name)) return false;
  // The entry is built fully before it is appended, so a failed allocation leaves m_vecLoaded
  // unchanged.
  try {
    SpectrumSlot entry;
    entry.m_strName = name;
    entry.m_nType = type;
    // Unlike fixed slots, a loaded entry holds exactly nCount values.
    entry.m_pX.assign(pX, pX + nCount);
    entry.m_pY.assign(pY, pY + nCount);
    entry.m_nCount = nCount;
    entry.m_bValid = true;
    m_vecLoaded.push_back(std::move(entry));
  } catch (const std::bad_alloc&) {
    return false;
  }
  // The revision is raised only after a successful append.
  NoteChanged(StoreSlot::Loaded);
  return true;
}
