// The standard-curve file (".con") of the concentration wizard: saving and loading curves of
// 1000 and 10000 points, on the disk of the temporary folder (each save ends with its flush to
// disk, as a user's save does).

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <system_error>

#include "wizards/model/concentration_file.h"

namespace {

ConcCurveFile CurveOf(int points) {
  ConcCurveFile file{L"CuSO4", L"mmol/L", L"bench", {}};
  for (int i = 0; i < points; ++i) file.m_points.push_back({0.001 * (i + 1), 0.5 * (i + 1)});
  return file;
}

// A folder of its own under the temporary folder, removed at the end.
class BenchFolder {
 public:
  BenchFolder() : m_path(std::filesystem::temp_directory_path() / ("lumvia_con_bench_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(m_path);
  }
  ~BenchFolder() {
    std::error_code error;
    std::filesystem::remove_all(m_path, error);
  }
  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

// A save into a new file (the earlier one is removed outside the timing).
void BM_ConcCurveFile_Save(benchmark::State& state) {
  const BenchFolder folder;
  const std::filesystem::path path = folder.Path() / "curve.con";
  const ConcCurveFile file = CurveOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(path);
    state.ResumeTiming();
    if (!SaveConcCurveFile(path, file)) state.SkipWithError("the save failed");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ConcCurveFile_Save)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ConcCurveFile_Load(benchmark::State& state) {
  const BenchFolder folder;
  const std::filesystem::path path = folder.Path() / "curve.con";
  if (!SaveConcCurveFile(path, CurveOf(static_cast<int>(state.range(0))))) {
    state.SkipWithError("the save failed");
    return;
  }
  for (auto _ : state) {
    const auto loaded = LoadConcCurveFile(path);
    if (!loaded || loaded->m_points.size() != static_cast<size_t>(state.range(0)))
      state.SkipWithError("the load failed");
    benchmark::DoNotOptimize(loaded);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ConcCurveFile_Load)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
