// The integration-time boxes of the background page, the reference page and the control panel in
// the running program, typed into and clicked as the operator does: text that is no number and
// values outside the device's range give the same note in each, text that is no number keeps the
// time in force, and every box shows the time the device runs (the stand-in's own state).

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "core/time_text.h"
#include "platform/spectrometer/include/spectrometer_sim.h"
#include "platform/wx/wx_text.h"
#include "shell/control_panel.h"
#include "shell/main_frame.h"
#include "shell/setting_view.h"
#include "tests/gui/shell/live_view_test.h"
#include "tests/gui/shell/wizard_page_in_frame.h"
#include "tests/gui/support/gui_test.h"
#include "views/cursor_spin.h"
#include "wizards/prop_sheet.h"

using namespace std::chrono_literals;

namespace {

constexpr const wchar_t* kTimeRangeNote = L"Integration time value out of range 10-10000000us !";

// Clicks into the edit, selects its text and types `text` (an empty text: Backspace) and Return,
// as the operator does.
void TypeWithReturn(wxTextCtrl* edit, const char* text) {
  TypeInto(edit, text);
  wxUIActionSimulator keys;
  if (!*text) keys.Char(WXK_BACK);
  keys.Char(WXK_RETURN);
  ASSERT_TRUE(HandleSimulatedInput());
}

// Clicks the lower or the upper half of a page's spin.
void ClickSpin(CCursorSpin* spin, bool up) {
  const wxRect rect = spin->GetScreenRect();
  wxUIActionSimulator pointer;
  pointer.MouseMove(rect.x + rect.width / 2, up ? rect.y + rect.height / 4 : rect.y + rect.height * 3 / 4);
  pointer.MouseClick();
  ASSERT_TRUE(HandleSimulatedInput());
}

// Clicks the minus (left) or plus (right) half of the control panel's arrows.
void ClickPanelArrows(wxWindow* arrows, bool up) {
  const wxRect rect = arrows->GetScreenRect();
  wxUIActionSimulator pointer;
  pointer.MouseMove(up ? rect.x + rect.width * 3 / 4 : rect.x + rect.width / 4, rect.y + rect.height / 2);
  pointer.MouseClick();
  ASSERT_TRUE(HandleSimulatedInput());
}

// Picks a row of a unit list as the operator's selection does.
void ChooseUnit(wxChoice* list, TimeUnit unit) {
  list->SetSelection(ToCode(unit));
  wxCommandEvent event(wxEVT_CHOICE, list->GetId());
  event.SetEventObject(list);
  event.SetInt(ToCode(unit));
  list->ProcessWindowEvent(event);
  HandlePostedEvents();
}

class AcquisitionTimeBoxTest : public LiveViewTest {
 protected:
  void SetUp() override { StartWithDevice("lamp"); }

  ControlPanel& Panel() const { return m_frame->SettingView().GetControlPanel(); }
  wxTextCtrl* PanelTimeBox() const {
    return dynamic_cast<wxTextCtrl*>(
        wxWindow::FindWindowByName(ControlPanel::kBoxNames[static_cast<int>(PanelBox::IntegrationTime)], &Panel()));
  }
  wxWindow* PanelTimeArrows() const {
    return wxWindow::FindWindowByName(ControlPanel::kArrowNames[static_cast<int>(PanelBox::IntegrationTime)], &Panel());
  }
  wxChoice* PanelUnitList() const {
    return dynamic_cast<wxChoice*>(wxWindow::FindWindowByName(ControlPanel::kTimeUnitListName, &Panel()));
  }
  static int DeviceUs() {
    SPSimDeviceState state{};
    EXPECT_EQ(SPSimGetDeviceState(kDeviceId, &state), 1);
    return state.integrationTimeUs;
  }
  // The time a box shows, in µs (none when it shows no number).
  static std::optional<double> ShownUs(wxTextCtrl* box, TimeUnit unit) {
    return ParseTimeText(FromWx(box->GetValue()), unit, TimeUnit::Us);
  }
  TimeUnit PanelUnit() const { return TimeUnitFromCode(PanelUnitList()->GetSelection()).value_or(TimeUnit::Ms); }

