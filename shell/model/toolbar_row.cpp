/*
 * Computes the new places of both toolbars as a changed copy of the current ones, never altering
 * the input. The result keeps the measure toolbar ahead of the view-control toolbar whenever both
 * are visible.
 */
#include "shell/model/toolbar_row.h"

namespace {

void DockAtLeftEdge(ToolbarPlace& place) {
  place.docked = true;
  place.position = 0;
}

}  // namespace

ToolbarRow ToggleMeasureToolbar(const ToolbarRow& current) {
  ToolbarRow next = current;
  if (current.measure.visible) {
    next.measure.visible = false;
    // The view-control toolbar moves to position 0 so that no gap stays where the measure toolbar
    // was.
    if (next.view.visible) DockAtLeftEdge(next.view);
    return next;
  }
  next.measure.visible = true;
  if (next.view.visible) {
    DockAtLeftEdge(next.view);
    DockAtLeftEdge(next.measure);
    // The measure toolbar joins the view-control toolbar's row at position 0, and the view-control
    // toolbar shifts to position 1 behind it.
    next.measure.row = next.view.row;
    next.view.position = 1;
  } else {
    DockAtLeftEdge(next.measure);
  }
  return next;
}

ToolbarRow ToggleViewToolbar(const ToolbarRow& current) {
  ToolbarRow next = current;
  if (current.view.visible) {
    next.view.visible = false;
    return next;
  }
  next.view.visible = true;
  next.view.docked = true;
  if (next.measure.visible) {
    // Placed directly after the measure toolbar in its row, with `docked` set even if it had been
    // floating.
    next.view.row = next.measure.row;
    next.view.position = next.measure.position + 1;
  } else {
    next.view.position = 0;
  }
  return next;
}
