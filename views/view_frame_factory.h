#pragma once

class wxDocument;
class wxString;
class wxView;
class wxWindow;

// Makes the tab page that holds a view: an MDI child of the main frame's tabbed client, tied to
// the document and the view by the document machinery. The main frame implements it (the view
// finds it through the application's main window), so the views never know the frame's classes.
// User-interface thread only.
class IViewFrameFactory {
 public:
  virtual ~IViewFrameFactory() = default;

  // The new page, shown with the title on its tab; null when it could not be made. The page
  // belongs to the tabbed client, which destroys it.
  virtual wxWindow* CreateViewFrame(wxDocument* doc, wxView* view, const wxString& title) = 0;
};
