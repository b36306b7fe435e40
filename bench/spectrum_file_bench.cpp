// The spectrum file of a full 3700-point spectrum: its bytes made as the writer makes them, and the
// file read back from disk by the store's reader, plain and with a header. The files are left in
// the temporary folder (lumvia_bench_spectrum_file/) so that bench/spectrum_file_vs_numpy.py can
// time numpy on the very same bytes.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_spectrum.h"
#include "core/file_header.h"
#include "core/spectrum_file.h"
#include "core/spectrum_store.h"
#include "platform/base/path_text.h"

namespace {

struct BenchFile {
  std::vector<double> x;
  std::vector<double> y;
  std::wstring header;
};

const BenchFile& FullSpectrum() {
  static const BenchFile file = [] {
    BenchFile f;
    MakeBenchSpectrum(MAX_SPECTRUM_POINTS, f.x, f.y);
    FileHeaderFields fields;
    fields.m_strTypeName = L"Spectrum file";
    fields.m_strModel = L"SIM-2048";
    fields.m_strSerial = L"SIMU00009999";
    fields.m_xUnitName = L"nm";
    f.header = ComposeFileHeader(fields);
    return f;
  }();
  return file;
}

std::filesystem::path BenchFolder() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lumvia_bench_spectrum_file";
  std::filesystem::create_directories(folder);
  return folder;
}

// Writes the spectrum as the store saves a spectrum (values with one decimal), plain or with its
// header; the path of the file written.
std::wstring WrittenFile(const char* name, bool withHeader) {
  const BenchFile& f = FullSpectrum();
  CNullLogSink log;
  CSpectrumStore store(log);
  store.m_nHeaderMode = withHeader ? 1 : 0;
  store.m_nSaveDecimals = SaveDecimalsOf(SpectrumDataType::Spectrum);
  const std::wstring path = platform::WideFromPath(BenchFolder() / name);
  if (!store.WriteSpectrumFile(path, f.header, f.x.data(), f.y.data(), MAX_SPECTRUM_POINTS).IsOk()) return {};
  return path;
}

void BM_SpectrumFile_FileBytes(benchmark::State& state) {
  const BenchFile& f = FullSpectrum();
  const bool withHeader = state.range(0) != 0;
  const int decimals = SaveDecimalsOf(SpectrumDataType::Spectrum);
  for (auto _ : state) benchmark::DoNotOptimize(SpectrumFileBytes(f.header, f.x, f.y, decimals, withHeader));
  state.SetItemsProcessed(state.iterations() * MAX_SPECTRUM_POINTS);
}
BENCHMARK(BM_SpectrumFile_FileBytes)->ArgName("header")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SpectrumStore_ReadSpectrumFile(benchmark::State& state) {
  const bool withHeader = state.range(0) != 0;
  const std::wstring path = WrittenFile(withHeader ? "spectrum_3700_header.txt" : "spectrum_3700.txt", withHeader);
  if (path.empty()) {
    state.SkipWithError("the file could not be written");
    return;
  }
  CNullLogSink log;
  CSpectrumStore store(log);
  store.m_nHeaderMode = withHeader ? 1 : 0;
  SpectrumSlot slot;
  for (auto _ : state) {
    const SpectrumFileResult result = store.ReadSpectrumFile(path, slot);
    if (result.m_nPoints != MAX_SPECTRUM_POINTS) {
      state.SkipWithError("the file did not read back whole");
      return;
    }
    benchmark::DoNotOptimize(slot.m_pY.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * MAX_SPECTRUM_POINTS);
}
BENCHMARK(BM_SpectrumStore_ReadSpectrumFile)->ArgName("header")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
