#pragma once

// Where the measure and the view-control toolbars sit when one of them is shown or hidden from
// the View menu. Both dock at the top; a toolbar's place is its row in the top dock and its
// position in that row (0 = the left edge). The rule keeps the visible toolbars in one row with
// the measure toolbar first, whatever order they are hidden and shown in.

struct ToolbarPlace {
  bool visible = true;
  bool docked = true;  // false while the user has it floating
  int row = 0;
  int position = 0;
};

struct ToolbarRow {
  ToolbarPlace measure;
  ToolbarPlace view;
};

// Hides a visible measure toolbar (the view-control toolbar, when visible, is docked again at the
// left edge of its row) or shows a hidden one (docked; left of a visible view-control toolbar in
// its row, otherwise at the left edge of its own row).
ToolbarRow ToggleMeasureToolbar(const ToolbarRow& row);

// Hides a visible view-control toolbar (nothing else moves) or shows a hidden one (docked; right
// of a visible measure toolbar, otherwise at the left edge of its row).
ToolbarRow ToggleViewToolbar(const ToolbarRow& row);
