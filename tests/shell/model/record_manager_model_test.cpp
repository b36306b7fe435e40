/*
 * Tests record-manager functions over a CSpectrumStore. They list the records of one data type,
 * show or hide a record from its check box, and mark records deleted for removal when the manager
 * closes. The fixture loads four spectra, one path twice, and one concentration list. The revision
 * of the Loaded slot must rise on real changes and stay put when nothing changes.
 */
#include <gtest/gtest.h>

#include "shell/model/record_manager_model.h"
#include "tests/core/level_log_lines.h"

namespace {

// Passing 0 to ListRecordRows selects the Spectrum records, leaving out Transmissivity.
constexpr int kSpectrumType = 0;

class RecordManagerModelTest : public testing::Test {
 protected:
  void SetUp() override {
    AddLoaded(L"/r/a.txt", SpectrumDataType::Spectrum, 0x0000FF, true);
    AddLoaded(L"/r/b.txt", SpectrumDataType::Spectrum, 0x00FF00, false);
    AddLoaded(L"/r/t.txt", SpectrumDataType::Transmissivity, 0xFF0000, true);
    // The repeated path has its own colour, so the tests can tell which of the two entries a call
    // touched.
    AddLoaded(L"/r/a.txt", SpectrumDataType::Spectrum, 0x111111, true);  // the same path twice
    SpectrumListRecord list;
    list.m_strName = L"/r/c.txt";
    list.m_nCount = 5;
    list.m_bValid = true;
    list.m_crColor = 0x808080;
    store.m_vecSpectrumLists.push_back(list);
  }
  void AddLoaded(const wchar_t* name, SpectrumDataType type, std::uint32_t color, bool shown) {
    SpectrumSlot slot;
    slot.m_strName = name;
    slot.m_nType = type;
    slot.m_nCount = 3;
    slot.m_pX = slot.m_pY = {1, 2, 3};
    // m_bValid serves as the shown flag that the row check box reads and sets.
    slot.m_bValid = shown;
    slot.m_crColor = color;
    store.m_vecLoaded.push_back(slot);
  }
  std::uint64_t Revision() const { return store.GetRevision(StoreSlot::Loaded); }

  RecordingLogSink log;
  // The store is built from log, and members start in declaration order, so log must stay declared
  // above store.
  CSpectrumStore store{log};
};

}  // namespace

TEST_F(RecordManagerModelTest, ListsTheRecordsOfOneTypeInStoreOrder) {
  // Both a.txt entries and b.txt are listed, in store order, while t.txt of another type is not.
  const std::vector<RecordRow> rows = ListRecordRows(store, kSpectrumType);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].name, L"/r/a.txt");
  EXPECT_EQ(rows[0].color, 0x0000FFu);
  EXPECT_TRUE(rows[0].shown);
  EXPECT_EQ(rows[1].name, L"/r/b.txt");
  EXPECT_FALSE(rows[1].shown);
  const std::vector<RecordRow> lists = ListRecordRows(store, kConcentrationDataType);
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0].name, L"/r/c.txt");
}

TEST_F(RecordManagerModelTest, ACheckBoxShowsOrHidesTheFirstRecordOfItsName) {
  const std::uint64_t before = Revision();
  // Hiding returns the white cell colour; showing returns the record's own colour, as the b.txt
  // call shows.
  EXPECT_EQ(ApplyRowCheck(store, L"/r/a.txt", false), kRecordCellWhite);
  EXPECT_FALSE(store.m_vecLoaded.front().m_bValid);
  EXPECT_TRUE(store.m_vecLoaded.back().m_bValid);  // only the first of that name
  EXPECT_GT(Revision(), before);
  const std::uint64_t hidden = Revision();
  EXPECT_EQ(ApplyRowCheck(store, L"/r/a.txt", false), kRecordCellWhite);
  EXPECT_EQ(Revision(), hidden);  // no change, no new revision
  EXPECT_EQ(ApplyRowCheck(store, L"/r/b.txt", true), 0x00FF00u);
  // Concentration lists are covered too.
  EXPECT_EQ(ApplyRowCheck(store, L"/r/c.txt", false), kRecordCellWhite);
  EXPECT_FALSE(store.m_vecSpectrumLists.front().m_bValid);
  // A name found in neither the loaded spectra nor the lists gives a result that tests false.
  EXPECT_FALSE(ApplyRowCheck(store, L"/r/none.txt", true));
}

TEST_F(RecordManagerModelTest, DeletedSpectraLeaveTheStoreWhenTheManagerCloses) {
  // Deleting marks the records only: they stay in the store, but both a.txt entries leave the
  // listing, leaving b.txt alone.
  DeleteRecord(store, kSpectrumType, L"/r/a.txt");
  EXPECT_EQ(store.m_vecLoaded.size(), 4u);  // still there while the manager is open
  EXPECT_EQ(ListRecordRows(store, kSpectrumType).size(), 1u);
  DeleteRecord(store, kConcentrationDataType, L"/r/c.txt");
  // t.txt is Transmissivity, so deleting it under the Spectrum type leaves it in place.
  DeleteRecord(store, kSpectrumType, L"/r/t.txt");  // another type's record of that name stays
  const std::uint64_t before = Revision();
  // Removal erases the marked loaded spectra and raises the revision. A deleted list is kept but
  // emptied and hidden.
  RemoveDeletedRecords(store);
  EXPECT_GT(Revision(), before);
  ASSERT_EQ(store.m_vecLoaded.size(), 2u);
  EXPECT_EQ(store.m_vecLoaded.front().m_strName, L"/r/b.txt");
  EXPECT_EQ(store.m_vecLoaded.back().m_strName, L"/r/t.txt");
  // A deleted list stays, emptied and hidden.
  ASSERT_EQ(store.m_vecSpectrumLists.size(), 1u);
  EXPECT_EQ(store.m_vecSpectrumLists.front().m_nCount, 0);
  EXPECT_FALSE(store.m_vecSpectrumLists.front().m_bValid);
}
