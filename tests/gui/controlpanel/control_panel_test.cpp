// The control panel under a real display, against the simulated device of the stand-in library:
// typing, Enter, the arrows, the unit and trigger lists and the check boxes, with what the device
// received, how the controls locked in Trigger Output look, and screenshots in English and
// Simplified Chinese.

#include "shell/control_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "core/spectrometer.h"
#include "platform/base/log_sink.h"
#include "platform/base/string_table.h"
#include "platform/spectrometer/include/spectrometer_sim.h"
#include "platform/wx/wx_text.h"
#include "shell/model/control_panel_host.h"
#include "tests/gui/support/gui_test.h"

using namespace std::chrono_literals;

namespace {

// Keeps each run-log message as its own string so tests can compare exact lines; the integer
// argument is ignored.
class CLogLines final : public ILogSink {
 public:
  void WriteRunLog(int, std::wstring_view message) override { m_lines.emplace_back(message); }
  std::vector<std::wstring> m_lines;
};

// Hands out the fixture's connection, reports a saved background only when a test sets
// m_bBackground, always reports nonlinear correction off, and records each requested change of it
// instead of applying it.
class CTestHost final : public IControlPanelHost {
 public:
  explicit CTestHost(CSpectrometer& connection) : m_connection(connection) {}
  CSpectrometer* Connection() override { return &m_connection; }
  bool HasSavedBackground() const override { return m_bBackground; }
  bool IsNonlinearCorrectionOn() const override { return false; }
  void SetNonlinearCorrection(bool on) override { m_nonlinearSaves.push_back(on); }
  ILogSink& RunLog() override { return m_log; }

  // A reference: the fixture declares m_connection before m_host, so the connection is built
  // first.
  CSpectrometer& m_connection;
  bool m_bBackground = false;
  std::vector<bool> m_nonlinearSaves;
  CLogLines m_log;
};

// With EXPECT, a failed read lets the test go on with the zeroed state, whose comparisons then
// fail too.
SPSimDeviceState Device() {
  SPSimDeviceState state{};
  EXPECT_EQ(SPSimGetDeviceState(SIMULATED_DEVICE_ID, &state), 1);
  return state;
}

// A frame holding a control panel whose host is the simulated device, connected.
class ControlPanelWindowTest : public testing::Test {
 protected:
  // The device is reset with real-time mode and noise off so each test starts from the same
  // values, and it is connected before the panel is built and attached.
  void SetUp() override {
    SPSimReset();
    SPSimSetRealtime(0);
    SPSimSetNoise(0);
    SetUiLanguage(UiLanguage::English);
    ASSERT_NE(m_connection.Connect(SIMULATED_DEVICE_ID), 0u);
    Build();
  }
  void TearDown() override {
    // Destroy only schedules the deletion; the short loop lets it happen before the device is
    // disconnected.
    if (m_frame) m_frame->Destroy();
    RunEventLoopFor(20ms);
    m_connection.Disconnect();
    SPSimReset();
    SetUiLanguage(UiLanguage::English);
  }

  void Build() {
    // The frame is narrowed after AttachHost to the panel's m_nMinWidth, so each test works at the
    // panel's narrowest width; the 200 ms loop lets layout and the first paints finish.
    m_frame = new wxFrame(nullptr, wxID_ANY, "Control panel", wxPoint(0, 0), wxSize(400, 760));
    m_panel = new ControlPanel(m_frame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_panel, 1, wxEXPAND);
    m_frame->SetSizer(sizer);
    m_panel->AttachHost(&m_host);
    m_frame->SetClientSize(m_panel->m_nMinWidth, m_frame->GetClientSize().GetHeight());
    wxTheApp->SetTopWindow(m_frame);
    m_frame->Show();
    m_frame->Layout();
    RunEventLoopFor(200ms);
  }

