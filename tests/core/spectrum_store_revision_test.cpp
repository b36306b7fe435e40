/*
 * Checks, case by case, that a CSpectrumStore change raises the revision counter of exactly the
 * listed slots by one and leaves every other slot's counter as it was. Each case gets a fresh
 * store and may prepare it. The loop then snapshots every slot's revision, runs the change, which
 * must report true, and compares each revision with its snapshot plus one if the slot is listed.
 * Refused changes are written as negated calls, so true means the store refused, and they list no
 * slot.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "core/spectrum_store.h"
#include "tests/core/level_log_lines.h"

namespace {

// Each setter raises the revisions of exactly the slots it changes; a refused change raises none.
TEST(SpectrumStoreRevision, EverySetterRaisesTheRevisionsOfTheSlotsItChanges) {
  const std::vector<double> x{400, 500, 600, 700};
  const std::vector<double> y{1, 2, 3, 4};
  using Slots = std::vector<StoreSlot>;
  struct Case {
    const char* name;
    // Runs before the snapshot, so revisions it raises are not counted against the case.
    std::function<void(CSpectrumStore&)> prepare;
    std::function<bool(CSpectrumStore&)> change;
    // Order does not matter, since membership is tested with std::find.
    Slots raised;
  } const cases[] = {
      {"background", nullptr, [](CSpectrumStore& s) { return s.SaveBackground(); },
       Slots{StoreSlot::Background, StoreSlot::SaveBuffer}},
      {"reference", nullptr, [](CSpectrumStore& s) { return s.SaveReference(); },
       Slots{StoreSlot::Reference, StoreSlot::SaveBuffer}},
      {"background after a reference", [](CSpectrumStore& s) { ASSERT_TRUE(s.SaveReference()); },
       [](CSpectrumStore& s) { return s.SaveBackground(); },
       Slots{StoreSlot::Background, StoreSlot::SaveBuffer, StoreSlot::NetReference}},
      {"white board", nullptr, [&](CSpectrumStore& s) { return s.LoadWhiteBoard(x.data(), y.data(), 4); },
       Slots{StoreSlot::WhiteBoard}},
      {"standard lamp", nullptr, [&](CSpectrumStore& s) { return s.LoadStandardLamp(x.data(), y.data(), 4); },
       Slots{StoreSlot::StandardLamp}},
      {"calibration result", nullptr, [&](CSpectrumStore& s) { return s.SetCalibrationResult(x.data(), y.data(), 4); },
       Slots{StoreSlot::CalibrationResult}},
      {"save buffer", nullptr, [&](CSpectrumStore& s) { return s.SetSaveData(x.data(), y.data(), 4); },
       Slots{StoreSlot::SaveBuffer}},
      {"loaded spectrum", nullptr,
       [&](CSpectrumStore& s) { return s.AddLoadedSpectrum(SpectrumDataType::Spectrum, L"/a.txt", x.data(), y.data(), 4); },
       Slots{StoreSlot::Loaded}},
      {"refused calibration result", nullptr,
       [&](CSpectrumStore& s) { return !s.SetCalibrationResult(x.data(), y.data(), MAX_SPECTRUM_POINTS + 1); }, Slots{}},
      {"refused white board", nullptr, [&](CSpectrumStore& s) { return !s.LoadWhiteBoard(x.data(), y.data(), 1); },
       Slots{}},
      {"written directly", nullptr,
       [](CSpectrumStore& s) {
         // NoteChanged lets code that writes a slot directly raise that slot's revision, and only
         // that one.
         s.NoteChanged(StoreSlot::Loaded);
         return true;
       },
       Slots{StoreSlot::Loaded}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingLogSink log;
    // A fresh log and store per case keeps one case's raises from shifting the next case's
    // snapshot.
    CSpectrumStore store(log);
    // In "background after a reference" the saved reference is what makes the later background
    // also raise NetReference.
    if (c.prepare) c.prepare(store);
    std::array<std::uint64_t, kStoreSlotCount> before{};
    for (int i = 0; i < kStoreSlotCount; ++i) before[static_cast<size_t>(i)] = store.GetRevision(static_cast<StoreSlot>(i));
    ASSERT_TRUE(c.change(store));
    for (int i = 0; i < kStoreSlotCount; ++i) {
      const auto slot = static_cast<StoreSlot>(i);
      const bool raised = std::find(c.raised.begin(), c.raised.end(), slot) != c.raised.end();
      // The expected value is the snapshot plus exactly one, so a setter that raised a slot twice
      // fails as well.
      EXPECT_EQ(store.GetRevision(slot), before[static_cast<size_t>(i)] + (raised ? 1 : 0)) << "slot " << i;
    }
  }
}

}  // namespace
