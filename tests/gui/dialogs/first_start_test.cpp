// The first start on a new data folder, as after a build or with a reset data folder: the test
// program's session was prepared on an empty data folder (its main installs nothing), so the
// program itself filled the folder's res folder from the program folder's defaults. The splash
// window and the About box then show the branding from that first start.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <wx/event.h>
#include <wx/image.h>

#include "platform/base/path_text.h"
#include "platform/base/profile.h"
#include "platform/base/utf16le.h"
#include "platform/wx/wx_text.h"
#include "shell/about_dialog.h"
#include "shell/lumvia_app.h"
#include "shell/main_frame.h"
#include "shell/model/command_ids.h"
#include "shell/simple_splash_wnd.h"
#include "tests/gui/dialogs/dialog_test_support.h"
#include "tests/gui/shell/shell_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

size_t RunLogCount(const std::wstring& text) {
  const std::wstring log = platform::DecodeUtf16Le(ReadBytes(wxGetApp().RunLog().GetPath()));
  size_t count = 0;
  for (size_t at = log.find(text); at != std::wstring::npos; at = log.find(text, at + text.size())) ++count;
  return count;
}

// Watches the splash window while the frame is built: counts its paints and keeps what the
// display showed of it (read at each paint after the first, so the picture of the one before).
class SplashWatch final : public wxEventFilter {
 public:
  SplashWatch() { wxEvtHandler::AddFilter(this); }
  ~SplashWatch() override { wxEvtHandler::RemoveFilter(this); }
  SplashWatch(const SplashWatch&) = delete;
  SplashWatch& operator=(const SplashWatch&) = delete;

  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() == wxEVT_PAINT) {
      if (auto* splash = dynamic_cast<CSimpleSplashWnd*>(event.GetEventObject())) {
        if (m_paints > 0) {
          const wxImage shown = WindowPixelsOnScreen(splash);
          if (shown.IsOk()) m_shown = shown;
        }
        ++m_paints;
      }
    }
    return Event_Skip;
  }

  int m_paints = 0;
  wxImage m_shown;
};

// The share of pixels in the top half of `shown` (above the status line and the version) that
// match the picture within a few steps per channel.
double TopHalfMatch(const wxImage& shown, const wxImage& picture) {
  if (!shown.IsOk() || !picture.IsOk() || shown.GetSize() != picture.GetSize()) return 0.0;
  constexpr int kTolerance = 8;
  long matching = 0;
  long all = 0;
  for (int y = 0; y < picture.GetHeight() / 2; ++y)
    for (int x = 0; x < picture.GetWidth(); ++x) {
      ++all;
      if (std::abs(shown.GetRed(x, y) - picture.GetRed(x, y)) <= kTolerance &&
          std::abs(shown.GetGreen(x, y) - picture.GetGreen(x, y)) <= kTolerance &&
          std::abs(shown.GetBlue(x, y) - picture.GetBlue(x, y)) <= kTolerance)
        ++matching;
    }
  return all > 0 ? static_cast<double>(matching) / static_cast<double>(all) : 0.0;
}

}  // namespace

TEST(FirstStart, ANewDataFolderGetsTheDefaultBrandingAndShowsTheSplashAndAFullAboutBox) {
  CLumviaApp& app = wxGetApp();
  const std::filesystem::path defaults = app.Profile().programDir / "res";
  const std::filesystem::path res = app.Profile().resDir;

  // Every default file is in the data folder's res folder as the program folder holds it, and
  // the run log names them.
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(defaults))
    if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(defaults));
  ASSERT_FALSE(files.empty()) << "the program folder holds no default branding";
  std::sort(files.begin(), files.end());
  std::wstring names;
  for (const std::filesystem::path& file : files) {
    EXPECT_EQ(ReadBytes(res / file), ReadBytes(defaults / file)) << file;
    names += (names.empty() ? L"" : L", ") + platform::WideFromPath(file);
  }
  EXPECT_EQ(RunLogCount(L"The default branding files " + names + L" were copied into " +
                        platform::WideFromPath(res) + L"."),
            1u);

  // The branding was read from the copied file.
  const std::filesystem::path ini = defaults / (app.m_strAppName + L"_res.ini");
  for (const auto& [key, value] : {std::pair<const wchar_t*, const std::wstring&>{L"email", app.m_strEmail},
                                   {L"website_text", app.m_strWebsiteText},
                                   {L"website_url", app.m_strWebsiteUrl}}) {
    EXPECT_FALSE(value.empty()) << key;
    EXPECT_EQ(value, platform::GetPrivateProfileString(L"RES", key, L"", 256, ini));
  }

  // The splash window shows its picture while the frame is built.
  const size_t refusedBefore = RunLogCount(L"Load start page bmp fail!");
  CMainFrame* frame = nullptr;
  wxImage shown;
  {
    SplashWatch watch;
    frame = StartMainFrame();
    EXPECT_GE(watch.m_paints, 2);
    shown = watch.m_shown;
  }
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(RunLogCount(L"Load start page bmp fail!"), refusedBefore);
  wxImage picture;
  ASSERT_TRUE(picture.LoadFile(ToWx(app.m_strStartPage)));
  EXPECT_GT(TopHalfMatch(shown, picture), 0.99);
  if (shown.IsOk()) {
    EXPECT_TRUE(shown.SaveFile(ArtifactPath("dialogs_first_start_splash.png").string(), wxBITMAP_TYPE_PNG));
  }

  // The About box is the branding's picture.
  wxTEST_DIALOG(SendFrameCommand(*frame, cmd::ID_APP_ABOUT), AnswerModal<CAboutDlg>([&](CAboutDlg& d) {
                  EXPECT_TRUE(d.IsPictureBox());
                  SnapshotDialog(d, "dialogs_first_start_about.png");
                  return wxID_OK;
                }));
  EXPECT_TRUE(CloseMainFrame(frame));
}
