#pragma once

#include <array>
#include <cstddef>
#include <list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/spectrum_data_type.h"
#include "core/spectrum_slot.h"
#include "views/model/list_table.h"
#include "views/model/loaded_series.h"

// The refresh of a view's data list, without the window: the current curve in columns 0 to 2
// ("#", the X values in the unit shown, the values) and two columns (X in nm, value) for each
// listed record, in the records' text colour. The list's rows and columns persist between
// refreshes and are only added, overwritten or (columns) removed.

// The data list lists at most this many records.
inline constexpr std::size_t kMaxListedRecords = 10;
// The columns of the current curve; each record adds two.
inline constexpr int kListCurveColumns = 3;
inline constexpr int kListRecordColumnWidthPx = 60;

// The loaded records of `type` that are shown (checked and not deleted, and taken by `shows`), in
// store order, at most kMaxListedRecords.
void CollectListRecords(std::list<SpectrumSlot>& loaded, SpectrumDataType type, std::vector<SpectrumSlot*>& records,
                        const RecordFilter& shows = {});

// Orders the records by serie id, ascending; records of one id (or none yet, -1) keep their
// store order.
void SortListRecords(std::vector<SpectrumSlot*>& records);

// What one refresh call does.
enum class ListRefreshStep { None, Columns, RowsAndColumns };

// The throttle: a refresh runs on every third call (every sixth with more than three records
// listed), counted by `counter`, which wraps after 100. While no device is connected the rows
// are left alone and the counter is reset, so every call refreshes the record columns.
ListRefreshStep NextListRefresh(int& counter, std::size_t listedRecords, bool connected);

// The current curve in the rows (columns 0 to 2). `counter` is the throttle's value after this
// call: below 10 the row numbers are written (missing rows appended), below 2 also the X values
// ("%.3f") and the X column's header `xHeader`; the values (with `valueFormat`) always. Rows
// beyond the curve stay. Returns whether rows were appended.
bool RefreshListRows(CListTable& list, std::span<const double> x, std::span<const double> values, int points,
                     int counter, std::wstring_view valueFormat, const std::wstring& xHeader);

// The record columns: the list gets two columns per record (removing or appending pairs at its
// end; a removed pair forgets its record's name in `names`, appended pairs are titled
// headers[1] and headers[2]), the records are sorted (SortListRecords), and each record whose name
// differs from the one cached at its position in `names` is written into the existing rows, X
// as "%.3f" and values with `valueFormat`, in the record's colour. Returns whether the column
// count changed (the view lays itself out again).
bool RefreshListColumns(CListTable& list, std::vector<SpectrumSlot*>& records, std::vector<std::wstring>& names,
                        const std::array<std::wstring, 3>& headers, std::wstring_view valueFormat);
