#include "shell/child_frame.h"

#include "shell/lumvia_art_provider.h"

CChildFrame::CChildFrame(wxDocument* doc, wxView* view, wxAuiMDIParentFrame* parent, const wxString& title)
    : wxDocChildFrameAny<CAuiChildFrameBase, wxAuiMDIParentFrame>(doc, view, parent, wxID_ANY, title) {
  // The view's window fills the page, so the page itself is never erased: no drawing context is
  // made for it when the view repaints.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  const wxBitmapBundle icon = CLumviaArtProvider::Image("view_document", wxART_FRAME_ICON);
  if (icon.IsOk()) SetIcon(icon.GetIcon(CLumviaArtProvider::SmallImageSize()));
}
