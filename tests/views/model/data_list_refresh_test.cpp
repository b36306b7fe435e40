/*
 * Checks the data list's refresh helpers: collecting the stored spectra to list, ordering them, a
 * call counter that throttles refreshes, writing a curve's base rows, and writing a column pair
 * per listed record. CurveList builds the three base columns the views use. Record fills a visible
 * spectrum of count points at 400 + 0.5·i nm with values 100 + i. The column test relies on the
 * names vector as a cache: a record's pair is rewritten only when the name cached for its position
 * differs.
 */
#include "views/model/data_list_refresh.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace {

SpectrumSlot Record(const std::wstring& name, int serieId, int count = 4, SpectrumDataType type = SpectrumDataType::Spectrum) {
  SpectrumSlot record;
  record.m_strName = name;
  record.m_nType = type;
  for (int i = 0; i < count; ++i) {
    record.m_pX.push_back(400.0 + 0.5 * i);
    record.m_pY.push_back(100.0 + i);
  }
  record.m_nCount = count;
  record.m_bValid = true;
  record.m_nSerieId = serieId;
  record.m_crColor = 0x0000FFu;
  return record;
}

// A list as the views make it: "#", the X values, the values.
CListTable CurveList() {
  CListTable list;
  list.AppendColumn(L"#", 40);
  list.AppendColumn(L"λ ( nm )", 60);
  list.AppendColumn(L"Intensity", 60);
  return list;
}

const std::array<std::wstring, 3> kHeaders = {L"#", L"λ ( nm )", L"Intensity"};

}  // namespace

TEST(DataListRefresh, CollectsShownRecordsOfTheTypeUpToTenInStoreOrder) {
  std::list<SpectrumSlot> loaded;
  for (int i = 0; i < 12; ++i) loaded.push_back(Record(L"r" + std::to_wstring(i), i));
  loaded.front().m_bValid = false;                 // hidden
  std::next(loaded.begin())->m_nCount = 0;         // deleted
  loaded.push_back(Record(L"t", 0, 4, SpectrumDataType::Transmissivity));
  std::vector<SpectrumSlot*> records;
  // Hidden (not valid) and empty (count 0) records are skipped, as is the other data type, leaving
  // exactly r2 to r11 in list order.
  CollectListRecords(loaded, SpectrumDataType::Spectrum, records);
  ASSERT_EQ(records.size(), kMaxListedRecords);
  EXPECT_EQ(records.front()->m_strName, L"r2");
  EXPECT_EQ(records.back()->m_strName, L"r11");
}

TEST(DataListRefresh, RecordsAreOrderedBySerieIdKeepingStoreOrderOnTies) {
  std::list<SpectrumSlot> loaded = {Record(L"a", 5), Record(L"b", -1), Record(L"c", 0), Record(L"d", 5),
                                    Record(L"e", -1)};
  std::vector<SpectrumSlot*> records;
  for (SpectrumSlot& r : loaded) records.push_back(&r);
  // The sort is stable by serie id: the two −1 records keep the order b then e, and a comes before
  // d among the 5s.
  SortListRecords(records);
  std::wstring order;
  for (const SpectrumSlot* r : records) order += r->m_strName;
  EXPECT_EQ(order, L"becad");
}

