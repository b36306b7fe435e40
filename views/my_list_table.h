#pragma once

#include <vector>

#include <wx/grid.h>

#include "views/model/list_table.h"

// The grid table through which CMyLIST shows its contents: it holds the CListTable, and the grid
// asks it for the texts, headers and colours of the cells it paints, so nothing is copied into
// the grid. A cell without colours of its own takes the grid's defaults (black on white). Owned
// by the grid, so the contents live exactly as long as the grid that paints them.
// User-interface thread only.
class CMyListTable final : public wxGridTableBase {
 public:
  CListTable& Table() { return m_table; }
  const CListTable& Table() const { return m_table; }


  int GetNumberRows() override;
  int GetNumberCols() override;
  wxString GetValue(int row, int col) override;
  // The list is read-only: the grid's editors are off and nothing is written back.
  void SetValue(int row, int col, const wxString& value) override;
  bool IsEmptyCell(int row, int col) override;
  wxString GetColLabelValue(int col) override;
  bool CanHaveAttributes() override { return true; }
  wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) override;

  // The check boxes of the rows, shown in one column (none: -1) in place of its text.
  void SetCheckColumn(int column) { m_nCheckColumn = column; }
  int GetCheckColumn() const { return m_nCheckColumn; }
  bool GetCheck(int row) const;
  void SetCheck(int row, bool checked);
  // Keeps the check states in line when a row goes or all go.
  void OnRowDeleted(int row);
  void OnAllRowsDeleted() { m_checks.clear(); }

 private:
  CListTable m_table;
  int m_nCheckColumn = -1;
  std::vector<char> m_checks;  // by row; rows past the end are unchecked
};