  template <typename T>
  T* Find(const char* name) const {
    // A missing name and a window of another class both give null; the failure names the control
    // and the null is still returned.
    auto* window = dynamic_cast<T*>(wxWindow::FindWindowByName(name, m_panel));
    EXPECT_NE(window, nullptr) << name;
    return window;
  }
  // The enum value indexes the name tables, so PanelBox's order must match kBoxNames and
  // kArrowNames.
  wxTextCtrl* Box(PanelBox box) const { return Find<wxTextCtrl>(ControlPanel::kBoxNames[static_cast<int>(box)]); }
  wxSpinButton* Arrows(PanelBox box) const {
    return Find<wxSpinButton>(ControlPanel::kArrowNames[static_cast<int>(box)]);
  }

  // Clicks into the box, selects its text and types `text` (with Enter when asked), as the
  // operator does.
  void Type(PanelBox box, const char* text, bool enter) {
    // After the real click, focus and select-all are forced so the typed text replaces the old
    // value instead of going in at the caret; posted events run first so the selection exists
    // before the keys. A failed ASSERT leaves only this helper, not the test.
    wxTextCtrl* ctrl = Box(box);
    wxUIActionSimulator sim;
    sim.MouseMove(ctrl->GetScreenRect().GetPosition() + wxPoint(8, ctrl->GetSize().GetHeight() / 2));
    sim.MouseClick();
    ASSERT_TRUE(HandleSimulatedInput());
    ctrl->SetFocus();
    ctrl->SelectAll();
    HandlePostedEvents();
    sim.Text(text);
    if (enter) sim.Char(WXK_RETURN);
    ASSERT_TRUE(HandleSimulatedInput());
  }
  // Clicks the up (+) or down (-) half of the arrows.
  void ClickArrow(PanelBox box, int direction) {
    // Only the sign of direction counts: one click, at a quarter of the width for down or three
    // quarters for up.
    const wxRect rect = Arrows(box)->GetScreenRect();
    wxUIActionSimulator sim;
    // GTK draws the two buttons side by side, "-" left and "+" right.
    const int x = direction > 0 ? rect.x + rect.width * 3 / 4 : rect.x + rect.width / 4;
    sim.MouseMove(x, rect.y + rect.height / 2);
    sim.MouseClick();
    ASSERT_TRUE(HandleSimulatedInput());
  }
  // Chooses a row of a list as the operator's selection does.
  void Choose(const char* name, int row) {
    // SetSelection alone sends no choice event, so one carrying the row is processed by the list
    // itself, then posted events run.
    auto* list = Find<wxChoice>(name);
    list->SetSelection(row);
    wxCommandEvent event(wxEVT_CHOICE, list->GetId());
    event.SetEventObject(list);
    event.SetInt(row);
    list->ProcessWindowEvent(event);
    HandlePostedEvents();
  }
  void Click(const char* name) {
    auto* check = Find<wxCheckBox>(name);
    wxUIActionSimulator sim;
    sim.MouseMove(check->GetScreenRect().GetPosition() + wxPoint(8, check->GetSize().GetHeight() / 2));
    sim.MouseClick();
    ASSERT_TRUE(HandleSimulatedInput());
  }
  std::wstring Shown(PanelBox box) const { return FromWx(Box(box)->GetValue()); }
  void UpdateStates() {
    // Update-UI events usually go out at idle time; sending them now makes the enabled and shown
    // states current before they are read.
    m_panel->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    HandlePostedEvents();
  }

