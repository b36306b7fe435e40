#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "views/model/cell_colors.h"

// The contents of a list in report form, without the window: columns with a header and a width,
// rows of cell texts, and the cells' own colours. The list window (CMyLIST) shows it and asks it
// only for the cells it paints. Rows and columns are added and removed here; a cell outside the
// table reads as empty and refuses text. User-interface thread only.
class CListTable {
 public:
  // columns
  int GetColumnCount() const { return static_cast<int>(m_vecColumns.size()); }
  // Appends a column with empty cells for every row; returns its index.
  int AppendColumn(const std::wstring& header, int widthPx);
  // False for a column that does not exist.
  bool DeleteColumn(int column);
  bool SetColumnHeader(int column, const std::wstring& header);
  const std::wstring& GetColumnHeader(int column) const;
  int GetColumnWidth(int column) const;

  // rows
  int GetItemCount() const { return static_cast<int>(m_nRows); }
  // Appends a row with `text` in column 0 and empty cells elsewhere; returns its index.
  int AppendItem(const std::wstring& text);
  bool DeleteItem(int row);
  void DeleteAllItems();

  // cells
  // False (nothing changes) for a cell outside the table.
  bool SetItemText(int row, int column, const std::wstring& text);
  bool SetItemText(int row, int column, std::wstring&& text);
  // Empty for a cell outside the table.
  const std::wstring& GetItemText(int row, int column) const;

  CCellColors& Colors() { return m_colors; }
  const CCellColors& Colors() const { return m_colors; }

 private:
  struct Column {
    std::wstring header;
    int widthPx = 0;
    std::vector<std::wstring> cells;  // one per row
  };

  bool IsCell(int row, int column) const;

  std::vector<Column> m_vecColumns;
  std::size_t m_nRows = 0;
  CCellColors m_colors;
};
