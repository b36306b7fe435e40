// Edits whose value is taken when the user leaves them, driven with real keys: Tab leaves an edit,
// Return takes it, and the commit function records what it was given.

#include "tests/gui/support/gui_test.h"  // before any wx header: the dialog hook

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "platform/wx/typed_edit.h"
#include "platform/wx/wx_text.h"

namespace {

using namespace std::chrono_literals;

class TypedEditTest : public testing::Test {
 protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "Typed", wxDefaultPosition, wxSize(300, 120));
    auto* panel = new wxPanel(m_frame);
    m_first = new wxTextCtrl(panel, wxID_ANY, "1", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    m_second = new wxTextCtrl(panel, wxID_ANY, "2");
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_first, 0, wxALL, 8);
    sizer->Add(m_second, 0, wxALL, 8);
    panel->SetSizer(sizer);
    m_frame->Show();
    m_frame->Raise();
    RunEventLoopFor(100ms);
  }
  void TearDown() override {
    m_frame->Destroy();
    RunEventLoopFor(20ms);
  }

  static void Press(int key) {
    wxUIActionSimulator keys;
    keys.Char(key);
    ASSERT_TRUE(HandleSimulatedInput());
  }
  // Attaches the first edit to a commit that records the text it finds and answers `answer`.
  void Record(CTypedEdit& typed, TypedCommit answer) {
    typed.Attach(m_first, [this, answer] {
      m_taken.push_back(FromWx(m_first->GetValue()));
      return answer;
    });
  }

  wxFrame* m_frame = nullptr;
  wxTextCtrl* m_first = nullptr;
  wxTextCtrl* m_second = nullptr;
  std::vector<std::wstring> m_taken;
};

TEST_F(TypedEditTest, LeavingTakesWhatWasTypedOnceAndOnlyWhatTheUserTyped) {
  CTypedEdit typed;
  Record(typed, TypedCommit::Taken);
  TypeInto(m_first, "12");
  EXPECT_TRUE(typed.IsTyped());
  Press(WXK_TAB);
  EXPECT_TRUE(m_second->HasFocus());
  EXPECT_EQ(m_taken, (std::vector<std::wstring>{L"12"})) << "leaving takes the typed text";
  EXPECT_FALSE(typed.IsTyped());

  // Return, then leaving: one commit.
  TypeInto(m_first, "34");
  Press(WXK_RETURN);
  Press(WXK_TAB);
  EXPECT_EQ(m_taken, (std::vector<std::wstring>{L"12", L"34"}));

  // Passing through, or a text the program sets: nothing to take.
  TypeInto(m_first, "");
  Press(WXK_TAB);
  m_first->ChangeValue("99");
  m_first->SetValue("98");
  EXPECT_FALSE(typed.IsTyped());
  EXPECT_EQ(typed.TakeTyped(), TypedCommit::Taken);
  EXPECT_EQ(m_taken.size(), 2u);

  // A button takes a typed value without the focus leaving.
  TypeInto(m_first, "56");
  EXPECT_TRUE(TakeTypedValues({&typed}));
  EXPECT_EQ(m_taken.back(), L"56");
  EXPECT_TRUE(m_first->HasFocus());

  // Once the helper is gone the edit's bindings do nothing.
  typed.Detach();
  TypeInto(m_first, "78");
  Press(WXK_TAB);
  EXPECT_EQ(m_taken.size(), 3u);
}

TEST_F(TypedEditTest, ARefusalBringsTheFocusBackAndStopsTheButton) {
  CTypedEdit typed;
  Record(typed, TypedCommit::Refused);
  TypeInto(m_first, "x");
  Press(WXK_TAB);
  ASSERT_EQ(m_taken.size(), 1u);
  EXPECT_TRUE(m_first->HasFocus()) << "the focus is back on the refused edit";
  // The text still stands as typed: the button asks again, and stops.
  EXPECT_TRUE(typed.IsTyped());
  EXPECT_FALSE(TakeTypedValues({&typed}));
  EXPECT_EQ(m_taken.size(), 2u);
}

TEST_F(TypedEditTest, AnEditThatTakesNothingNowKeepsItsTextTyped) {
  CTypedEdit typed;
  Record(typed, TypedCommit::Ignored);
  TypeInto(m_first, "7");
  Press(WXK_RETURN);
  Press(WXK_TAB);
  EXPECT_EQ(m_taken.size(), 2u) << "Return and leaving both ask";
  EXPECT_TRUE(typed.IsTyped());
  EXPECT_TRUE(TakeTypedValues({&typed})) << "nothing refused: the button goes on";
}

TEST_F(TypedEditTest, ACommitWhoseMessageBoxTakesTheFocusIsNotStartedAgain) {
  CTypedEdit typed;
  int runs = 0;
  // The commit does what a message box does: the focus goes elsewhere while events are handled.
  typed.Attach(m_first, [&] {
    ++runs;
    m_second->SetFocus();
    wxTheApp->Yield();
    return TypedCommit::Refused;
  });
  TypeInto(m_first, "5");
  Press(WXK_RETURN);
  RunEventLoopFor(50ms);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(m_first->HasFocus()) << "after the box the focus is back on the edit";
  // The same from leaving the edit.
  Press(WXK_TAB);
  RunEventLoopFor(50ms);
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(m_first->HasFocus());
}

}  // namespace
