// An export on disk: the automatic numbered name in a folder that already holds numbered files
// (the number search probes the disk from 999 down), and the full-length spectrum file written
// with its header through the store's writer.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/export_path.h"
#include "core/file_header.h"
#include "core/spectrum_store.h"
#include "platform/base/path_text.h"

namespace {

// Any folder left over under this fixed name is removed first, so each benchmark starts empty.
std::filesystem::path FreshFolder(const char* name) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

void BM_ExportPath_NumberedNameAmongExistingFiles(benchmark::State& state) {
  const std::filesystem::path folder = FreshFolder("lumvia_bench_export_names");
  FileSettings settings;
  settings.m_strTargetDir = platform::WideFromPath(folder);
  settings.m_nFileSuffix = static_cast<int>(FileSuffixMode::FileCount);
  const std::wstring prefix = ExportPathPrefix(settings, L"Spectrum file");
  // Creates numbered files 1 to range(0), each holding "x". Arg(0) leaves the folder empty, and
  // Arg(500) fills numbers 1 to 500 for the name search to probe past.
  for (int n = 1; n <= state.range(0); ++n) std::ofstream(platform::PathFromWide(NumberedFileName(prefix, n))) << "x";
  // The time is taken once, so every iteration builds its path from the same moment.
  const std::tm now = LocalTimeNow();
  // Nothing is written during timing, so every call sees the same files on disk and should give
  // the same name.
  for (auto _ : state) benchmark::DoNotOptimize(BuildExportPath(settings, L"Spectrum file", now, FileExistsOnDisk));
  // The numbered files are removed once the timed loop ends.
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ExportPath_NumberedNameAmongExistingFiles)->Arg(0)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_SpectrumStore_SaveFullSpectrumWithHeader(benchmark::State& state) {
  const std::filesystem::path folder = FreshFolder("lumvia_bench_export_file");
  CNullLogSink log;
  CSpectrumStore store(log);
  std::vector<double> x(MAX_SPECTRUM_POINTS);
  std::vector<double> y(MAX_SPECTRUM_POINTS);
  for (int i = 0; i < MAX_SPECTRUM_POINTS; ++i) {
    x[i] = 0.2 + i * 0.00025;
    y[i] = 1000.0 + (i * 37) % 60000;
  }
  // The 3700 x values run from 0.2 to about 1.125 in steps of 0.00025, to match the header's "um"
  // unit. The y values cycle below 61000 counts.
  if (!store.SetSaveData(x.data(), y.data(), MAX_SPECTRUM_POINTS)) {
    state.SkipWithError("store refused the set-up");
    return;
  }
  store.m_nHeaderMode = 1;
  FileHeaderFields fields;
  fields.m_strTypeName = L"Spectrum file";
  fields.m_xUnitName = L"um";
  const std::wstring header = ComposeFileHeader(fields);
  // Every iteration writes to this one path, so each save replaces the file from the previous one.
  const std::wstring path = platform::WideFromPath(folder / "Spectrum_file_001.txt");
  for (auto _ : state)
    benchmark::DoNotOptimize(store.SaveSpectrumFile(path, header, SpectrumDataType::Spectrum, 6).IsOk());
  // Items are counted as points written: 3700 per save.
  state.SetItemsProcessed(state.iterations() * MAX_SPECTRUM_POINTS);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SpectrumStore_SaveFullSpectrumWithHeader)->Unit(benchmark::kMicrosecond);

}  // namespace
