/*
 * Checks two view models. CCellColors keeps text and background colours per row and column, and a
 * cell without them reads black on white. CListTable is a grid whose appends return the new index,
 * whose reads outside the grid give empty text, and whose writes outside it fail.
 */
#include "views/model/cell_colors.h"

#include <gtest/gtest.h>

#include "views/model/list_table.h"

TEST(CellColors, CellsWithoutColoursAreBlackOnWhiteAndSetColoursAreOverwritten) {
  CCellColors colors;
  EXPECT_EQ(colors.GetCellTextColor(0, 0), 0u);
  EXPECT_EQ(colors.GetCellBkColor(0, 0), 0xFFFFFFu);
  EXPECT_FALSE(colors.HasCellColors(0, 0));

  colors.SetCellBkColor(3, 2, 0x123456u);
  // A second background for the same cell replaces the first.
  colors.SetCellBkColor(3, 2, 0x00FF00u);
  colors.SetCellTextColor(2, 3, 0x0000FFu);
  EXPECT_EQ(colors.GetCellBkColor(3, 2), 0x00FF00u);
  EXPECT_EQ(colors.GetCellTextColor(3, 2), 0u);  // a background alone leaves the text black
  EXPECT_EQ(colors.GetCellTextColor(2, 3), 0x0000FFu);
  EXPECT_EQ(colors.GetCellBkColor(2, 3), 0xFFFFFFu);
  EXPECT_TRUE(colors.HasCellColors(3, 2));
  EXPECT_FALSE(colors.HasCellColors(2, 2));
  // Rows and columns are told apart, also for large and negative numbers.
  colors.SetCellTextColor(-1, 70000, 0x0F0F0Fu);
  // This is the set cell with row and column swapped, so it must read the default black.
  EXPECT_EQ(colors.GetCellTextColor(70000, -1), 0u);
  EXPECT_EQ(colors.GetCellTextColor(-1, 70000), 0x0F0F0Fu);
}

TEST(ListTable, RowsAndColumnsGrowAndShrinkAndCellsOutsideReadEmpty) {
  CListTable list;
  EXPECT_EQ(list.AppendColumn(L"#", 40), 0);
  EXPECT_EQ(list.AppendItem(L"1"), 0);
  // The column is added after a row exists, and that row's new cell reads empty.
  EXPECT_EQ(list.AppendColumn(L"X", 60), 1);
  EXPECT_EQ(list.AppendItem(L"2"), 1);
  EXPECT_TRUE(list.SetItemText(0, 1, L"a"));
  EXPECT_FALSE(list.SetItemText(2, 0, L"x"));
  EXPECT_FALSE(list.SetItemText(0, 2, L"x"));
  EXPECT_EQ(list.GetItemText(0, 1), L"a");
  EXPECT_EQ(list.GetItemText(1, 1), L"");
  EXPECT_EQ(list.GetItemText(-1, 0), L"");
  EXPECT_EQ(list.GetColumnWidth(1), 60);

  // Deleting row 0 moves the later row up, so "2" is now at index 0.
  EXPECT_TRUE(list.DeleteItem(0));
  EXPECT_EQ(list.GetItemText(0, 0), L"2");
  EXPECT_TRUE(list.DeleteColumn(0));
  // Only one column is left, so index 1 is out of range and the delete fails.
  EXPECT_FALSE(list.DeleteColumn(1));
  EXPECT_EQ(list.GetColumnHeader(0), L"X");
  // DeleteAllItems removes the rows only; the remaining column stays.
  list.DeleteAllItems();
  EXPECT_EQ(list.GetItemCount(), 0);
  EXPECT_EQ(list.GetColumnCount(), 1);
}
