#pragma once

// The common layout of the chart views: the chart over the client area less a strip at the
// bottom that holds the cursor edit and its spin button (with the unit name left of the edit and
// the read-out right of the spin), and the data list at the right edge while it is shown.

// How a view places the strip: how much higher than the controls it is, and how far below the
// chart's lower edge the controls sit.
struct ViewStripForm {
  int extraHeightPx = 0;
  int controlGapPx = 0;
};
// The plain form (absorbance, absolute and relative irradiance).
inline constexpr ViewStripForm kPlainStripForm{0, 0};
// The reflectivity view: plain, with the controls 1 pixel lower.
inline constexpr ViewStripForm kReflectivityStripForm{0, 1};
// The spaced forms: the spectrum view and the transmissivity view.
inline constexpr ViewStripForm kSpectrumStripForm{5, 2};
inline constexpr ViewStripForm kTransmissivityStripForm{5, 1};
// The Raman view.
inline constexpr ViewStripForm kRamanStripForm{3, 1};

inline constexpr int kCursorEditWidthPx = 80;
inline constexpr int kCursorSpinWidthPx = 16;
// The data list counts at most this many columns when it takes its width.
inline constexpr int kDataListMaxColumns = 9;

struct ViewRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  friend bool operator==(const ViewRect&, const ViewRect&) = default;
};

struct ViewLayoutInput {
  int clientWidth = 0;
  int clientHeight = 0;
  int controlHeight = 0;   // height of the edit and the spin
  int unitLabelWidth = 0;  // text width of the current unit's name
  ViewStripForm form = kPlainStripForm;
  bool showList = false;   // the data list is shown (and exists)
  int listColumns = 3;
};

struct ViewLayout {
  ViewRect chart;
  ViewRect list;  // empty while the list is hidden
  ViewRect edit;
  ViewRect spin;
};

// The control height from the text height of the unit name: 1.4 times it, truncated.
int ControlHeightForText(int textHeight);

// The data list's width for its column count: 180 + 120 * ((n - 3) / 2), n at most 9 and at
// least the list's own three columns: 180, 300, 420 or 540 pixels.
int DataListWidth(int columns);

// Places the chart, the list, the edit and the spin. Sizes never fall below 0.
ViewLayout ComputeViewLayout(const ViewLayoutInput& input);

// The rectangle the unit name is drawn in, centred: from the edit's left edge less the text width
// less 4 to the edit's left edge less 2, and from the edit's top + 2 to its bottom.
ViewRect UnitLabelRect(const ViewRect& edit, int textWidth);
