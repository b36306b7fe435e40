#include "views/my_list_table.h"

#include "chart/wx/chart_wx_colour.h"
#include "platform/wx/wx_text.h"
#include "views/model/list_table.h"

int CMyListTable::GetNumberRows() { return m_table.GetItemCount(); }

int CMyListTable::GetNumberCols() { return m_table.GetColumnCount(); }

wxString CMyListTable::GetValue(int row, int col) { return ToWx(m_table.GetItemText(row, col)); }

void CMyListTable::SetValue(int, int, const wxString&) {}

bool CMyListTable::IsEmptyCell(int row, int col) { return m_table.GetItemText(row, col).empty(); }

wxString CMyListTable::GetColLabelValue(int col) { return ToWx(m_table.GetColumnHeader(col)); }

wxGridCellAttr* CMyListTable::GetAttr(int row, int col, wxGridCellAttr::wxAttrKind) {
  const CCellColors& colors = m_table.Colors();
  if (!colors.HasCellColors(row, col)) return nullptr;
  auto* attr = new wxGridCellAttr();
  attr->SetTextColour(ToWxColour(colors.GetCellTextColor(row, col)));
  attr->SetBackgroundColour(ToWxColour(colors.GetCellBkColor(row, col)));
  return attr;
}
