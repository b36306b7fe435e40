/*
 * Drives the refresh of a data list. CollectListRecords picks the records, NextListRefresh
 * throttles the calls and picks the step, RefreshListRows writes the current curve into columns 0
 * to 2, and RefreshListColumns keeps a pair of columns per record after those. The counter
 * advanced by the throttle also tells RefreshListRows which columns to rewrite. The names cache
 * lets RefreshListColumns skip records already written at their position.
 */
#include "views/model/data_list_refresh.h"

#include <algorithm>

#include "platform/base/number_text.h"
#include "platform/base/wformat.h"

namespace {

// The throttle's periods and its wrap.
constexpr int kFewRecordsPeriod = 3;
constexpr int kManyRecordsPeriod = 6;
constexpr std::size_t kFewRecords = 3;
constexpr int kCounterWrap = 100;
// Passes after a reset that still write the row numbers, and the X values.
constexpr int kRowNumberPasses = 10;
constexpr int kXValuePasses = 2;
// The X values are written inside the row-number branch, so this order between the pass counts
// must hold.
static_assert(kXValuePasses <= kRowNumberPasses, "the X values are written only in passes that write the rows");
constexpr int kXDecimals = 3;

bool IsListed(const SpectrumSlot& record, SpectrumDataType type) {
  return record.m_nType == type && record.m_bValid && record.m_nCount > 0;
}

}  // namespace

void CollectListRecords(std::list<SpectrumSlot>& loaded, SpectrumDataType type, std::vector<SpectrumSlot*>& records,
                        const RecordFilter& shows) {
  records.clear();
  for (SpectrumSlot& record : loaded) {
    // The cap keeps the first ten matching records in store order.
    if (records.size() >= kMaxListedRecords) break;
    if (IsListed(record, type) && (!shows || shows(record))) records.push_back(&record);
  }
}

void SortListRecords(std::vector<SpectrumSlot*>& records) {
  // A stable sort keeps records with the same id in their store order.
  std::ranges::stable_sort(records, [](const SpectrumSlot* a, const SpectrumSlot* b) { return a->m_nSerieId < b->m_nSerieId; });
}

ListRefreshStep NextListRefresh(int& counter, std::size_t listedRecords, bool connected) {
  const int period = listedRecords <= kFewRecords ? kFewRecordsPeriod : kManyRecordsPeriod;
  const int c = counter;
  counter = c + 1;
  // The counter advances before this test, so skipped calls count too. With three records the
  // period is 3: calls with counter 0 and 3 refresh, while 1 and 2 return None.
  if (c % period != 0) return ListRefreshStep::None;
  // The wrap is checked only on refreshing calls. With period 3, counter 99 refreshes and leaves
  // 100; 102 is the next refresh and resets the counter to 0.
  if (c + 1 > kCounterWrap) counter = 0;
  if (!connected) {
    // The reset keeps every disconnected call refreshing. It also makes the first connected
    // refresh rewrite the row numbers and X values, since the counter then lies below both pass
    // limits.
    counter = 0;
    return ListRefreshStep::Columns;
  }
  return ListRefreshStep::RowsAndColumns;
}

bool RefreshListRows(CListTable& list, std::span<const double> x, std::span<const double> values, int points,
                     int counter, std::wstring_view valueFormat, const std::wstring& xHeader) {
  // The point count is clamped to both spans, so a short X or value array is never read past its
  // end.
  const int n = std::clamp(points, 0, static_cast<int>(std::min(x.size(), values.size())));
  bool appended = false;
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // Only the first ten passes after a reset write row numbers and append rows; later passes
    // rewrite only the values.
    if (counter < kRowNumberPasses) {
      std::wstring number = std::to_wstring(i + 1);
      if (i < list.GetItemCount()) {
        (void)list.SetItemText(i, 0, std::move(number));
      } else {
        (void)list.AppendItem(number);
        appended = true;
      }
      if (counter < kXValuePasses) (void)list.SetItemText(i, 1, platform::FormatFixed(x[k], kXDecimals));
    }
    (void)list.SetItemText(i, 2, platform::FormatW(valueFormat, values[k]));
  }
  // The X header is rewritten in the same early passes as the X values, so a change of unit
  // reaches both.
  if (counter < kXValuePasses) (void)list.SetColumnHeader(1, xHeader);
  return appended;
}

bool RefreshListColumns(CListTable& list, std::vector<SpectrumSlot*>& records, std::vector<std::wstring>& names,
                        const std::array<std::wstring, 3>& headers, std::wstring_view valueFormat) {
  // names gets a slot for every listable record, so indexing by position or by the owner of a
  // removed pair stays in range.
  if (names.size() < kMaxListedRecords) names.resize(kMaxListedRecords);
  const int wanted = kListCurveColumns + 2 * static_cast<int>(std::min(records.size(), kMaxListedRecords));
  const int before = list.GetColumnCount();
  // The second bound keeps the three curve columns from ever being deleted.
  while (list.GetColumnCount() > wanted && list.GetColumnCount() >= kListCurveColumns + 2) {
    // For example, with 9 columns the last pair (columns 7 and 8) belongs to record (9 - 3) / 2 -
    // 1 = 2.
    const int owner = (list.GetColumnCount() - kListCurveColumns) / 2 - 1;
    (void)list.DeleteColumn(list.GetColumnCount() - 1);
    (void)list.DeleteColumn(list.GetColumnCount() - 1);
    names[static_cast<std::size_t>(owner)].clear();
  }
  while (list.GetColumnCount() < wanted) {
    (void)list.AppendColumn(headers[1], kListRecordColumnWidthPx);
    (void)list.AppendColumn(headers[2], kListRecordColumnWidthPx);
  }

  // After sorting, position k fixes a record's columns at 3 + 2k and 4 + 2k.
  SortListRecords(records);
  const int rows = list.GetItemCount();
  for (std::size_t k = 0; k < records.size() && k < kMaxListedRecords; ++k) {
    const SpectrumSlot& record = *records[k];
    // A record whose name matches the cache at its position is not rewritten, so a refresh with
    // unchanged records writes no cells.
    if (names[k] == record.m_strName) continue;
    const int xColumn = kListCurveColumns + 2 * static_cast<int>(k);
    const int valueColumn = xColumn + 1;
    // Points beyond the list's current rows are dropped; only RefreshListRows appends rows.
    const int points = std::min(record.UsableCount(), rows);
    for (int j = 0; j < points; ++j) {
      const auto i = static_cast<std::size_t>(j);
      (void)list.SetItemText(j, xColumn, platform::FormatFixed(record.m_pX[i], kXDecimals));
      (void)list.SetItemText(j, valueColumn, platform::FormatW(valueFormat, record.m_pY[i]));
      list.Colors().SetCellTextColor(j, xColumn, record.m_crColor);
      list.Colors().SetCellTextColor(j, valueColumn, record.m_crColor);
    }
    names[k] = record.m_strName;
  }
  // Returns true only when pairs were appended or removed, not when cells were rewritten.
  return list.GetColumnCount() != before;
}
