#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include "tests/gui/support/gui_test.h"

// Answers a file dialog with a path, and keeps the dialog's title (its message) in `*title` when
// one is given. GTK takes the path over only once the event loop has run, so the answer runs it
// briefly before the dialog returns.
class ExpectFileDialog : public wxExpectModalBase<wxFileDialog> {
 public:
  explicit ExpectFileDialog(const wxString& path, int id = wxID_OK, wxString* title = nullptr)
      : m_path(path), m_id(id), m_title(title) {}

 protected:
  // GTK takes a path set on a dialog over only after a while (longer on a busy machine): the
  // answer waits until the dialog holds it.
  int OnInvoked(wxFileDialog* dialog) const override {
    if (m_title) *m_title = dialog->GetMessage();
    dialog->SetPath(m_path);
    (void)RunEventLoopUntil([&] { return dialog->GetPath() == m_path; }, std::chrono::seconds(3));
    return m_id;
  }

 private:
  wxString m_path;
  int m_id;
  wxString* m_title;
};

// Answers a dialog of type T with a button id without showing it.
template <class T>
class ExpectAnswer : public wxExpectModalBase<T> {
 public:
  explicit ExpectAnswer(int id) : m_id(id) {}

 protected:
  int OnInvoked(T*) const override { return m_id; }

 private:
  int m_id;
};

// Answers one "Note" box with OK and keeps its text in `*text`.
class ExpectNoteText : public wxExpectModalBase<wxMessageDialog> {
 public:
  explicit ExpectNoteText(std::wstring* text) : m_text(text) {}

 protected:
  int OnInvoked(wxMessageDialog* box) const override {
    *m_text = box->GetMessage().ToStdWstring();
    EXPECT_EQ(box->GetTitle(), "Note");
    return wxID_OK;
  }

 private:
  std::wstring* m_text;
};

// While it lives, every message box is answered with OK and its text kept in `texts`, wherever it
// comes from (a box posted while a real dialog runs, which wxTEST_DIALOG cannot wait for); other
// dialogs go on to the hooks registered before.
class RecordMessageBoxes : public wxModalDialogHook {
 public:
  RecordMessageBoxes() { Register(); }
  ~RecordMessageBoxes() override { Unregister(); }
  RecordMessageBoxes(const RecordMessageBoxes&) = delete;
  RecordMessageBoxes& operator=(const RecordMessageBoxes&) = delete;

  std::vector<std::wstring> texts;

 protected:
  int Enter(wxDialog* dialog) override {
    auto* box = dynamic_cast<wxMessageDialog*>(dialog);
    if (!box) return wxID_NONE;
    texts.push_back(box->GetMessage().ToStdWstring());
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}
};

// Runs `script` inside the modal loop of `dialog`, which `run` starts (ShowModal or the sheet's
// RunWizard); a script that leaves the dialog open ends it with Cancel so no test blocks.
inline int RunModalWith(wxDialog& dialog, const std::function<int()>& run, const std::function<void()>& script) {
  const AllowRealModalDialogs allow([&dialog](wxDialog* shown) { return shown == &dialog; });
  dialog.CallAfter([&dialog, script] {
    RunEventLoopFor(std::chrono::milliseconds(50));
    script();
    if (dialog.IsModal()) {
      ADD_FAILURE() << "the dialog was still open at the end of the script";
      dialog.EndModal(wxID_CANCEL);
    }
  });
  return run();
}