  // Runs the background page (with its acquisition controls) or the reference page on the frame.
  void RunPage(bool reference, const std::function<void(CPageAcquisitionRow&)>& script) {
    RunPageOnFrame(
        *m_frame, reference ? FramePage::Reference : FramePage::Background,
        [&](CPropSheet& sheet) {
          script(reference ? sheet.m_pageReference.Controls() : sheet.m_pageBackground.Controls());
        },
        reference ? "reference_page_time_box.png" : "background_page_time_box.png");
  }
};

// What one window does with a typed time: the note (empty: none), and what the boxes and the
// device hold afterwards.
struct TypedCase {
  const char* typed;
  bool note;
  int deviceUs;  // the time the device runs afterwards; the boxes show it
};

// From 4 ms in the ms unit.
constexpr TypedCase kTypedCases[] = {
    {"abc", true, 4000},        // no number: the time in force stays
    {"6", false, 6000},         // accepted as typed
    {"4x", true, 6000},         // still no number
    {"0", true, 10},            // below the device's range: its minimum
    {"20000", true, 10000000},  // above: its maximum
    {"", true, 10000000},       // an empty box is no number either
    {"4", false, 4000},
};

TEST_F(AcquisitionTimeBoxTest, BadTimesGiveTheSameNoteInThePagesAndThePanelAndTheBoxesShowTheDevicesTime) {
  for (const char* window : {"background page", "reference page", "control panel"}) {
    SCOPED_TRACE(window);
    const auto run = [&](wxTextCtrl* edit, wxChoice* unitList) {
      ASSERT_NE(edit, nullptr);
      ASSERT_EQ(DeviceUs(), 4000);
      ASSERT_EQ(unitList->GetSelection(), ToCode(TimeUnit::Ms));
      for (const TypedCase& c : kTypedCases) {
        SCOPED_TRACE(testing::Message() << "typed \"" << c.typed << "\"");
        std::wstring note;
        if (c.note) {
          wxTEST_DIALOG(TypeWithReturn(edit, c.typed), ReadMessage(note));
          EXPECT_EQ(note, kTimeRangeNote);
        } else {
          TypeWithReturn(edit, c.typed);
        }
        EXPECT_EQ(DeviceUs(), c.deviceUs);
        EXPECT_EQ(ShownUs(edit, TimeUnit::Ms), c.deviceUs) << FromWx(edit->GetValue());
        EXPECT_EQ(ShownUs(PanelTimeBox(), PanelUnit()), c.deviceUs) << FromWx(PanelTimeBox()->GetValue());
        EXPECT_EQ(Settings().nIntegrationTime, c.deviceUs);
      }
    };
    if (std::string(window) == "control panel") {
      run(PanelTimeBox(), PanelUnitList());
    } else {
      RunPage(std::string(window) == "reference page",
              [&](CPageAcquisitionRow& controls) { run(controls.TimeEdit(), controls.UnitList()); });
    }
  }
}

TEST_F(AcquisitionTimeBoxTest, TimeArrowsInSecondsBelowATenthGiveTheDeviceMinimumWithTheNote) {
  // On a page: its unit list, 0.1 s typed, then its down arrow clicked.
  RunPage(false, [&](CPageAcquisitionRow& controls) {
    ChooseUnit(controls.UnitList(), TimeUnit::S);
    EXPECT_EQ(PanelUnit(), TimeUnit::S) << "the panel takes the page's unit";
    TypeWithReturn(controls.TimeEdit(), "0.1");
    ASSERT_EQ(DeviceUs(), 100000);
    std::wstring note;
    wxTEST_DIALOG(ClickSpin(controls.TimeSpin(), false), ReadMessage(note));
    EXPECT_EQ(note, kTimeRangeNote);
    EXPECT_EQ(DeviceUs(), 10);
    EXPECT_EQ(FromWx(controls.TimeEdit()->GetValue()), L"0.000010");
    EXPECT_EQ(ShownUs(PanelTimeBox(), TimeUnit::S), 10);
    ClickSpin(controls.TimeSpin(), true);
    EXPECT_EQ(DeviceUs(), 100010) << "up again by 0.1 s";
  });

  // On the control panel: 0.1 s, then its minus arrow.
  TypeWithReturn(PanelTimeBox(), "0.1");
  ASSERT_EQ(DeviceUs(), 100000);
  std::wstring note;
  wxTEST_DIALOG(ClickPanelArrows(PanelTimeArrows(), false), ReadMessage(note));
  EXPECT_EQ(note, kTimeRangeNote);
  EXPECT_EQ(DeviceUs(), 10);
  EXPECT_EQ(FromWx(PanelTimeBox()->GetValue()), L"0.000010");
  EXPECT_EQ(Settings().nIntegrationTime, 10);
}

}  // namespace
