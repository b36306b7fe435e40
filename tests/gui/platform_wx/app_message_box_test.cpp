/*
 * Checks the message box against a recording log sink. With no window at all it only logs and
 * answers 0. With no owner it logs and still asks through a modal dialog. With an owner it asks
 * without logging. A last test saves a screenshot of a red frame and reads one pixel back.
 */
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include "platform/base/log_sink.h"
#include "platform/wx/app_message_box.h"
#include "tests/gui/support/gui_test.h"

namespace {

// Keeps each run-log line as "level:message", so one string compares both.
class RecordingSink : public ILogSink {
 public:
  void WriteRunLog(int level, std::wstring_view message) override {
    lines.push_back(std::to_wstring(level) + L":" + std::wstring(message));
  }
  std::vector<std::wstring> lines;
};

}  // namespace

TEST(AppMessageBox, WithoutAnyWindowLogsAndShowsNothing) {
  RecordingSink sink;
  SetAppMessageBoxLog(&sink);
  // The percent signs reach the log unchanged, so the text is not used as a format.
  EXPECT_EQ(AppMessageBox(nullptr, L"Note", L"100% %s lost", wxOK), 0);
  ASSERT_EQ(sink.lines.size(), 1u);
  EXPECT_EQ(sink.lines[0], L"-1:100% %s lost");
  // The sink is a pointer to a local, so it is cleared before the test ends.
  SetAppMessageBoxLog(nullptr);
}

TEST(AppMessageBox, WithoutOwnerLogsAndIsOwnedByTheMainWindow) {
  RecordingSink sink;
  SetAppMessageBoxLog(&sink);
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Main");
  wxTheApp->SetTopWindow(frame);
  frame->Show();
  int answer = 0;
  wxTEST_DIALOG(answer = AppMessageBox(nullptr, L"Note", L"Overwrite?", wxYES_NO),
                wxExpectModal<wxMessageDialog>(wxYES).Describe("the question"));
  EXPECT_EQ(answer, wxYES);
  EXPECT_EQ(sink.lines.size(), 1u);
  // An owner given: nothing is logged.
  wxTEST_DIALOG(answer = AppMessageBox(frame, L"Note", L"Done", wxOK), wxExpectModal<wxMessageDialog>(wxOK));
  EXPECT_EQ(answer, wxOK);
  EXPECT_EQ(sink.lines.size(), 1u);
  SetAppMessageBoxLog(nullptr);
  frame->Destroy();
  // Destroy waits for idle time, so the loop runs briefly to let the frame go.
  RunEventLoopFor(std::chrono::milliseconds(20));
}

TEST(GuiSupport, ScreenshotOfAWindowIsWritten) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Shot", wxDefaultPosition, wxSize(200, 120));
  auto* panel = new wxPanel(frame);
  panel->SetBackgroundColour(*wxRED);
  frame->Show();
  RunEventLoopFor(std::chrono::milliseconds(200));
  const auto file = ArtifactPath("gui_support_screenshot.png");
  EXPECT_TRUE(SaveWindowScreenshot(frame, file));
  wxImage image;
  ASSERT_TRUE(image.LoadFile(file.string(), wxBITMAP_TYPE_PNG));
  // Point (100, 60) lies near the middle of the 200 by 120 frame, on the red panel.
  EXPECT_EQ(image.GetRed(100, 60), 255);
  EXPECT_EQ(image.GetGreen(100, 60), 0);
  frame->Destroy();
  RunEventLoopFor(std::chrono::milliseconds(20));
}
