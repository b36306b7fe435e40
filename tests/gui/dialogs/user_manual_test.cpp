// Help, User Manual: the program hands the manual of its own folder to the desktop, whatever the
// interface language, and the manual the build put there is a page whose pictures lie beside it.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <unistd.h>

#include <wx/menu.h>
#include <wx/msgdlg.h>

#include "platform/base/string_table.h"
#include "platform/base/utf16le.h"
#include "platform/base/utf8.h"
#include "platform/base/wformat.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "shell/desktop_opener.h"
#include "shell/lumvia_app.h"
#include "shell/main_frame.h"
#include "shell/model/command_ids.h"
#include "shell/model/measurement_choices.h"
#include "tests/gui/dialogs/dialog_test_support.h"
#include "tests/gui/shell/shell_test_support.h"
#include "tests/gui/support/expect_note.h"
#include "tests/support/temp_dir.h"

using namespace std::chrono_literals;

namespace {

constexpr const char* kManualName = "Lumvia User Manual.html";

class UserManualTest : public testing::Test {
 protected:
  void SetUp() override {
    m_previous = SetDesktopOpener([this](const wxString& file, DesktopOpenDone done) {
      m_opened.push_back(FromWx(file));
      done(m_openerSucceeds);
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

// The src of every <img> of the page.
std::vector<std::string> ImageSources(const std::string& page) {
  std::vector<std::string> sources;
  for (size_t tag = page.find("<img"); tag != std::string::npos; tag = page.find("<img", tag + 1)) {
    const size_t end = page.find('>', tag);
    const size_t src = page.find(" src=\"", tag);
    if (src == std::string::npos || src > end) continue;
    const size_t from = src + 6;
    const size_t to = page.find('"', from);
    if (to != std::string::npos) sources.push_back(page.substr(from, to - from));
  }
  return sources;
}

// Every picture the page shows is a file beside it, so the desktop's viewer shows the page whole.
TEST_F(UserManualTest, ThePicturesOfTheManualLieBesideIt) {
  const std::filesystem::path folder = wxGetApp().Profile().programDir;
  const std::string page = FileText(folder / kManualName);
  ASSERT_FALSE(page.empty());
  int pictures = 0;
  for (const std::string& source : ImageSources(page)) {
    EXPECT_EQ(source.find(':'), std::string::npos) << source << " is not a file beside the manual";
    std::error_code error;
    EXPECT_GT(std::filesystem::file_size(folder / source, error), 0u) << source;
    ++pictures;
  }
  EXPECT_GT(pictures, 0);
}

// Runs of blanks (spaces, tabs, line ends) as one space.
std::string CollapsedBlanks(const std::string& text) {
  std::string out;
  bool blank = false;
  for (const char c : text) {
    const bool isBlank = std::isspace(static_cast<unsigned char>(c)) != 0;
    if (isBlank && !blank) out += ' ';
    if (!isBlank) out += c;
    blank = isBlank;
  }
  return out;
}

// The manual's text as the reader sees it: tags left out, the entities the manual uses replaced.
std::wstring ReadableText(const std::string& page) {
  std::string text;
  bool inTag = false;
  for (const char c : page) {
    if (c == '<') inTag = true;
    if (!inTag) text += c;
    if (c == '>') inTag = false;
  }
  for (const auto& [entity, character] : {std::pair<std::string_view, std::string_view>{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}})
    for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + character.size()))
      text.replace(at, entity.size(), character);
  return platform::FromUtf8(CollapsedBlanks(text));
}

// The blanks of a caption collapsed as the page's text collapses them.
std::wstring Collapsed(const wxString& caption) {
  return platform::FromUtf8(CollapsedBlanks(caption.utf8_string()));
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

// The desktop's own opener runs while the window goes on and is watched to its end: one that
// ends with a status other than 0 (an opener, or the browser it starts, that refused) or cannot
// be started at all gives the note with the manual's path, also in the run log. The stand-in
// xdg-open first on the PATH notes the file it was given, waits for the test's word and ends with
// the case's status.
TEST_F(UserManualTest, TheDesktopsOpenerIsWatchedToItsEnd) {
  const std::filesystem::path manual = wxGetApp().Profile().programDir / kManualName;
  const std::wstring note = platform::FormatW(LoadResString(IDS_MANUAL_OPEN_FAIL), manual.wstring());
  const TempDir bin;
  const char* path = std::getenv("PATH");
  const std::string standInFirst = bin.Path().string() + ":" + (path ? path : "");
  const auto noted = [&] {
    const std::wstring log = platform::DecodeUtf16Le(ReadBytes(wxGetApp().RunLog().GetPath()));
    size_t count = 0;
    for (size_t at = log.find(note); at != std::wstring::npos; at = log.find(note, at + note.size())) ++count;
    return count;
  };
  struct Case {
    const char* name;
    std::optional<int> status;  // none: no opener on the PATH
    bool opened;
  } const cases[] = {{"ends with 0", 0, true}, {"ends with 3", 3, false}, {"no opener", std::nullopt, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path given = bin / "given";
    const std::filesystem::path go = bin / "go";
    std::filesystem::remove(given);
    std::filesystem::remove(go);
    std::filesystem::remove(bin / "xdg-open");
    if (c.status) {
      // The file it was given appears whole (written aside, then renamed).
      WriteBytes(bin / "xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + given.string() + ".part' && mv '" +
                                       given.string() + ".part' '" + given.string() + "'\nwhile [ ! -e '" +
                                       go.string() + "' ]; do sleep 0.02; done\nexit " + std::to_string(*c.status) +
                                       "\n");
      std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    }
    const ScopedEnv searchPath("PATH", c.status ? standInFirst : bin.Path().string());
    std::vector<bool> ended;
    SetDesktopOpener([&](const wxString& file, DesktopOpenDone done) {
      OpenWithDesktopOpener(file, [&ended, done](bool opened) {
        ended.push_back(opened);
        done(opened);
      });
    });
    const size_t notedBefore = noted();
    const auto hasEnded = [&] { return !ended.empty(); };

    if (c.status) {
      // The command returns while the opener runs; no box comes up meanwhile (the guard would
      // fail).
      SendFrameCommand(*m_frame, cmd::ID_USER_MANUAL);
      ASSERT_TRUE(RunEventLoopUntil([&] { return std::filesystem::exists(given); }, 10s)) << "the opener did not start";
      EXPECT_EQ(ReadBytes(given), manual.string());
      EXPECT_TRUE(ended.empty());
      WriteBytes(go, "");
    }
    if (c.opened) {
      ASSERT_TRUE(RunEventLoopUntil(hasEnded, 10s));
    } else {
      wxTEST_DIALOG(
          {
            if (!c.status) SendFrameCommand(*m_frame, cmd::ID_USER_MANUAL);
            EXPECT_TRUE(RunEventLoopUntil(hasEnded, 10s));
          },
          ExpectNote(note));
    }
    EXPECT_EQ(ended, std::vector<bool>{c.opened});
    EXPECT_EQ(noted(), notedBefore + (c.opened ? 0 : 1));
  }
}

// The processes this program started that still exist (ended ones too, until they are reaped).
size_t ChildProcessCount() {
  const std::string parent = std::to_string(::getpid());
  size_t count = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string stat = FileText(entry.path() / "stat");
    // "<pid> (<name>) <state> <parent pid> ...": the name may hold blanks and parentheses.
    const size_t name = stat.rfind(')');
    if (name == std::string::npos || stat.size() < name + 4) continue;
    const size_t parentStart = name + 4;
    if (stat.compare(parentStart, parent.size() + 1, parent + " ") == 0) ++count;
  }
  return count;
}

// An opener that hangs: a click while it runs starts no other (and shows nothing), and the
// window's close ends it, telling no one; none outlives the program. The stand-in xdg-open first
// on the PATH never ends by itself.
TEST_F(UserManualTest, OneOpenerRunsAtATimeAndTheCloseEndsIt) {
  const TempDir bin;
  WriteBytes(bin / "xdg-open", "#!/bin/sh\nwhile :; do sleep 0.05; done\n");
  std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  const char* path = std::getenv("PATH");
  const ScopedEnv searchPath("PATH", bin.Path().string() + ":" + (path ? path : ""));
  SetDesktopOpener(DesktopOpener());  // the desktop's own
  const size_t before = ChildProcessCount();

  // The opener is made before the command returns; no box comes up (the guard would fail).
  for (int click = 1; click <= 3; ++click) {
    SCOPED_TRACE(click);
    SendFrameCommand(*m_frame, cmd::ID_USER_MANUAL);
    EXPECT_EQ(ChildProcessCount(), before + 1);
  }
  ASSERT_TRUE(CloseMainFrame(m_frame));
  m_frame = nullptr;
  EXPECT_TRUE(RunEventLoopUntil([&] { return ChildProcessCount() == before; }, 5s)) << "the opener outlived the window";
}

}  // namespace
