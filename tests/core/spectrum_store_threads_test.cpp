// The hand-over between the acquisition thread and the readers. Run it under ThreadSanitizer
// (-DLUMVIA_TSAN=ON) to check the locking; in every build it checks that each read is one whole
// spectrum.

#include "core/spectrum_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

constexpr int kSpectra = 4000;
constexpr int kReaders = 3;
constexpr long kMinReadsPerReader = 200;

// Spectrum k (the k-th stored) has every value equal to k and a count that depends on k, so a
// reader can tell a torn read: mixed values, or a count that belongs to another spectrum.
int CountOf(std::uint64_t k) {
  return 1000 + static_cast<int>(k % 2701);
}

}  // namespace

TEST(SpectrumStoreThreads, ReadersAlwaysSeeOneWholeSpectrum) {
  CNullLogSink log;
  CSpectrumStore store(log);
  // The background is saved before the threads start: it belongs to the reading side.
  const std::vector<double> dark(MAX_SPECTRUM_POINTS, 0.0);
  ASSERT_TRUE(store.SetSpectrum(nullptr, dark.data(), MAX_SPECTRUM_POINTS));
  ASSERT_TRUE(store.SaveBackground());
  const std::uint64_t first = store.GetSpectrumCount() + 1;

  std::atomic<int> readersReady{0};
  std::atomic<bool> writerDone{false};
  std::atomic<int> faults{0};
  std::atomic<long> reads{0};

  std::thread writer([&] {
    std::vector<double> values(MAX_SPECTRUM_POINTS);
    // Start only once every reader runs, so the two sides overlap however the threads are scheduled.
    while (readersReady.load() < kReaders) std::this_thread::yield();
    for (std::uint64_t k = first; k < first + kSpectra; ++k) {
      std::fill(values.begin(), values.end(), static_cast<double>(k));
      if (!store.SetSpectrum(nullptr, values.data(), CountOf(k))) faults.fetch_add(1);
    }
    writerDone = true;
  });

  std::vector<std::thread> readers;
  for (int r = 0; r < kReaders; ++r) {
    readers.emplace_back([&, r] {
      std::vector<double> x(MAX_SPECTRUM_POINTS);
      std::vector<double> y(MAX_SPECTRUM_POINTS);
      std::uint64_t lastSeen = 0;
      readersReady.fetch_add(1);
      for (long own = 0; !writerDone.load() || own < kMinReadsPerReader; ++own) {
        int n = 0;
        std::uint64_t serial = 0;
        bool ok = false;
        switch (r) {
          case 0:
            ok = store.SnapshotCurrent(x.data(), y.data(), n, &serial);
            break;
          case 1:
            store.m_nIntensityScale = 1;  // the device manager sets it at connect, at any time
            ok = store.GetSpectrum(x.data(), y.data(), n);
            break;
          default:
            ok = store.GetDarkCorrectedSpectrum(nullptr, y.data(), n);
            break;
        }
        const std::uint64_t counter = store.GetSpectrumCount();
        if (!ok || counter < lastSeen) faults.fetch_add(1);
        lastSeen = counter;
        reads.fetch_add(1);
        const double k = y[0];
        if (k < static_cast<double>(first)) continue;  // the dark spectrum before the writer began
        const auto spectrum = static_cast<std::uint64_t>(k);
        bool whole = n == CountOf(spectrum) && (r != 0 || serial == spectrum);
        for (int i = 0; whole && i < n; ++i) whole = y[i] == k;
        if (!whole) faults.fetch_add(1);
      }
    });
  }

  writer.join();
  for (auto& t : readers) t.join();
  EXPECT_EQ(faults.load(), 0);
  EXPECT_GE(reads.load(), kReaders * kMinReadsPerReader);
  EXPECT_EQ(store.GetSpectrumCount(), first + kSpectra - 1);
  EXPECT_EQ(store.GetCurrentCount(), CountOf(first + kSpectra - 1));
}
