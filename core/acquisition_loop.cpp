#include "core/acquisition_loop.h"

#include <algorithm>

#include "core/spectrum_store.h"
#include "platform/base/wformat.h"

namespace {

static_assert(SCAN_BUFFER_VALUES == MAX_SPECTRUM_POINTS, "a read fills at most one spectrum");

constexpr std::wstring_view kUnusableReadLine = L"Scan of %d points not used, a spectrum holds at most %d.";

}  // namespace

CAcquisitionLoop::CAcquisitionLoop(CSpectrometer& spectrometer, CSpectrumStore& store, CRunState& runState,
                                   ILogSink& log)
    : m_spectrometer(spectrometer), m_store(store), m_runState(runState), m_log(log) {}

PassResult CAcquisitionLoop::RunPass() {
  switch (m_runState.Get()) {
    case RunState::Quit:
      return {PassOutcome::Quit, kNoPause};
    case RunState::Pause:
      return {PassOutcome::Paused, kUntilStateChanges};
    case RunState::SingleStep:
      // The step is used up by this pass whatever it reads. A command that replaced it in the
      // meantime wins; the next pass follows that one.
      if (!m_runState.TakeSingleStep()) return {PassOutcome::StateChanged, kNoPause};
      break;
    case RunState::Run:
      break;
  }

  if (m_spectrometer.GetState() == DeviceState::Idle) return {PassOutcome::NoDevice, kNoDevicePause};
  if (!m_spectrometer.CheckPresent()) return {PassOutcome::DeviceAbsent, kNoDevicePause};

  // The numbers first, then the average: a new average is stored before its number is raised.
  const unsigned connection = m_spectrometer.GetConnectionNumber();
  const unsigned settings = m_spectrometer.GetSettingsNumber();
  KeepSumOf(connection, settings);

  const int average = m_spectrometer.GetAverage();
  const int count = m_spectrometer.ReadScan(m_readBuffer);
  if (count == 0) return {PassOutcome::EmptyRead, kNoPause};
  // Connected or closed while the read was pending: whose scan it is cannot be told.
  if (m_spectrometer.GetConnectionNumber() != connection) return {PassOutcome::EmptyRead, kNoPause};
  // Configured while the read was pending: which settings it was taken with cannot be told.
  if (m_spectrometer.GetSettingsNumber() != settings) return {PassOutcome::SettingsChanged, kNoPause};
  if (count > MAX_SPECTRUM_POINTS) {
    if (!m_bUnusableLogged) m_log.WriteRunLog(-1, platform::FormatW(kUnusableReadLine, count, MAX_SPECTRUM_POINTS));
    m_bUnusableLogged = true;
    return {PassOutcome::UnusableRead, kAfterReadPause};
  }
  m_bUnusableLogged = false;

  if (average <= 1) return Deliver(m_readBuffer.data(), count);
  return Average(count, average);
}

void CAcquisitionLoop::KeepSumOf(unsigned connection, unsigned settings) {
  if (connection == m_nSumConnection && settings == m_nSumSettings) return;
  // No average mixes the counts of two devices or of two settings. A sum given up lets the
  // progress start again.
  if (m_nSummed > 0) m_bNewData.store(true);
  ClearSum();
  m_nSumConnection = connection;
  m_nSumSettings = settings;
}

PassResult CAcquisitionLoop::Average(int count, int average) {
  // The sum never holds more than N reads: a new average begins a new sum.
  if (m_nSummed < average) {
    std::transform(m_sum.begin(), m_sum.begin() + count, m_readBuffer.begin(), m_sum.begin(),
                   [](double sum, double value) { return sum + value; });
    ++m_nSummed;
    return {PassOutcome::Summed, kAfterReadPause};
  }
  const double reads = static_cast<double>(m_nSummed);
  std::for_each(m_sum.begin(), m_sum.begin() + count, [reads](double& sum) { sum /= reads; });
  const PassResult result = Deliver(m_sum.data(), count);
  ClearSum();
  return result;
}

PassResult CAcquisitionLoop::Deliver(const double* values, int count) {
  // No wavelengths: the store keeps its grid.
  if (!m_store.SetSpectrum(nullptr, values, count, m_nSumSettings)) return {PassOutcome::StoreRefused, kAfterReadPause};
  m_bNewData.store(true);
  return {PassOutcome::Delivered, kAfterReadPause};
}

void CAcquisitionLoop::ClearSum() {
  m_sum.fill(0.0);
  m_nSummed = 0;
}
