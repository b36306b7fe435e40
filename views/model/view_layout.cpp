/*
 * Turns a view's client size into rectangles: the strip comes off the bottom, the list off the
 * right, and the edit and spin sit in the strip after the unit name.
 */
#include "views/model/view_layout.h"

#include <algorithm>

namespace {

constexpr int kListBaseWidthPx = 180;
constexpr int kListWidthPerRecordPx = 120;
constexpr int kListOwnColumns = 3;
constexpr int kEditLeftGapPx = 8;  // beyond the unit name's width
constexpr int kSpinGapPx = 1;
constexpr int kLabelRightGapPx = 2;
constexpr int kLabelLeftGapPx = 4;
constexpr int kLabelTopGapPx = 2;

}  // namespace

// Integer division truncates: a text height of 15 gives 210 / 10 = 21.
int ControlHeightForText(int textHeight) { return textHeight * 14 / 10; }

int DataListWidth(int columns) {
  const int n = std::clamp(columns, kListOwnColumns, kDataListMaxColumns);
  // Columns beyond the own three count in pairs: 4 gives (4 - 3) / 2 = 0, so 180 pixels; 6 gives
  // 1, so 300.
  return kListBaseWidthPx + kListWidthPerRecordPx * ((n - kListOwnColumns) / 2);
}

ViewLayout ComputeViewLayout(const ViewLayoutInput& input) {
  ViewLayout layout;
  const int width = std::max(0, input.clientWidth);
  // The form's extra height enlarges the strip and shrinks the chart, whose height never goes
  // below 0.
  const int stripHeight = std::max(0, input.controlHeight) + input.form.extraHeightPx;
  const int chartHeight = std::max(0, input.clientHeight - stripHeight);

  int chartWidth = width;
  if (input.showList) {
    // A client narrower than the list gives the list all of it and the chart a width of 0.
    const int listWidth = std::min(width, DataListWidth(input.listColumns));
    chartWidth = width - listWidth;
    layout.list = {chartWidth, 0, listWidth, chartHeight};
  }
  layout.chart = {0, 0, chartWidth, chartHeight};

  const int controlTop = chartHeight + input.form.controlGapPx;
  const int controlHeight = std::max(0, input.controlHeight);
  layout.edit = {layout.chart.x + std::max(0, input.unitLabelWidth) + kEditLeftGapPx, controlTop,
                 kCursorEditWidthPx, controlHeight};
  layout.spin = {layout.edit.x + layout.edit.width + kSpinGapPx, controlTop, kCursorSpinWidthPx, controlHeight};
  return layout;
}

ViewRect UnitLabelRect(const ViewRect& edit, int textWidth) {
  const int left = edit.x - std::max(0, textWidth) - kLabelLeftGapPx;
  const int right = edit.x - kLabelRightGapPx;
  const int top = edit.y + kLabelTopGapPx;
  const int bottom = edit.y + edit.height;
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}
