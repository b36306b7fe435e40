/*
 * Answers the grid's queries straight from the CListTable, with one optional column showing check
 * states instead of text. The checks are kept by row in a byte vector that grows only when a row
 * is set and shrinks as rows are deleted.
 */
#include "views/my_list_table.h"

#include "chart/wx/chart_wx_colour.h"
#include "platform/wx/wx_text.h"
#include "views/model/list_table.h"

int CMyListTable::GetNumberRows() { return m_table.GetItemCount(); }

int CMyListTable::GetNumberCols() { return m_table.GetColumnCount(); }

wxString CMyListTable::GetValue(int row, int col) {
  // The bool renderer that GetAttr gives this column draws "1" as ticked and the empty string as
  // unticked.
  if (col == m_nCheckColumn) return GetCheck(row) ? "1" : "";
  return ToWx(m_table.GetItemText(row, col));
}

bool CMyListTable::GetCheck(int row) const {
  return row >= 0 && static_cast<size_t>(row) < m_checks.size() && m_checks[static_cast<size_t>(row)] != 0;
}

void CMyListTable::SetCheck(int row, bool checked) {
  if (row < 0 || row >= m_table.GetItemCount()) return;
  // The vector grows only when needed. Example: setting row 7 with 3 states stored resizes it to
  // 8, leaving rows 3 to 6 unchecked.
  if (static_cast<size_t>(row) >= m_checks.size()) m_checks.resize(static_cast<size_t>(row) + 1, 0);
  m_checks[static_cast<size_t>(row)] = checked ? 1 : 0;
}

void CMyListTable::OnRowDeleted(int row) {
  if (row >= 0 && static_cast<size_t>(row) < m_checks.size()) m_checks.erase(m_checks.begin() + row);
}

void CMyListTable::SetValue(int, int, const wxString&) {}

bool CMyListTable::IsEmptyCell(int row, int col) {
  return col != m_nCheckColumn && m_table.GetItemText(row, col).empty();
}

wxString CMyListTable::GetColLabelValue(int col) { return ToWx(m_table.GetColumnHeader(col)); }

wxGridCellAttr* CMyListTable::GetAttr(int row, int col, wxGridCellAttr::wxAttrKind) {
  const CCellColors& colors = m_table.Colors();
  const bool isCheck = col == m_nCheckColumn;
  // A null result gives the grid its defaults, so a cell needs an attribute only when it is the
  // check column or has colours of its own.
  if (!isCheck && !colors.HasCellColors(row, col)) return nullptr;
  auto* attr = new wxGridCellAttr();
  if (isCheck) {
    attr->SetRenderer(new wxGridCellBoolRenderer());
    attr->SetAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
  }
  if (colors.HasCellColors(row, col)) {
    attr->SetTextColour(ToWxColour(colors.GetCellTextColor(row, col)));
    attr->SetBackgroundColour(ToWxColour(colors.GetCellBkColor(row, col)));
  }
  return attr;
}
