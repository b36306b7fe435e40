#pragma once

#include <wx/grid.h>

class CListTable;

// The grid table through which CMyLIST shows its CListTable: the grid asks it for the texts,
// headers and colours of the cells it paints, and nothing is copied into the grid. A cell without
// colours of its own takes the grid's defaults (black on white). Owned by the grid; the list
// table it reads belongs to the same CMyLIST. User-interface thread only.
class CMyListTable final : public wxGridTableBase {
 public:
  explicit CMyListTable(const CListTable& table) : m_table(table) {}

  int GetNumberRows() override;
  int GetNumberCols() override;
  wxString GetValue(int row, int col) override;
  // The list is read-only: the grid's editors are off and nothing is written back.
  void SetValue(int row, int col, const wxString& value) override;
  bool IsEmptyCell(int row, int col) override;
  wxString GetColLabelValue(int col) override;
  bool CanHaveAttributes() override { return true; }
  wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) override;

 private:
  const CListTable& m_table;
};