  CLogLines m_connectionLog;
  CSpectrometer m_connection{m_connectionLog, [](std::chrono::milliseconds) {}};
  CTestHost m_host{m_connection};
  wxFrame* m_frame = nullptr;
  ControlPanel* m_panel = nullptr;
};

// Row 4, Trigger Output, is the row later tests choose by index; in Normal mode the pulse boxes
// are hidden.
TEST_F(ControlPanelWindowTest, StartsWithTheStartValues) {
  EXPECT_EQ(Shown(PanelBox::IntegrationTime), L"4");
  EXPECT_EQ(Shown(PanelBox::Average), L"1");
  EXPECT_EQ(Shown(PanelBox::Boxcar), L"1");
  EXPECT_EQ(Shown(PanelBox::BlackbodyTemp), L"2800");
  EXPECT_EQ(Find<wxChoice>(ControlPanel::kTimeUnitListName)->GetStringSelection(), "ms");
  auto* trigger = Find<wxChoice>(ControlPanel::kTriggerListName);
  ASSERT_EQ(trigger->GetCount(), 5u);
  EXPECT_EQ(trigger->GetString(0), "Normal");
  EXPECT_EQ(trigger->GetString(1), "Software");
  EXPECT_EQ(trigger->GetString(2), "Synchronization");
  EXPECT_EQ(trigger->GetString(3), "External hardware");
  EXPECT_EQ(trigger->GetString(4), "Trigger Output");
  EXPECT_EQ(trigger->GetSelection(), 0);
  EXPECT_FALSE(Box(PanelBox::PulseHigh)->IsShownOnScreen());
  EXPECT_GE(m_panel->m_nMinWidth, CControlPanelModel::kStartMinWidthPx / 2);
}

TEST_F(ControlPanelWindowTest, TypedTimeWithEnterReachesTheDevice) {
  // In seconds the start value of 4 ms shows as 0.004; 0.25 s reaches the device as 250000 µs, and
  // nTimeUnit 1 stands for seconds.
  Choose(ControlPanel::kTimeUnitListName, ToCode(TimeUnit::S));
  EXPECT_EQ(Shown(PanelBox::IntegrationTime), L"0.004");
  Type(PanelBox::IntegrationTime, "0.25", true);
  EXPECT_EQ(Device().integrationTimeUs, 250000);
  EXPECT_EQ(m_panel->m_settings.nIntegrationTime, 250000);
  EXPECT_EQ(m_panel->m_settings.nTimeUnit, 1);
  EXPECT_EQ(Shown(PanelBox::IntegrationTime), L"0.25");

  // Typing alone sends nothing.
  Type(PanelBox::IntegrationTime, "2", false);
  EXPECT_EQ(Device().integrationTimeUs, 250000);
}

TEST_F(ControlPanelWindowTest, TimeAboveTheDeviceMaximumIsClampedWithTheMessage) {
  // 50 s is above the 10 s maximum: after the range message the box shows 10.000, the device gets
  // 10000000 µs and one log line gives the range in µs.
  Choose(ControlPanel::kTimeUnitListName, ToCode(TimeUnit::S));
  wxTEST_DIALOG(Type(PanelBox::IntegrationTime, "50", true),
                wxExpectModal<wxMessageDialog>(wxID_OK).Describe("the range message"));
  EXPECT_EQ(Shown(PanelBox::IntegrationTime), L"10.000");
  EXPECT_EQ(Device().integrationTimeUs, 10000000);
  ASSERT_EQ(m_host.m_log.m_lines.size(), 1u);
  EXPECT_EQ(m_host.m_log.m_lines[0], L"Integration time value out of range 10-10000000us !");
}

TEST_F(ControlPanelWindowTest, TimeArrowsStepAndSwitchToMicroseconds) {
  ClickArrow(PanelBox::IntegrationTime, +1);
  EXPECT_EQ(Shown(PanelBox::IntegrationTime), L"5");
  EXPECT_EQ(Device().integrationTimeUs, 5000);
  for (int i = 0; i < 4; ++i) ClickArrow(PanelBox::IntegrationTime, -1);
  EXPECT_EQ(Device().integrationTimeUs, 1000);
  EXPECT_EQ(Find<wxChoice>(ControlPanel::kTimeUnitListName)->GetStringSelection(), "ms");
  ClickArrow(PanelBox::IntegrationTime, -1);  // below 1 ms: on in µs
  // The step below 1 ms keeps 1000 µs and only switches the unit, nTimeUnit 2; from there each
  // click steps 100 µs, 1000 to 900.
  EXPECT_EQ(Shown(PanelBox::IntegrationTime), L"1000");
  EXPECT_EQ(Find<wxChoice>(ControlPanel::kTimeUnitListName)->GetStringSelection(), "us");
  EXPECT_EQ(m_panel->m_settings.nTimeUnit, 2);
  ClickArrow(PanelBox::IntegrationTime, -1);
  EXPECT_EQ(Shown(PanelBox::IntegrationTime), L"900");
  EXPECT_EQ(Device().integrationTimeUs, 900);
  EXPECT_EQ(Arrows(PanelBox::IntegrationTime)->GetValue(), 0) << "the arrows never run into their ends";
}

TEST_F(ControlPanelWindowTest, AverageFollowsTheBoxAndRefusesZero) {
  // Without Enter the typed 25 reaches connection and settings; 0 is refused with the message and
  // one log line, the box returning to 1, from which the up arrow gives 2.
  Type(PanelBox::Average, "25", false);
  EXPECT_EQ(m_connection.GetAverage(), 25);
  EXPECT_EQ(m_panel->m_settings.nAverage, 25);
  wxTEST_DIALOG(Type(PanelBox::Average, "0", false),
                wxExpectModal<wxMessageDialog>(wxID_OK).Describe("the range message"));
  EXPECT_EQ(Shown(PanelBox::Average), L"1");
  EXPECT_EQ(m_connection.GetAverage(), 1);
  EXPECT_EQ(m_host.m_log.m_lines, std::vector<std::wstring>{L"Average times value out of range 1-10000!"});
  ClickArrow(PanelBox::Average, +1);
  EXPECT_EQ(Shown(PanelBox::Average), L"2");
  EXPECT_EQ(m_connection.GetAverage(), 2);
}

TEST_F(ControlPanelWindowTest, BoxcarArrowsAndTypingReachTheDevice) {
  // Typed text applies without Enter here too; the arrows step by one, 7 to 8 and back, each step
  // reaching the device.
  Type(PanelBox::Boxcar, "7", false);
  EXPECT_EQ(Device().boxcar, 7);
  ClickArrow(PanelBox::Boxcar, +1);
  EXPECT_EQ(Device().boxcar, 8);
  EXPECT_EQ(Shown(PanelBox::Boxcar), L"8");
  ClickArrow(PanelBox::Boxcar, -1);
  EXPECT_EQ(Device().boxcar, 7);
  EXPECT_EQ(m_panel->m_settings.nBoxcar, 7);
}

TEST_F(ControlPanelWindowTest, TriggerOutputShowsThePulsesAndLocksTheTime) {
  // Row 4 shows the pulse group with 10, 10 and 1, disables the time box, its arrows and the unit
  // list, and sends the mode and pulse values to the device.
  Choose(ControlPanel::kTriggerListName, 4);
  UpdateStates();
  EXPECT_TRUE(m_panel->IsPulseGroupShown());
  EXPECT_TRUE(Box(PanelBox::PulseHigh)->IsShownOnScreen());
  EXPECT_EQ(Shown(PanelBox::PulseHigh), L"10");
  EXPECT_EQ(Shown(PanelBox::PulseLow), L"10");
  EXPECT_EQ(Shown(PanelBox::PulseCount), L"1");
  EXPECT_FALSE(Box(PanelBox::IntegrationTime)->IsEnabled());
  EXPECT_FALSE(Arrows(PanelBox::IntegrationTime)->IsEnabled());
  EXPECT_FALSE(Find<wxChoice>(ControlPanel::kTimeUnitListName)->IsEnabled());
  SPSimDeviceState device = Device();
  EXPECT_EQ(device.triggerMode, 21);
  EXPECT_EQ(device.pulseHighMs, 10);
  EXPECT_EQ(device.pulseLowMs, 10);
  EXPECT_EQ(device.pulseCount, 1);
  EXPECT_EQ(device.pulseFlag, 1);

  // A pulse-high of 0 becomes 1 with no message box expected; the count's up arrow then gives 2.
  Type(PanelBox::PulseHigh, "0", true);
  EXPECT_EQ(Shown(PanelBox::PulseHigh), L"1");
  ClickArrow(PanelBox::PulseCount, +1);
  EXPECT_EQ(Shown(PanelBox::PulseCount), L"2");
  device = Device();
  EXPECT_EQ(device.pulseHighMs, 1);
  EXPECT_EQ(device.pulseCount, 2);

  Choose(ControlPanel::kTriggerListName, 0);
  UpdateStates();
  EXPECT_FALSE(Box(PanelBox::PulseHigh)->IsShownOnScreen());
  EXPECT_TRUE(Box(PanelBox::IntegrationTime)->IsEnabled());
  EXPECT_EQ(Device().triggerMode, 17);
}

// The darkest luminance (0 to 255) of a control as it is drawn: its text or its arrows' signs.
int DarkestInk(wxWindow* control, const char* shot) {
  // Screenshots the control and reads the PNG back, giving -1 when either fails; luminance is (30
  // R + 59 G + 11 B) / 100 in integers, so a pixel (200, 100, 50) gives (6000 + 5900 + 550) / 100
  // = 124.
  const std::filesystem::path file = ArtifactPath(shot);
  if (!SaveWindowScreenshot(control, file)) return -1;
  wxImage image;
  if (!image.LoadFile(file.string(), wxBITMAP_TYPE_PNG)) return -1;
  int darkest = 255;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      darkest =
          std::min(darkest, (image.GetRed(x, y) * 30 + image.GetGreen(x, y) * 59 + image.GetBlue(x, y) * 11) / 100);
  return darkest;
}

TEST_F(ControlPanelWindowTest, ControlsDisabledInTriggerOutputLookDisabled) {
  // The boxcar's box and arrows stay enabled and show what enabled looks like.
  const int enabledBox = DarkestInk(Box(PanelBox::Boxcar), "control_panel_enabled_box.png");
  const int enabledArrows = DarkestInk(Arrows(PanelBox::Boxcar), "control_panel_enabled_arrows.png");
  ASSERT_GE(enabledBox, 0);
  ASSERT_GE(enabledArrows, 0);
  // Still enabled here, the time arrows must draw exactly as dark as the boxcar's, which makes the
  // boxcar a valid reference.
  EXPECT_EQ(DarkestInk(Arrows(PanelBox::IntegrationTime), "control_panel_time_arrows.png"), enabledArrows);

  Choose(ControlPanel::kTriggerListName, 4);
  UpdateStates();
  ASSERT_FALSE(Arrows(PanelBox::IntegrationTime)->IsEnabled());
  // Disabled, the time's box, its arrows and the unit list are drawn greyed: nothing as dark as
  // the enabled controls' text and signs.
  struct Case {
    const char* name;
    wxWindow* control;
    int enabledInk;
  };
  const Case cases[] = {
      {"time_box", Box(PanelBox::IntegrationTime), enabledBox},
      {"time_arrows", Arrows(PanelBox::IntegrationTime), enabledArrows},
      {"unit_list", Find<wxChoice>(ControlPanel::kTimeUnitListName), enabledBox},
  };
  const auto shotOf = [](const Case& c) { return std::string("control_panel_disabled_") + c.name + ".png"; };
  // The theme fades a control's colours to its new state over a short transition: its end is
  // waited for.
  (void)RunEventLoopUntil(
      [&] {
        // New screenshots are taken until every disabled control's darkest pixel is over 40 steps
        // lighter than its enabled reference, e.g. above 80 for a reference of 40; the poll's
        // result is ignored as the loop below checks each case by name.
        return std::all_of(std::begin(cases), std::end(cases), [&](const Case& c) {
          return DarkestInk(c.control, shotOf(c).c_str()) > c.enabledInk + 40;
        });
      },
      10s);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.control->IsEnabled());
    EXPECT_GT(DarkestInk(c.control, shotOf(c).c_str()), c.enabledInk + 40);
  }
  // Back in Normal mode they look enabled again.
  Choose(ControlPanel::kTriggerListName, 0);
  UpdateStates();
  (void)RunEventLoopUntil(
      [&] { return DarkestInk(Arrows(PanelBox::IntegrationTime), "control_panel_time_arrows.png") == enabledArrows; },
      10s);
  // Back in Normal the arrows must match the enabled reference exactly, after the fade has been
  // waited out again.
  EXPECT_EQ(DarkestInk(Arrows(PanelBox::IntegrationTime), "control_panel_time_arrows.png"), enabledArrows);
}

