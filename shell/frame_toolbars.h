#pragma once

class wxAuiToolBar;
class wxWindow;

// The main frame's two toolbars: the measure toolbar (New Measurement, the two savers, Device
// Manager, then Pause, Single Step and Run) and the view-control toolbar (file commands, then the
// chart commands). Buttons are 42 x 40 pixels around 32 x 30 images; their tooltips and
// status-bar help are the commands' prompts: a button's status text shows in the status bar of
// the parent frame while the pointer is over it. The frame's layout manager docks them.

inline constexpr const char* kMeasureToolBarPane = "MeasureToolBar";
inline constexpr const char* kViewToolBarPane = "ViewControlToolBar";
// The view-control toolbar's window title, the same in every language.
inline constexpr const wchar_t* kViewToolBarTitle = L"View Control";

wxAuiToolBar* CreateMeasureToolBar(wxWindow* parent);
wxAuiToolBar* CreateViewToolBar(wxWindow* parent);