TEST(DataListRefresh, TheThrottlePassesEveryThirdOrSixthCallAndWraps) {
  struct Case {
    const char* name;
    std::size_t records;
    bool connected;
    std::vector<ListRefreshStep> steps;
  };
  using S = ListRefreshStep;
  // With three records the counter passes every third call, with four every sixth; with no device
  // every call passes but refreshes columns only.
  const Case cases[] = {
      {"three records", 3, true, {S::RowsAndColumns, S::None, S::None, S::RowsAndColumns, S::None}},
      {"four records", 4, true, {S::RowsAndColumns, S::None, S::None, S::None, S::None, S::None, S::RowsAndColumns}},
      {"no device: every call, columns only", 0, false, {S::Columns, S::Columns, S::Columns}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int counter = 0;
    for (const ListRefreshStep expected : c.steps) EXPECT_EQ(NextListRefresh(counter, c.records, c.connected), expected);
  }
  // The first passing call past 100 starts the count again.
  int counter = 99;
  EXPECT_EQ(NextListRefresh(counter, 0, true), ListRefreshStep::RowsAndColumns);
  EXPECT_EQ(counter, 100);
  counter = 102;
  EXPECT_EQ(NextListRefresh(counter, 0, true), ListRefreshStep::RowsAndColumns);
  EXPECT_EQ(counter, 0);
}

TEST(DataListRefresh, RowsGetNumbersAndXOnlyAfterAResetAndValuesAlways) {
  CListTable list = CurveList();
  const std::vector<double> x = {400.0, 400.5, 401.0};
  std::vector<double> y = {1.25, 2.0, 3.0};
  // At pass 1 the rows are added with their numbers, X with three decimals and the new X header,
  // values in the given format, and true is returned.
  EXPECT_TRUE(RefreshListRows(list, x, y, 3, 1, L"%.1f", L"λ ( um )"));
  ASSERT_EQ(list.GetItemCount(), 3);
  EXPECT_EQ(list.GetItemText(2, 0), L"3");
  EXPECT_EQ(list.GetItemText(1, 1), L"400.500");
  EXPECT_EQ(list.GetItemText(0, 2), L"1.2");
  EXPECT_EQ(list.GetColumnHeader(1), L"λ ( um )");

  // Later passes: X stays as it was written, values follow; a shorter curve leaves old rows.
  const std::vector<double> x2 = {9.0, 9.0};
  y = {7.0, 8.0};
  // At pass 4 only the values follow the new curve; X and the header stay, and the third row keeps
  // its old value because the curve is shorter.
  EXPECT_FALSE(RefreshListRows(list, x2, y, 2, 4, L"%.1f", L"Pixel ( # )"));
  EXPECT_EQ(list.GetItemText(0, 1), L"400.000");
  EXPECT_EQ(list.GetItemText(1, 2), L"8.0");
  EXPECT_EQ(list.GetItemText(2, 2), L"3.0");
  EXPECT_EQ(list.GetColumnHeader(1), L"λ ( um )");
  EXPECT_EQ(list.GetItemCount(), 3);
  // From the tenth pass on no row is added.
  const std::vector<double> x4(4, 1.0);
  // At pass 10 four points still add no fourth row.
  EXPECT_FALSE(RefreshListRows(list, x4, x4, 4, 10, L"%.1f", L""));
  EXPECT_EQ(list.GetItemCount(), 3);
}

TEST(DataListRefresh, RecordColumnsComeInPairsWrittenOnceInTheRecordsColour) {
  CListTable list = CurveList();
  for (int i = 0; i < 3; ++i) list.AppendItem(std::to_wstring(i + 1));
  std::list<SpectrumSlot> loaded = {Record(L"late", 7, 5), Record(L"early", 2, 2)};
  std::vector<SpectrumSlot*> records;
  for (SpectrumSlot& r : loaded) records.push_back(&r);
  std::vector<std::wstring> names(10);

  // Each record adds an X and value column pair after the base columns, headed like them, in
  // serie-id order, and its name is cached at its position.
  EXPECT_TRUE(RefreshListColumns(list, records, names, kHeaders, L"%.1f"));
  ASSERT_EQ(list.GetColumnCount(), 7);
  EXPECT_EQ(list.GetColumnHeader(3), L"λ ( nm )");
  EXPECT_EQ(list.GetColumnHeader(4), L"Intensity");
  // "early" has the lower serie id: its columns come first. Only the list's rows are written.
  EXPECT_EQ(names[0], L"early");
  EXPECT_EQ(list.GetItemText(1, 3), L"400.500");
  EXPECT_EQ(list.GetItemText(1, 4), L"101.0");
  EXPECT_EQ(list.GetItemText(2, 3), L"");
  EXPECT_EQ(list.GetItemText(2, 6), L"102.0");
  EXPECT_EQ(list.GetItemCount(), 3);
  // Record cells take the record's colour; base columns keep the default.
  EXPECT_EQ(list.Colors().GetCellTextColor(0, 5), 0x0000FFu);
  EXPECT_EQ(list.Colors().GetCellTextColor(0, 2), CCellColors::kDefaultTextColor);

  // Written once: a later change of the record's values shows only when the name changes.
  loaded.back().m_pY[0] = 555.0;
  // The cached names still match, so nothing is rewritten and false is returned.
  EXPECT_FALSE(RefreshListColumns(list, records, names, kHeaders, L"%.1f"));
  EXPECT_EQ(list.GetItemText(0, 4), L"100.0");

  // One record fewer: its pair goes and its cached name is forgotten.
  records.erase(records.begin());  // "early", first since the sort
  // Removing "early" moves "late" to position 0, so the changed name rewrites its pair, and the
  // freed slot is cleared.
  EXPECT_TRUE(RefreshListColumns(list, records, names, kHeaders, L"%.1f"));
  EXPECT_EQ(list.GetColumnCount(), 5);
  EXPECT_EQ(names[0], L"late");
  EXPECT_EQ(names[1], L"");
  EXPECT_EQ(list.GetItemText(0, 4), L"100.0");
}