TEST_F(ControlPanelWindowTest, RemoveBackgroundNeedsABackground) {
  // Without a saved background the click brings a message and the box stays unchecked; once the
  // host reports one, the same click checks it.
  wxTEST_DIALOG(Click(ControlPanel::kRemoveBackgroundName),
                wxExpectModal<wxMessageDialog>(wxID_OK).Describe("background not saved"));
  UpdateStates();
  EXPECT_FALSE(Find<wxCheckBox>(ControlPanel::kRemoveBackgroundName)->GetValue());
  EXPECT_EQ(m_panel->m_settings.bRemoveBackground, 0);
  m_host.m_bBackground = true;
  Click(ControlPanel::kRemoveBackgroundName);
  UpdateStates();
  EXPECT_TRUE(Find<wxCheckBox>(ControlPanel::kRemoveBackgroundName)->GetValue());
  EXPECT_EQ(m_panel->m_settings.bRemoveBackground, 1);
}

TEST_F(ControlPanelWindowTest, DisplayAndNonlinearBoxesSetTheFlags) {
  // FWHM is not clicked and stays 0; the nonlinear click asks the host to save true exactly once.
  Click(ControlPanel::kShowPeakName);
  Click(ControlPanel::kShowCwlName);
  Click(ControlPanel::kNonlinearName);
  EXPECT_EQ(m_panel->m_settings.bShowPeak, 1);
  EXPECT_EQ(m_panel->m_settings.bShowFwhm, 0);
  EXPECT_EQ(m_panel->m_settings.bShowCwl, 1);
  EXPECT_EQ(m_panel->m_settings.bNonlinearCorrection, 1);
  EXPECT_EQ(m_host.m_nonlinearSaves, std::vector<bool>{true});
}

