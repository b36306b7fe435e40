#pragma once

// Answers one "Note" message box after checking its text and caption.

#include "tests/gui/support/gui_test.h"  // before any wx header: the dialog hook

#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <wx/msgdlg.h>

#include "platform/wx/wx_text.h"

class ExpectNote : public wxExpectModalBase<wxMessageDialog, ExpectNote> {
 public:
  explicit ExpectNote(std::wstring text, int answer = wxID_OK) : m_text(std::move(text)), m_answer(answer) {}

 protected:
  int OnInvoked(wxMessageDialog* box) const override {
    EXPECT_EQ(FromWx(box->GetMessage()), m_text);
    EXPECT_EQ(FromWx(box->GetTitle()), L"Note");
    return m_answer;
  }

 private:
  std::wstring m_text;
  int m_answer;
};
