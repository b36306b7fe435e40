#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "tests/gui/support/gui_test.h"

class wxChoice;
class wxDialog;
class wxWindow;

// Answers a modal dialog of class D with a function of the test: it gets the dialog (not yet
// shown) and returns the dialog's result.
template <class D>
class AnswerModal final : public wxExpectModalBase<D> {
 public:
  explicit AnswerModal(std::function<int(D&)> answer) : m_answer(std::move(answer)) {}

 protected:
  int OnInvoked(D* dialog) const override { return m_answer(*dialog); }

 private:
  std::function<int(D&)> m_answer;
};

// A control of the dialog by its id and class; fails the test when there is none.
template <class W>
W& Control(wxWindow& dialog, int id) {
  W* control = dynamic_cast<W*>(dialog.FindWindow(id));
  if (!control) throw std::runtime_error("no control " + std::to_string(id));
  return *control;
}

// Picks an entry of a drop-down list as the user does (the list's choice event follows).
void Choose(wxChoice& list, int index);

// Shows the dialog (modeless, as the hook does not show it), lets it draw and saves its picture
// under the artifacts folder; then hides it again.
void SnapshotDialog(wxDialog& dialog, std::string_view fileName);

// The text of a file, or empty.
std::string FileText(const std::filesystem::path& file);
