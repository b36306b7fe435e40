// The simulated device's cost per scan, so that the stand-in never limits the program's own
// measured throughput. The virtual clock removes the exposure itself; what remains is the read
// path: handle lookup, trace, scene snapshot and the generation of 2048 noisy pixels.

#include <benchmark/benchmark.h>

#include <vector>

#include "spectrometer.h"
#include "spectrometer_sim.h"

namespace {

void ReadScans(benchmark::State& state, const char* scene, int boxcar, int deviceId)
{
    SPSimReset();
    SPSimSetRealtime(0);
    SPSimSetNoise(1);
    SPSimSetScene(scene);
    if (deviceId != SP_SIMULATED_DEVICE_ID)
        SPSimAttach(deviceId, "pixels3800");
    const SP_HANDLE h = SPConnect(deviceId);
    SPSetState(h, SP_STATE_CONNECTED);
    if (SPConfig(h, 4000, boxcar, SP_TRIGGER_NORMAL) != 1) {
        state.SkipWithError("SPConfig refused");
        return;
    }
    std::vector<double> buffer(SP_MAX_SCAN_VALUES);
    int pixels = 0;
    for (auto _ : state) {
        pixels = SPReadDoubleCCD(h, buffer.data());
        benchmark::DoNotOptimize(buffer.data());
        // The trace would otherwise hold its maximum from the first few thousand reads on.
        if ((state.iterations() & 0xFFF) == 0)
            SPSimClearTrace();
    }
    state.SetItemsProcessed(state.iterations() * pixels);
    SPClose(h);
    SPSimReset();
}

void BM_Spectrometer_ReadScanWithNoise(benchmark::State& state) { ReadScans(state, "lamp", 1, SP_SIMULATED_DEVICE_ID); }
BENCHMARK(BM_Spectrometer_ReadScanWithNoise);

void BM_Spectrometer_ReadScanWithNoiseBoxcar25(benchmark::State& state)
{
    ReadScans(state, "lamp", 25, SP_SIMULATED_DEVICE_ID);
}
BENCHMARK(BM_Spectrometer_ReadScanWithNoiseBoxcar25);

// Most pixels above the compression threshold: the slowest path per pixel.
void BM_Spectrometer_ReadScanWithNoiseOverexposed(benchmark::State& state)
{
    ReadScans(state, "overexposed", 1, SP_SIMULATED_DEVICE_ID);
}
BENCHMARK(BM_Spectrometer_ReadScanWithNoiseOverexposed);

void BM_Spectrometer_ReadScanWithNoise3800Pixels(benchmark::State& state) { ReadScans(state, "lamp", 1, 1001); }
BENCHMARK(BM_Spectrometer_ReadScanWithNoise3800Pixels);

}  // namespace
