/*
 * Stores the table column by column: each Column holds its header, width and one cell string per
 * row, while m_nRows counts rows on its own, so a table without columns can still hold rows.
 * Appending or deleting a row changes every column's cell vector in step, which keeps each vector
 * m_nRows long. Every cell access goes through IsCell, and reads outside the table return a
 * reference to one shared empty string.
 */
#include "views/model/list_table.h"

#include <utility>

namespace {

// A single empty string lets the getters return a reference for any index outside the table.
const std::wstring kEmpty;

}  // namespace

int CListTable::AppendColumn(const std::wstring& header, int widthPx) {
  Column column;
  column.header = header;
  column.widthPx = widthPx;
  // The new column gets one empty cell for each existing row, so its cell count matches m_nRows
  // like the other columns.
  column.cells.resize(m_nRows);
  m_vecColumns.push_back(std::move(column));
  return GetColumnCount() - 1;
}

// The remaining columns move down one index.
bool CListTable::DeleteColumn(int column) {
  if (column < 0 || column >= GetColumnCount()) return false;
  m_vecColumns.erase(m_vecColumns.begin() + column);
  return true;
}

bool CListTable::SetColumnHeader(int column, const std::wstring& header) {
  if (column < 0 || column >= GetColumnCount()) return false;
  m_vecColumns[static_cast<std::size_t>(column)].header = header;
  return true;
}

const std::wstring& CListTable::GetColumnHeader(int column) const {
  if (column < 0 || column >= GetColumnCount()) return kEmpty;
  return m_vecColumns[static_cast<std::size_t>(column)].header;
}

int CListTable::GetColumnWidth(int column) const {
  if (column < 0 || column >= GetColumnCount()) return 0;
  return m_vecColumns[static_cast<std::size_t>(column)].widthPx;
}

int CListTable::AppendItem(const std::wstring& text) {
  // Every column grows before the count changes, so IsCell accepts the new row in SetItemText;
  // with no columns the row still counts and the text is dropped.
  for (Column& column : m_vecColumns) column.cells.emplace_back();
  ++m_nRows;
  const int row = GetItemCount() - 1;
  (void)SetItemText(row, 0, text);
  return row;
}

bool CListTable::DeleteItem(int row) {
  if (row < 0 || row >= GetItemCount()) return false;
  // Erasing the same index in every column keeps rows aligned; the rows after it move up one
  // index.
  for (Column& column : m_vecColumns) column.cells.erase(column.cells.begin() + row);
  --m_nRows;
  return true;
}

void CListTable::DeleteAllItems() {
  // Columns, headers and widths stay; only the cells go.
  for (Column& column : m_vecColumns) column.cells.clear();
  m_nRows = 0;
}

bool CListTable::IsCell(int row, int column) const {
  return row >= 0 && row < GetItemCount() && column >= 0 && column < GetColumnCount();
}

bool CListTable::SetItemText(int row, int column, const std::wstring& text) {
  if (!IsCell(row, column)) return false;
  m_vecColumns[static_cast<std::size_t>(column)].cells[static_cast<std::size_t>(row)] = text;
  return true;
}

bool CListTable::SetItemText(int row, int column, std::wstring&& text) {
  if (!IsCell(row, column)) return false;
  m_vecColumns[static_cast<std::size_t>(column)].cells[static_cast<std::size_t>(row)] = std::move(text);
  return true;
}

const std::wstring& CListTable::GetItemText(int row, int column) const {
  if (!IsCell(row, column)) return kEmpty;
  return m_vecColumns[static_cast<std::size_t>(column)].cells[static_cast<std::size_t>(row)];
}
