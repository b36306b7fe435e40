#pragma once

#include <string>

#include <wx/dialog.h>

class wxTextCtrl;

// The "Print setting" dialog before a chart is printed: the page's title (one line, "Spectrum
// View" at first) and its notes (several lines). Print keeps both texts in the members; Cancel
// empties them. A modal dialog on the stack of the frame's command; user-interface thread.
class CPrintSetting final : public wxDialog {
 public:
  static constexpr int kIdTitleEdit = 1021;
  static constexpr int kIdNotesEdit = 1022;

  explicit CPrintSetting(wxWindow* parent);

  // The edits' texts into the members (what Print does before the dialog ends).
  void KeepTexts();

  std::wstring m_strTitle;
  std::wstring m_strNotes;

 private:
  wxTextCtrl* m_titleEdit = nullptr;
  wxTextCtrl* m_notesEdit = nullptr;
};
