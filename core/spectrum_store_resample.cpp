// Resampling of standard-lamp and white-board tables onto the current wavelength grid.

#include "core/spectrum_store.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <span>
#include <vector>

#include "core/cubic_spline.h"

bool CSpectrumStore::LoadStandardLamp(const double* pX, const double* pY, int n) {
  if (!ResampleInto(m_standardLamp, m_standardLampTable, pX, pY, n)) return false;
  NoteChanged(StoreSlot::StandardLamp);
  return true;
}

bool CSpectrumStore::LoadWhiteBoard(const double* pX, const double* pY, int n) {
  if (!ResampleInto(m_whiteBoard, m_whiteBoardTable, pX, pY, n)) return false;
  NoteChanged(StoreSlot::WhiteBoard);
  return true;
}

bool CSpectrumStore::ResampleInto(SpectrumSlot& slot, TableSpan& table, const double* pX, const double* pY, int n) {
  if (n < 2 || !pX || !pY) return false;
  const std::span<const double> x(pX, static_cast<size_t>(n));
  const std::span<const double> y(pY, static_cast<size_t>(n));
  if (!CubicSpline::IsValidTable(x, y)) return false;

  // Everything that can fail comes before the slot is touched.
  // The grid and the values are written before they are read, so they start uninitialised.
  std::vector<double> secondDerivatives;
  std::unique_ptr<double[]> grid;
  std::unique_ptr<double[]> values;
  try {
    secondDerivatives.resize(x.size());
    grid = std::make_unique_for_overwrite<double[]>(static_cast<size_t>(MAX_SPECTRUM_POINTS));
    values = std::make_unique_for_overwrite<double[]>(static_cast<size_t>(MAX_SPECTRUM_POINTS));
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (!CubicSpline::Fit(x, y, 0.0, 0.0, secondDerivatives)) return false;

  // The slot takes the grid of this moment; a later grid change does not resample it.
  int count = 0;
  if (!SnapshotCurrent(grid.get(), nullptr, count)) count = 0;
  const auto points = static_cast<size_t>(count);
  CubicSpline::EvaluateAll(x, y, secondDerivatives, std::span<const double>(grid.get(), points),
                           std::span<double>(values.get(), points));
  // Finite table values may still give a spline that is not (values near the double range's
  // ends): such a table would make every result built on it infinite or NaN.
  const auto finite = [](double v) { return std::isfinite(v); };
  if (!std::all_of(secondDerivatives.begin(), secondDerivatives.end(), finite) ||
      !std::all_of(values.get(), values.get() + count, finite))
    return false;
  if (!slot.AllocateFixedArrays()) return false;
  std::copy(grid.get(), grid.get() + count, slot.m_pX.begin());
  std::copy(values.get(), values.get() + count, slot.m_pY.begin());
  slot.m_nCount = count;
  table = TableSpan{x.front(), x.back()};
  return true;
}
