/*
 * Tests ToggleMeasureToolbar and ToggleViewToolbar, which take a ToolbarRow and return the changed
 * copy. Shown together, the two toolbars share one docked row with the measure toolbar first.
 * Hiding the measure toolbar docks the view toolbar at the left edge. A toolbar shown alone goes
 * to position 0, and hiding the view toolbar leaves the measure toolbar as it was.
 */
#include <gtest/gtest.h>

#include "shell/model/toolbar_row.h"

namespace {

ToolbarRow StartRow() {
  ToolbarRow row;
  // Both toolbars start visible and docked.
  row.measure = {true, true, 0, 0};
  row.view = {true, true, 0, 1};
  return row;
}

// One row, measure first: both visible and docked, the same row, and the measure toolbar at a
// smaller position.
void ExpectOneRowMeasureFirst(const ToolbarRow& row) {
  EXPECT_TRUE(row.measure.visible);
  EXPECT_TRUE(row.view.visible);
  EXPECT_TRUE(row.measure.docked);
  EXPECT_TRUE(row.view.docked);
  EXPECT_EQ(row.measure.row, row.view.row);
  EXPECT_LT(row.measure.position, row.view.position);
}

}  // namespace

TEST(ToolbarRow, HidingBothAndShowingThemInEitherOrderGivesOneRowMeasureFirst) {
  for (const bool measureFirst : {true, false}) {
    SCOPED_TRACE(measureFirst ? "measure shown first" : "view shown first");
    // Toggling each toolbar once from the start hides both.
    ToolbarRow row = ToggleViewToolbar(ToggleMeasureToolbar(StartRow()));
    EXPECT_FALSE(row.measure.visible);
    EXPECT_FALSE(row.view.visible);
    // Both showing orders must reach the same layout, so the result cannot depend on which came
    // back first.
    row = measureFirst ? ToggleViewToolbar(ToggleMeasureToolbar(row)) : ToggleMeasureToolbar(ToggleViewToolbar(row));
    ExpectOneRowMeasureFirst(row);
  }
}

TEST(ToolbarRow, HidingTheMeasureToolbarMovesTheViewToolbarToTheLeftEdge) {
  ToolbarRow start = StartRow();
  start.view.docked = false;  // floating
  const ToolbarRow row = ToggleMeasureToolbar(start);
  EXPECT_FALSE(row.measure.visible);
  EXPECT_TRUE(row.view.docked);
  EXPECT_EQ(row.view.position, 0);
}

TEST(ToolbarRow, ShownMeasureToolbarJoinsTheViewToolbarsRow) {
  ToolbarRow start = StartRow();
  start.measure.visible = false;
  // The view toolbar sits at the left edge of row 2, so the measure toolbar must join row 2 and
  // still come before it.
  start.view.row = 2;
  start.view.position = 0;
  const ToolbarRow row = ToggleMeasureToolbar(start);
  ExpectOneRowMeasureFirst(row);
  EXPECT_EQ(row.measure.row, 2);
}

TEST(ToolbarRow, ShownToolbarAloneGoesToTheLeftEdgeOfItsRow) {
  ToolbarRow start = StartRow();
  // Both toolbars are hidden and the measure toolbar is also undocked, yet it comes back docked at
  // position 0.
  start.measure = {false, false, 1, 3};
  start.view = {false, true, 1, 4};
  const ToolbarRow viewAlone = ToggleViewToolbar(start);
  EXPECT_TRUE(viewAlone.view.visible);
  EXPECT_EQ(viewAlone.view.position, 0);
  EXPECT_FALSE(viewAlone.measure.visible);
  const ToolbarRow measureAlone = ToggleMeasureToolbar(start);
  EXPECT_TRUE(measureAlone.measure.visible);
  EXPECT_TRUE(measureAlone.measure.docked);
  EXPECT_EQ(measureAlone.measure.position, 0);
}

TEST(ToolbarRow, HidingTheViewToolbarMovesNothingElse) {
  ToolbarRow start = StartRow();
  start.measure.position = 3;
  const ToolbarRow row = ToggleViewToolbar(start);
  EXPECT_FALSE(row.view.visible);
  EXPECT_EQ(row.measure.position, 3);
  EXPECT_TRUE(row.measure.visible);
}
