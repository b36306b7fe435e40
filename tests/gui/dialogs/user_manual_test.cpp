// Help, User Manual: the program hands the manual of its own folder to the desktop, whatever the
// interface language, and the manual the build put there is a page whose pictures lie beside it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>
#include <regex>
#include <string>
#include <vector>

#include <wx/menu.h>
#include <wx/msgdlg.h>

#include "platform/base/string_table.h"
#include "platform/base/utf8.h"
#include "platform/wx/wx_text.h"
#include "shell/desktop_opener.h"
#include "shell/lumvia_app.h"
#include "shell/main_frame.h"
#include "shell/model/command_ids.h"
#include "shell/model/measurement_choices.h"
#include "tests/gui/dialogs/dialog_test_support.h"
#include "tests/gui/shell/shell_test_support.h"

namespace {

constexpr const char* kManualName = "Lumvia User Manual.html";

class UserManualTest : public testing::Test {
 protected:
  void SetUp() override {
    m_previous = SetDesktopOpener([this](const wxString& file) {
      m_opened.push_back(FromWx(file));
      return m_openerSucceeds;
    });
    m_language = wxGetApp().m_nLanguage;
    m_frame = StartMainFrame();
    ASSERT_NE(m_frame, nullptr);
  }
  void TearDown() override {
    if (m_frame) {
      EXPECT_TRUE(CloseMainFrame(m_frame));
    }
    wxGetApp().m_nLanguage = m_language;
    SetDesktopOpener(m_previous);
  }

  CMainFrame* m_frame = nullptr;
  std::vector<std::wstring> m_opened;
  bool m_openerSucceeds = true;

 private:
  DesktopOpener m_previous;
  int m_language = 0;
};

TEST_F(UserManualTest, EveryLanguageOpensTheManualOfTheProgramFolder) {
  const std::filesystem::path manual = wxGetApp().Profile().programDir / kManualName;
  for (const int language : {0, 1, 2}) {
    SCOPED_TRACE(language);
    wxGetApp().m_nLanguage = language;
    m_opened.clear();
    // No note may come up: the guard fails the test on any box.
    SendFrameCommand(*m_frame, cmd::ID_USER_MANUAL);
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(std::filesystem::path(m_opened.front()), manual);
  }
  std::error_code error;
  ASSERT_TRUE(std::filesystem::is_regular_file(manual, error)) << manual;
  EXPECT_GT(std::filesystem::file_size(manual, error), 0u);
}

// Every picture the page shows is a file beside it, so the desktop's viewer shows the page whole.
TEST_F(UserManualTest, ThePicturesOfTheManualLieBesideIt) {
  const std::filesystem::path folder = wxGetApp().Profile().programDir;
  const std::string page = FileText(folder / kManualName);
  ASSERT_FALSE(page.empty());
  const std::regex image(R"re(<img[^>]*\ssrc="([^"]+)")re");
  int pictures = 0;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), image); it != std::sregex_iterator(); ++it) {
    const std::string source = (*it)[1].str();
    EXPECT_EQ(source.find(':'), std::string::npos) << source << " is not a file beside the manual";
    std::error_code error;
    EXPECT_GT(std::filesystem::file_size(folder / source, error), 0u) << source;
    ++pictures;
  }
  EXPECT_GT(pictures, 0);
}

// The manual's text as the reader sees it: tags left out, the entities the manual uses replaced.
std::wstring ReadableText(const std::string& page) {
  std::string text = std::regex_replace(page, std::regex("<[^>]*>"), "");
  for (const auto& [entity, character] : {std::pair<const char*, const char*>{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}})
    text = std::regex_replace(text, std::regex(entity), character);
  text = std::regex_replace(text, std::regex("\\s+"), " ");
  return platform::FromUtf8(text);
}

// The blanks of a caption collapsed as the page's text collapses them.
std::wstring Collapsed(const wxString& caption) {
  return platform::FromUtf8(std::regex_replace(caption.utf8_string(), std::regex("\\s+"), " "));
}

// Every kind the chooser offers and every command of the menus is named in the manual, in the
// words the program shows.
TEST_F(UserManualTest, TheManualNamesEveryKindOfTheChooserAndEveryMenuCommand) {
  const std::wstring text = ReadableText(FileText(wxGetApp().Profile().programDir / kManualName));
  ASSERT_FALSE(text.empty());
  for (const MeasurementChoice& choice : MeasurementChoices()) {
    if (!choice.shown) continue;
    const std::wstring caption = LoadResString(choice.textId);
    EXPECT_NE(text.find(caption), std::wstring::npos) << "the chooser's " << platform::ToUtf8(caption);
  }
  wxMenuBar* bar = m_frame->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  std::function<void(wxMenu&)> items = [&](wxMenu& menu) {
    for (wxMenuItem* item : menu.GetMenuItems()) {
      if (item->IsSeparator()) continue;
      const std::wstring label = Collapsed(item->GetItemLabelText());
      EXPECT_NE(text.find(label), std::wstring::npos) << "the menu item " << platform::ToUtf8(label);
      if (item->GetSubMenu()) items(*item->GetSubMenu());
    }
  };
  for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
    const std::wstring title = Collapsed(bar->GetMenuLabelText(i));
    EXPECT_NE(text.find(title), std::wstring::npos) << "the menu " << platform::ToUtf8(title);
    items(*bar->GetMenu(i));
  }
}

// When the desktop cannot open it, the note names the manual's path.
TEST_F(UserManualTest, AManualTheDesktopCannotOpenGetsANote) {
  m_openerSucceeds = false;
  const std::filesystem::path manual = wxGetApp().Profile().programDir / kManualName;
  wxTEST_DIALOG(SendFrameCommand(*m_frame, cmd::ID_USER_MANUAL),
                AnswerModal<wxMessageDialog>([&](wxMessageDialog& box) {
                  EXPECT_NE(FromWx(box.GetMessage()).find(manual.wstring()), std::wstring::npos)
                      << box.GetMessage();
                  return wxID_OK;
                }));
  EXPECT_EQ(m_opened.size(), 1u);
}

}  // namespace
