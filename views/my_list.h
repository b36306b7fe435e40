#pragma once

#include <string>

#include <wx/grid.h>

#include "chart/chart_color.h"
#include "views/model/list_table.h"
#include "views/my_list_table.h"

// The list of the views' data-list panel, the record manager and the colour view: a read-only
// list in report form with a header row, grid lines, and a text and a background colour per cell
// (black text on white where none is set). Built on a virtual wxGrid, because a wxListCtrl on GTK
// colours whole rows only. The contents live in a CListTable, which the list paints from; code
// that fills many cells changes the table directly between BeginUpdate and EndUpdate, which holds
// the drawing and then brings the grid's rows and columns in line with the table and repaints
// once. Created with its parent, which deletes it. User-interface thread only.
class CMyLIST final : public wxGrid {
 public:
  CMyLIST(wxWindow* parent, wxWindowID id);
  ~CMyLIST() override;

  // columns (left-aligned, `widthPx` wide)
  int AppendColumn(const std::wstring& header, int widthPx);
  bool DeleteColumn(int column);
  int GetColumnCount() const { return GetTable().GetColumnCount(); }
  void SetColumnHeader(int column, const std::wstring& header);
  const std::wstring& GetColumnHeader(int column) const { return GetTable().GetColumnHeader(column); }

  // rows and cells
  int GetItemCount() const { return GetTable().GetItemCount(); }
  int AppendItem(const std::wstring& text);
  bool DeleteItem(int row);
  void DeleteAllItems();
  bool SetItemText(int row, int column, const std::wstring& text);
  const std::wstring& GetItemText(int row, int column) const { return GetTable().GetItemText(row, column); }

  // Check boxes: after EnableCheckBoxes every row shows one in column 0 (in place of its text),
  // and a click on it toggles it.
  void EnableCheckBoxes();
  bool GetCheck(int row) const;
  void SetCheck(int row, bool checked);

  // colours of single cells
  void SetCellBkColor(int row, int column, ChartColor color);
  void SetCellTextColor(int row, int column, ChartColor color);
  // The stored colours of a cell, or black text and a white background.
  ChartColor OnGetCellTextColor(int row, int column) const { return GetTable().Colors().GetCellTextColor(row, column); }
  ChartColor OnGetCellBkColor(int row, int column) const { return GetTable().Colors().GetCellBkColor(row, column); }

  // Bulk changes: the table itself, changed between BeginUpdate and EndUpdate (which may nest).
  CListTable& Table() { return m_pGridTable->Table(); }
  const CListTable& GetTable() const { return m_pGridTable->Table(); }
  void BeginUpdate();
  void EndUpdate();

 private:
  // Tells the grid about rows and columns the table gained or lost at its end, and gives new
  // columns their widths.
  void SyncWithTable();
  void RepaintCell(int row, int column);
  void OnCellLeftClick(wxGridEvent& event);

  CMyListTable* m_pGridTable = nullptr;  // owned by the grid; holds the contents
};
