/*
 * Drives a wxGrid from the CListTable held by its CMyListTable. Each change goes to the table
 * first; the grid is then told, through table messages, which rows or columns it gained or lost,
 * and only the changed cells are repainted. Between BeginUpdate and EndUpdate the batch count is
 * above zero, so RepaintCell, SetColumnHeader and EnableCheckBoxes draw nothing. EndUpdate then
 * brings the counts in line and refreshes once the outermost batch ends. Clicks on check boxes
 * reach OnCellLeftClick, which EnableCheckBoxes binds.
 */
#include "views/my_list.h"

#include "views/my_list_table.h"

namespace {

// The grid keeps no room for row labels; the row number, when there is one, is a column.
constexpr int kNoRowLabels = 0;

}  // namespace

CMyLIST::CMyLIST(wxWindow* parent, wxWindowID id)
    : wxGrid(parent, id, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxBORDER_SIMPLE) {
  m_pGridTable = new CMyListTable();
  // Passing true hands the table to the grid, which deletes it, so this class never deletes
  // m_pGridTable. Clicks select whole rows.
  SetTable(m_pGridTable, true, wxGridSelectRows);
  EnableEditing(false);
  EnableDragRowSize(false);
  EnableDragGridSize(false);
  EnableGridLines(true);
  SetRowLabelSize(kNoRowLabels);
  SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
  SetDefaultCellAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
  SetDefaultCellTextColour(*wxBLACK);
  SetDefaultCellBackgroundColour(*wxWHITE);
  // A read-only list shows no cell cursor.
  SetCellHighlightPenWidth(0);
  SetCellHighlightROPenWidth(0);
}

CMyLIST::~CMyLIST() = default;

void CMyLIST::BeginUpdate() { BeginBatch(); }

void CMyLIST::EndUpdate() {
  SyncWithTable();
  EndBatch();
  // With nested updates, only the call that brings the batch count back to 0 repaints.
  if (GetBatchCount() == 0) ForceRefresh();
}

void CMyLIST::SyncWithTable() {
  const int rows = Table().GetItemCount();
  const int gridRows = GetNumberRows();
  // Only the counts are compared, so gained or lost rows are taken to be at the end. A removal
  // from the middle goes through DeleteItem, which names its row.
  if (rows > gridRows) {
    wxGridTableMessage message(m_pGridTable, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, rows - gridRows);
    ProcessTableMessage(message);
  } else if (rows < gridRows) {
    // Example: with 3 table rows and 5 grid rows, 2 rows are removed starting at row 3.
    wxGridTableMessage message(m_pGridTable, wxGRIDTABLE_NOTIFY_ROWS_DELETED, rows, gridRows - rows);
    ProcessTableMessage(message);
  }
  const int columns = Table().GetColumnCount();
  const int gridColumns = GetNumberCols();
  if (columns > gridColumns) {
    wxGridTableMessage message(m_pGridTable, wxGRIDTABLE_NOTIFY_COLS_APPENDED, columns - gridColumns);
    ProcessTableMessage(message);
    // Only the new columns take their width from the table; the columns the grid already had keep
    // theirs.
    for (int column = gridColumns; column < columns; ++column) SetColSize(column, Table().GetColumnWidth(column));
  } else if (columns < gridColumns) {
    wxGridTableMessage message(m_pGridTable, wxGRIDTABLE_NOTIFY_COLS_DELETED, columns, gridColumns - columns);
    ProcessTableMessage(message);
  }
}

int CMyLIST::AppendColumn(const std::wstring& header, int widthPx) {
  const int column = Table().AppendColumn(header, widthPx);
  SyncWithTable();
  return column;
}

bool CMyLIST::DeleteColumn(int column) {
  if (!Table().DeleteColumn(column)) return false;
  wxGridTableMessage message(m_pGridTable, wxGRIDTABLE_NOTIFY_COLS_DELETED, column, 1);
  ProcessTableMessage(message);
  return true;
}

void CMyLIST::SetColumnHeader(int column, const std::wstring& header) {
  if (!Table().SetColumnHeader(column, header)) return;
  if (GetBatchCount() == 0) GetGridColLabelWindow()->Refresh();
}

int CMyLIST::AppendItem(const std::wstring& text) {
  const int row = Table().AppendItem(text);
  SyncWithTable();
  return row;
}

bool CMyLIST::DeleteItem(int row) {
  if (!Table().DeleteItem(row)) return false;
  // The check state is removed before the grid is told, so the checks of the rows below move up
  // with their rows.
  m_pGridTable->OnRowDeleted(row);
  wxGridTableMessage message(m_pGridTable, wxGRIDTABLE_NOTIFY_ROWS_DELETED, row, 1);
  ProcessTableMessage(message);
  return true;
}

void CMyLIST::DeleteAllItems() {
  Table().DeleteAllItems();
  m_pGridTable->OnAllRowsDeleted();
  SyncWithTable();
}

bool CMyLIST::SetItemText(int row, int column, const std::wstring& text) {
  if (!Table().SetItemText(row, column, text)) return false;
  RepaintCell(row, column);
  return true;
}

void CMyLIST::SetCellBkColor(int row, int column, ChartColor color) {
  Table().Colors().SetCellBkColor(row, column, color);
  RepaintCell(row, column);
}

void CMyLIST::SetCellTextColor(int row, int column, ChartColor color) {
  Table().Colors().SetCellTextColor(row, column, color);
  RepaintCell(row, column);
}

void CMyLIST::EnableCheckBoxes() {
  // Column 0 is already the check column, so the handler is not bound again. A second Bind would
  // run it twice per click and undo each toggle.
  if (m_pGridTable->GetCheckColumn() == 0) return;
  m_pGridTable->SetCheckColumn(0);
  Bind(wxEVT_GRID_CELL_LEFT_CLICK, &CMyLIST::OnCellLeftClick, this);
  if (GetBatchCount() == 0) ForceRefresh();
}

bool CMyLIST::GetCheck(int row) const { return m_pGridTable->GetCheck(row); }

void CMyLIST::SetCheck(int row, bool checked) {
  m_pGridTable->SetCheck(row, checked);
  RepaintCell(row, 0);
}

void CMyLIST::OnCellLeftClick(wxGridEvent& event) {
  if (event.GetCol() == m_pGridTable->GetCheckColumn()) SetCheck(event.GetRow(), !GetCheck(event.GetRow()));
  event.Skip();  // the row is selected as well
}

void CMyLIST::RepaintCell(int row, int column) {
  // Cells the grid does not know yet (rows the table gained before the next sync) are skipped.
  // Inside a batch nothing is drawn, because EndUpdate refreshes everything.
  if (GetBatchCount() != 0 || row >= GetNumberRows() || column >= GetNumberCols()) return;
  RefreshBlock(row, column, row, column);
}
