// Resampling of standard-lamp and white-board tables onto the current wavelength grid.

#include "core/spectrum_store.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <span>
#include <vector>

#include "core/calibration_checks.h"
#include "core/cubic_spline.h"

bool CSpectrumStore::LoadStandardLamp(const double* pX, const double* pY, int n) {
  if (LoadTable(SpectrumDataType::StandardLamp, pX, pY, n)) return false;
  // A table given as points comes from no file.
  m_strStandardLampFile.clear();
  return true;
}

bool CSpectrumStore::LoadWhiteBoard(const double* pX, const double* pY, int n) {
  return !LoadTable(SpectrumDataType::WhiteBoard, pX, pY, n);
}

TableProblem CSpectrumStore::LoadTable(SpectrumDataType type, const double* pX, const double* pY, int n) {
  const bool lamp = type == SpectrumDataType::StandardLamp;
  const TableProblem problem = ResampleInto(lamp ? m_standardLamp : m_whiteBoard,
                                            lamp ? m_standardLampTable : m_whiteBoardTable, pX, pY, n, lamp);
  if (!problem) NoteChanged(lamp ? StoreSlot::StandardLamp : StoreSlot::WhiteBoard);
  return problem;
}

TableSpan CSpectrumStore::CurrentRange() const {
  const std::lock_guard lock(m_currentMutex);
  const int n = m_current.UsableCount();
  if (n == 0) return {};
  const double first = m_current.m_pX.front();
  const double last = m_current.m_pX[static_cast<size_t>(n) - 1];
  return TableSpan{std::min(first, last), std::max(first, last)};
}

TableProblem CSpectrumStore::ResampleInto(SpectrumSlot& slot, TableSpan& table, const double* pX, const double* pY,
                                          int n, bool positive) {
  TableProblem problem;
  if (!pX || !pY) n = 0;
  const std::span<const double> x(pX, static_cast<size_t>(std::max(n, 0)));
  const std::span<const double> y(pY, static_cast<size_t>(std::max(n, 0)));
  problem = TableProblemOf(x, y, positive, CurrentRange());
  if (problem) return problem;
  problem.m_kind = TableProblem::Kind::NoMemory;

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
    return problem;
  }
  if (!CubicSpline::Fit(x, y, 0.0, 0.0, secondDerivatives)) return problem;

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
      !std::all_of(values.get(), values.get() + count, finite)) {
    // Named by its largest value, which is what overflows.
    const auto largest =
        std::max_element(y.begin(), y.end(), [](double a, double b) { return std::fabs(a) < std::fabs(b); });
    const auto row = static_cast<size_t>(largest - y.begin());
    problem.m_kind = TableProblem::Kind::OutOfRange;
    problem.m_nRow = static_cast<int>(row) + 1;
    problem.m_dWave = x[row];
    problem.m_dValue = y[row];
    return problem;
  }
  if (!slot.AllocateFixedArrays()) return problem;
  std::copy(grid.get(), grid.get() + count, slot.m_pX.begin());
  std::copy(values.get(), values.get() + count, slot.m_pY.begin());
  slot.m_nCount = count;
  table = TableSpan{x.front(), x.back()};
  return TableProblem{};
}