TEST_F(ControlPanelWindowTest, SetPanelValuesShowsThePagesValues) {
  // 1500000 µs with unit 1 shows as 1.500, with three decimals, and selects "s".
  AcquisitionSettings values = m_panel->m_settings;
  values.nIntegrationTime = 1500000;
  values.nAverage = 12;
  values.nTimeUnit = 1;
  m_panel->SetPanelValues(values);
  EXPECT_EQ(Shown(PanelBox::IntegrationTime), L"1.500");
  EXPECT_EQ(Shown(PanelBox::Average), L"12");
  EXPECT_EQ(Find<wxChoice>(ControlPanel::kTimeUnitListName)->GetStringSelection(), "s");
}

// Every label, check box and list is at least as wide as its text needs, at the panel's minimum
// width, with the pulse group shown.
void ExpectNothingClipped(wxWindow* window) {
  // Hidden children are skipped with all they hold; labels, check boxes and lists are held to
  // their best width and to their parent's client width.
  for (wxWindow* child : window->GetChildren()) {
    if (!child->IsShown()) continue;
    if (dynamic_cast<wxStaticText*>(child) || dynamic_cast<wxCheckBox*>(child) || dynamic_cast<wxChoice*>(child)) {
      EXPECT_GE(child->GetSize().GetWidth(), child->GetBestSize().GetWidth()) << child->GetLabel().utf8_string();
      EXPECT_LE(child->GetRect().GetRight(), window->GetClientSize().GetWidth()) << child->GetLabel().utf8_string();
    }
    ExpectNothingClipped(child);
  }
}

TEST_F(ControlPanelWindowTest, ScreenshotsInEnglishAndChinese) {
  // Each language rebuilds the frame so its labels are created in that language; Trigger Output is
  // chosen so the pulse group is measured and pictured too.
  for (const UiLanguage language : {UiLanguage::English, UiLanguage::SimplifiedChinese}) {
    const bool chinese = language == UiLanguage::SimplifiedChinese;
    SCOPED_TRACE(chinese ? "Simplified Chinese" : "English");
    m_frame->Destroy();
    RunEventLoopFor(20ms);
    SetUiLanguage(language);
    Build();
    Choose(ControlPanel::kTriggerListName, 4);
    m_frame->Layout();
    RunEventLoopFor(200ms);
    ExpectNothingClipped(m_panel);
    EXPECT_TRUE(
        SaveWindowScreenshot(m_frame, ArtifactPath(chinese ? "control_panel_zh_CN.png" : "control_panel_en.png")));
  }
}

}  // namespace
