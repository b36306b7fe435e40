#pragma once

#include <wx/defs.h>  // the library's configuration, which the AUI headers test
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>

// The tab page that holds one view: an MDI child of the main frame's tabbed client.

// The window class under the document machinery. GTK realises these pages as plain child
// windows, so they take the plain window's realisation rather than a top-level window's
// (which would warn for every page).
class CAuiChildFrameBase : public wxAuiMDIChildFrame {
 public:
  using wxAuiMDIChildFrame::wxAuiMDIChildFrame;
#ifdef __WXGTK__
  void GTKHandleRealized() override { wxWindow::GTKHandleRealized(); }
#endif
};

// The frame of every view; owned by its tab (the window library destroys it with the view).
class CChildFrame final : public wxDocChildFrameAny<CAuiChildFrameBase, wxAuiMDIParentFrame> {
 public:
  CChildFrame(wxDocument* doc, wxView* view, wxAuiMDIParentFrame* parent, const wxString& title);
};
