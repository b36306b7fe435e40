// The acquisition pipeline per delivered spectrum: presence check, device read, software average
// and hand-over to the store (one pass of the acquisition loop per read; the thread's 1 ms pacing
// after a used read is a deliberate wait and not part of a pass).
//
// The stand-in library generates its scans itself (2048 pixels), which costs more than the
// program's own work, so the program's overhead is measured against a light fake source too: a
// definition of SPReadDoubleCCD in this program that, while enabled, copies a prepared
// 3700-point scan and answers 3700. Disabled, it forwards to the library's own function, so the
// other benchmarks of this program see the library as it is.

#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <span>
#include <vector>

#include "core/acquisition_loop.h"
#include "core/spectrometer.h"
#include "core/spectrum_store.h"
#include "platform/spectrometer/include/spectrometer.h"
#include "platform/spectrometer/include/spectrometer_sim.h"

namespace {

bool g_fakeSource = false;
std::vector<double> g_fakeScan;

}  // namespace

extern "C" int SPReadDoubleCCD(SP_HANDLE handle, double buffer[SP_MAX_SCAN_VALUES]) {
  using Function = int (*)(SP_HANDLE, double*);
  static const auto library = reinterpret_cast<Function>(dlsym(RTLD_NEXT, "SPReadDoubleCCD"));
  if (!g_fakeSource) return library(handle, buffer);
  std::copy(g_fakeScan.begin(), g_fakeScan.end(), buffer);
  return static_cast<int>(g_fakeScan.size());
}

namespace {

// The shortest exposure the simulated device takes; on the virtual clock no time is waited.
constexpr int kShortestExposureUs = 10;

// The library, the connection, the store and the loop for one benchmark.
class Pipeline {
 public:
  explicit Pipeline(bool fakeSource) {
    SPSimReset();
    SPSimSetRealtime(0);
    SPSimSetNoise(0);
    m_bConnected = m_spectrometer.Connect(SIMULATED_DEVICE_ID) != 0 &&
                   m_spectrometer.Configure(kShortestExposureUs, ToCode(TriggerMode::Normal));
    g_fakeScan.assign(MAX_SPECTRUM_POINTS, 0.0);
    for (size_t i = 0; i < g_fakeScan.size(); ++i) g_fakeScan[i] = 1000.0 + static_cast<double>(i % 977);
    g_fakeSource = fakeSource;
  }
  ~Pipeline() {
    g_fakeSource = false;
    m_spectrometer.Disconnect();
    SPSimReset();
  }

  bool IsReady() const { return m_bConnected; }
  CSpectrometer& Spectrometer() { return m_spectrometer; }
  CAcquisitionLoop& Loop() { return m_loop; }

 private:
  CNullLogSink m_log;
  CSpectrometer m_spectrometer{m_log, [](std::chrono::milliseconds) {}};
  CSpectrumStore m_store{m_log};
  CRunState m_runState;
  CAcquisitionLoop m_loop{m_spectrometer, m_store, m_runState, m_log};
  bool m_bConnected = false;
};

// One iteration = one delivered spectrum: N + 1 passes for an average N above 1, else one.
void RunLoop(benchmark::State& state, bool fakeSource) {
  Pipeline pipeline(fakeSource);
  if (!pipeline.IsReady()) {
    state.SkipWithError("the simulated device could not be connected");
    return;
  }
  const int average = static_cast<int>(state.range(0));
  pipeline.Spectrometer().SetAverage(average);
  const int passes = average > 1 ? average + 1 : 1;
  for (auto _ : state) {
    for (int i = 0; i < passes; ++i) benchmark::DoNotOptimize(pipeline.Loop().RunPass());
    // The library's trace would otherwise hold its maximum after the first few thousand reads.
    if (!fakeSource && (state.iterations() & 0x3FF) == 0) SPSimClearTrace();
  }
  if (!pipeline.Loop().HasNewData()) state.SkipWithError("no spectrum was delivered");
  state.counters["scans"] = benchmark::Counter(static_cast<double>(state.iterations() * passes),
                                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The device read alone, as the loop makes it, for the same number of scans.
void RunReadsOnly(benchmark::State& state, bool fakeSource) {
  Pipeline pipeline(fakeSource);
  if (!pipeline.IsReady()) {
    state.SkipWithError("the simulated device could not be connected");
    return;
  }
  std::vector<double> buffer(SCAN_BUFFER_VALUES);
  const std::span<double, SCAN_BUFFER_VALUES> scan(buffer.data(), SCAN_BUFFER_VALUES);
  for (auto _ : state) {
    benchmark::DoNotOptimize(pipeline.Spectrometer().ReadScan(scan));
    benchmark::ClobberMemory();
    if (!fakeSource && (state.iterations() & 0x3FF) == 0) SPSimClearTrace();
  }
  state.counters["scans"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// 3700 points from the fake source: the program's own cost per delivered spectrum.
void BM_AcquisitionLoop_FakeSource3700(benchmark::State& state) {
  RunLoop(state, true);
}
BENCHMARK(BM_AcquisitionLoop_FakeSource3700)->Arg(1)->Arg(4)->Arg(100);

// The fake source's own copy of 3700 values, to be subtracted per scan.
void BM_AcquisitionLoop_FakeSource3700ReadOnly(benchmark::State& state) {
  RunReadsOnly(state, true);
}
BENCHMARK(BM_AcquisitionLoop_FakeSource3700ReadOnly);

// The stand-in device (2048 pixels, noise off, 10 us exposure on the virtual clock).
void BM_AcquisitionLoop_SimulatedDevice2048(benchmark::State& state) {
  RunLoop(state, false);
}
BENCHMARK(BM_AcquisitionLoop_SimulatedDevice2048)->Arg(1)->Arg(4);

// The stand-in's own read of one scan, to be subtracted per scan.
void BM_AcquisitionLoop_SimulatedDevice2048ReadOnly(benchmark::State& state) {
  RunReadsOnly(state, false);
}
BENCHMARK(BM_AcquisitionLoop_SimulatedDevice2048ReadOnly);

}  // namespace
