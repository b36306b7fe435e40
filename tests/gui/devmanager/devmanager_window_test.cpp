// The device manager and the wavelength-calibration dialog under a real display, inside the
// main frame: the Device Manager command, the Simulator box, the automatic connection of the
// simulated device with its list row and information tree, Disconnect, closing and reopening,
// the device-change notification, and Read and Write of the calibration.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "core/spectrometer.h"
#include "core/wavelength_calibration.h"
#include "platform/base/string_table.h"
#include "platform/spectrometer/include/spectrometer_sim.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "shell/command_ids.h"
#include "shell/dev_manager.h"
#include "shell/lumvia_app.h"
#include "shell/main_frame.h"
#include "shell/wave_cal.h"
#include "tests/gui/shell/shell_test_support.h"
#include "tests/gui/support/gui_test.h"

using namespace std::chrono_literals;
using namespace cmd;

namespace {

// Every test starts from the library's defaults, on the real clock.
class DevManagerWindowTest : public testing::Test {
 protected:
  // The manager is created with the main frame and only shown by its command; the simulator is
  // reset and its noise switched off so device values are the same in every test.
  void SetUp() override {
    SPSimReset();
    SPSimSetNoise(0);
    SetUiLanguage(UiLanguage::English);
    m_frame = StartMainFrame();
    ASSERT_NE(m_frame, nullptr);
    m_manager = m_frame->m_devManager;
    ASSERT_NE(m_manager, nullptr);
  }
  void TearDown() override {
    // Skipped when a test has already closed the frame and set m_frame to null.
    if (m_frame) {
      EXPECT_TRUE(CloseMainFrame(m_frame));
    }
    SetUiLanguage(UiLanguage::English);
    SPSimReset();
  }

  void Command(int id) { SendFrameCommand(*m_frame, id); }
  template <typename T>
  T* Control(int id) const {
    // Looks up by id under the manager; a missing id or another class gives null with a failure
    // naming the id.
    auto* control = dynamic_cast<T*>(m_manager->FindWindow(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
  }
  void Click(int buttonId) {
    // Sends the click event straight to the button, so its handler has run when this returns.
    wxButton* button = Control<wxButton>(buttonId);
    wxCommandEvent event(wxEVT_BUTTON, buttonId);
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
  }
  void Tick(int boxId, bool on) {
    // SetValue alone sends no check-box event, so the event with the new state is sent by hand.
    wxCheckBox* box = Control<wxCheckBox>(boxId);
    box->SetValue(on);
    wxCommandEvent event(wxEVT_CHECKBOX, boxId);
    event.SetEventObject(box);
    event.SetInt(on ? 1 : 0);
    box->ProcessWindowEvent(event);
  }
  std::wstring Cell(long row, int column) const {
    wxListCtrl* list = Control<wxListCtrl>(CDevManager::kIdDeviceList);
    return FromWx(list->GetItemText(row, column));
  }
  std::vector<std::wstring> TreeTexts() const {
    // Only the root and its direct children are read, in order; a tree without a root gives an
    // empty list.
    wxTreeCtrl* tree = Control<wxTreeCtrl>(CDevManager::kIdInfoTree);
    std::vector<std::wstring> texts;
    const wxTreeItemId root = tree->GetRootItem();
    if (!root.IsOk()) return texts;
    texts.push_back(FromWx(tree->GetItemText(root)));
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(root, cookie); child.IsOk(); child = tree->GetNextChild(root, cookie))
      texts.push_back(FromWx(tree->GetItemText(child)));
    return texts;
  }

  CMainFrame* m_frame = nullptr;
  CDevManager* m_manager = nullptr;
};

TEST_F(DevManagerWindowTest, SimulatorConnectsShowsItsTreeDisconnectsAndSurvivesClosing) {
  // Hidden at first; the command shows it with four columns, an empty list, Auto Connect on and
  // Simulator off.
  EXPECT_FALSE(m_manager->IsShown());
  Command(ID_DEVICE_MANAGER);
  ASSERT_TRUE(m_manager->IsShown());
  EXPECT_EQ(FromWx(m_manager->GetTitle()), L"Device Manager");
  wxListCtrl* list = Control<wxListCtrl>(CDevManager::kIdDeviceList);
  ASSERT_EQ(list->GetColumnCount(), 4);
  EXPECT_EQ(list->GetItemCount(), 0);
  EXPECT_TRUE(Control<wxCheckBox>(CDevManager::kIdAutoConnectBox)->GetValue());
  EXPECT_FALSE(Control<wxCheckBox>(CDevManager::kIdSimulatorBox)->GetValue());

  // The next tick lists the simulated device and connects it.
  Tick(CDevManager::kIdSimulatorBox, true);
  // Up to 10 s for the row and the connection; the row is then selected and the frame's store
  // holds the device's 2048-point grid.
  ASSERT_TRUE(RunEventLoopUntil([&] { return m_manager->IsConnected() && list->GetItemCount() == 1; }, 10s));
  EXPECT_EQ(Cell(0, 0), L"1");
  EXPECT_EQ(Cell(0, 1), L"SIM-2048");
  EXPECT_EQ(Cell(0, 2), L"SIMU00009999");
  EXPECT_EQ(Cell(0, 3), L"Connected");
  EXPECT_EQ(list->GetItemState(0, wxLIST_STATE_SELECTED), wxLIST_STATE_SELECTED);
  EXPECT_EQ(m_manager->Connection().GetDeviceId(), SIMULATED_DEVICE_ID);
  EXPECT_EQ(m_frame->m_store.GetCurrentCount(), 2048) << "the device's grid";

  const std::vector<std::wstring> tree = TreeTexts();
  // The tree is the root plus ten detail lines, of which only some are compared.
  ASSERT_EQ(tree.size(), 11u);
  EXPECT_EQ(tree[0], L"Spectrometer");
  EXPECT_EQ(tree[1], L"  Model: SIM-2048");
  EXPECT_EQ(tree[2], L"  SN: SIMU00009999");
  EXPECT_EQ(tree[3], L"  Wavelength: 200.00-1100.00 nm");
  EXPECT_EQ(tree[6], L"  Detector: 2048 pixles");
  EXPECT_EQ(tree[10], L"  Firmware: 2.1.2021");
  EXPECT_TRUE(SaveWindowScreenshot(m_manager, ArtifactPath("devmanager_connected.png")));

  // The frame's connection indicator follows.
  EXPECT_TRUE(RunEventLoopUntil([&] { return m_frame->IsConnected(); }, 10s));

  // Disconnect, with Auto Connect off so that it stays so.
  Tick(CDevManager::kIdAutoConnectBox, false);
  // Auto Connect is off before Disconnect, so the 1.2 s wait shows no reconnection; the row reads
  // IDLE at once and the simulator reports no open handle.
  Click(CDevManager::kIdDisconnectButton);
  EXPECT_FALSE(m_manager->IsConnected());
  EXPECT_EQ(Cell(0, 3), L"IDLE");
  RunEventLoopFor(1200ms);
  EXPECT_FALSE(m_manager->IsConnected());
  SPSimDeviceState device{};
  ASSERT_EQ(SPSimGetDeviceState(SIMULATED_DEVICE_ID, &device), 1);
  EXPECT_EQ(device.openHandles, 0);
  EXPECT_TRUE(SaveWindowScreenshot(m_manager, ArtifactPath("devmanager_disconnected.png")));

  // Closing only hides it; reopened, it shows the same list and connects again on request.
  m_manager->Close();
  // Close only hides the window: the frame keeps the same manager, whose list still holds the row,
  // and Connect reconnects before Click returns.
  RunEventLoopFor(50ms);
  EXPECT_FALSE(m_manager->IsShown());
  EXPECT_EQ(m_frame->m_devManager, m_manager);
  Command(ID_DEVICE_MANAGER);
  EXPECT_TRUE(m_manager->IsShown());
  ASSERT_EQ(list->GetItemCount(), 1);
  EXPECT_EQ(Cell(0, 3), L"IDLE");
  Click(CDevManager::kIdConnectButton);
  EXPECT_TRUE(m_manager->IsConnected());
  EXPECT_EQ(Cell(0, 3), L"Connected");
}

TEST_F(DevManagerWindowTest, PluggedDeviceIsListedThroughTheLibraryNotification) {
  // Two devices: listed, none connected by itself.
  Tick(CDevManager::kIdSimulatorBox, true);
  // No search is clicked: the second device appears only through the simulator's attach
  // notification, appended after the simulated one, and goes again on detach while the connection
  // stays.
  ASSERT_TRUE(RunEventLoopUntil([&] { return m_manager->Model().Devices().size() == 1; }, 5s));
  ASSERT_TRUE(RunEventLoopUntil([&] { return m_manager->IsConnected(); }, 3s));
  ASSERT_EQ(SPSimAttach(1001, nullptr), 1);
  ASSERT_TRUE(RunEventLoopUntil([&] { return m_manager->Model().Devices().size() == 2; }, 5s));
  EXPECT_EQ(m_manager->Model().Devices()[0].m_nId, SIMULATED_DEVICE_ID);
  EXPECT_EQ(m_manager->Model().Devices()[1].m_nId, 1001);
  // Unplugged again: the entry goes.
  ASSERT_EQ(SPSimDetach(1001), 1);
  ASSERT_TRUE(RunEventLoopUntil([&] { return m_manager->Model().Devices().size() == 1; }, 5s));
  EXPECT_TRUE(m_manager->IsConnected()) << "the simulated device stays connected";
}

TEST_F(DevManagerWindowTest, SerialNumberColumnShowsTheWholeSerialNumber) {
  // The list draws a cell's text this far in from each side of its column, and cuts it short
  // with an ellipsis when it does not fit in between.
  constexpr int kCellTextMarginsPx = 2 * 4;
  Command(ID_DEVICE_MANAGER);
  // Attached before the Simulator box is ticked; the list must then show both rows.
  ASSERT_EQ(SPSimAttach(12345678, nullptr), 1);
  Tick(CDevManager::kIdSimulatorBox, true);
  wxListCtrl* list = Control<wxListCtrl>(CDevManager::kIdDeviceList);
  ASSERT_TRUE(RunEventLoopUntil([&] { return m_manager->Model().Devices().size() == 2 && list->GetItemCount() == 2; }, 10s));
  EXPECT_EQ(Cell(0, 2), L"SIMU12345678");  // the library lists its devices before the simulated one
  // Every cell of both rows must fit its column with the margins, no column may be narrower than
  // 100 px, and all columns must fit in the list together.
  for (long row = 0; row < list->GetItemCount(); ++row)
    for (int column = 0; column < list->GetColumnCount(); ++column) {
      SCOPED_TRACE(testing::Message() << "row " << row << ", column " << column);
      EXPECT_GE(list->GetColumnWidth(column),
                list->GetTextExtent(ToWx(Cell(row, column))).GetWidth() + kCellTextMarginsPx);
    }
  // Every column stays as wide as before, and the list shows them all side by side.
  int columnsWidth = 0;
  for (int column = 0; column < list->GetColumnCount(); ++column) {
    EXPECT_GE(list->GetColumnWidth(column), 100) << column;
    columnsWidth += list->GetColumnWidth(column);
  }
  EXPECT_LE(columnsWidth, list->GetClientSize().GetWidth());
  EXPECT_TRUE(SaveWindowScreenshot(m_manager, ArtifactPath("devmanager_serial_numbers.png")));

  // Texts too wide for the window (here in a larger font) widen the window with the columns.
  const int windowWidth = m_manager->GetSize().GetWidth();
  // The doubled font and a Search click make the texts wider than the window: the serial number
  // must still fit, the window must grow, and the columns must still fit in the list.
  list->SetFont(list->GetFont().Scaled(2.0f));
  Click(CDevManager::kIdSearchButton);
  RunEventLoopFor(50ms);
  columnsWidth = 0;
  for (int column = 0; column < list->GetColumnCount(); ++column) columnsWidth += list->GetColumnWidth(column);
  EXPECT_GE(list->GetColumnWidth(2), list->GetTextExtent(ToWx(Cell(0, 2))).GetWidth() + kCellTextMarginsPx);
  EXPECT_GT(m_manager->GetSize().GetWidth(), windowWidth);
  EXPECT_LE(columnsWidth, list->GetClientSize().GetWidth());
}

TEST_F(DevManagerWindowTest, ClosingTheFrameClosesTheDevice) {
  Tick(CDevManager::kIdSimulatorBox, true);
  // Closing the frame while connected must leave the simulator with no open handle and in state 1;
  // m_frame is cleared so TearDown closes nothing again.
  ASSERT_TRUE(RunEventLoopUntil([&] { return m_manager->IsConnected(); }, 5s));
  ASSERT_TRUE(CloseMainFrame(m_frame));
  m_frame = nullptr;
  SPSimDeviceState device{};
  ASSERT_EQ(SPSimGetDeviceState(SIMULATED_DEVICE_ID, &device), 1);
  EXPECT_EQ(device.openHandles, 0);
  EXPECT_EQ(device.state, 1);
}

// A message box whose text is checked, answered with `answer`.
class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage> {
 public:
  // Compares the message text exactly and answers with the given result, such as wxID_OK, wxID_YES
  // or wxID_NO; in a wxTEST_DIALOG list each expectation meets the next modal in order.
  ExpectMessage(std::wstring text, int answer) : m_text(std::move(text)), m_answer(answer) {}

 protected:
  int OnInvoked(wxMessageDialog* dialog) const override {
    EXPECT_EQ(FromWx(dialog->GetMessage()), m_text);
    return m_answer;
  }

 private:
  std::wstring m_text;
  int m_answer;
};

TEST_F(DevManagerWindowTest, WavelengthCalibrationReadsFromTheFrameCommand) {
  // Without a device Read reports its failure; Write is not offered in English.
  class ReadTwice : public wxExpectModalBase<CWaveCal, ReadTwice> {
   protected:
    // Runs while the frame's command holds the dialog modal: it checks that Write is hidden in
    // English, then presses Read, whose failure box is met by the next expectation, and closes
    // with Cancel.
    int OnInvoked(CWaveCal* dialog) const override {
      auto* write = dynamic_cast<wxButton*>(dialog->FindWindow(CWaveCal::kIdWriteButton));
      EXPECT_TRUE(write && !write->IsShown());
      wxCommandEvent read(wxEVT_BUTTON, CWaveCal::kIdReadButton);
      dialog->FindWindow(CWaveCal::kIdReadButton)->ProcessWindowEvent(read);
      return wxID_CANCEL;
    }
  };
  wxTEST_DIALOG(Command(ID_WAVELENGTH_CALIBRATE_INFO), ReadTwice(), ExpectMessage(L"Read data fail !", wxID_OK));

  Tick(CDevManager::kIdSimulatorBox, true);
  ASSERT_TRUE(RunEventLoopUntil([&] { return m_manager->IsConnected(); }, 5s));
  // Built directly rather than through the command, the dialog is not run modally; only the
  // message box from its Read handler is expected.
  CWaveCal dialog(m_frame, m_manager->Connection());
  wxCommandEvent read(wxEVT_BUTTON, CWaveCal::kIdReadButton);
  class ExpectReadout : public wxExpectModalBase<wxMessageDialog, ExpectReadout> {
   protected:
    int OnInvoked(wxMessageDialog* box) const override {
      const std::wstring text = FromWx(box->GetMessage());
      // rfind starting at 0 tests that the text begins with the C0 line; the date is looked for
      // after a CRLF.
      EXPECT_EQ(text.rfind(L"C0:  ", 0), 0u) << text;
      EXPECT_NE(text.find(L"\r\nDate:  2021-03-15"), std::wstring::npos) << text;
      EXPECT_EQ(FromWx(box->GetTitle()), L"Note");
      return wxID_OK;
    }
  };
  wxTEST_DIALOG(dialog.FindWindow(CWaveCal::kIdReadButton)->ProcessWindowEvent(read), ExpectReadout());
}

TEST_F(DevManagerWindowTest, WavelengthCalibrationWritesCheckedEditsAfterConfirmation) {
  // In Traditional Chinese the Write button is shown; the four edits have consecutive ids from
  // kIdC0Edit.
  SetUiLanguage(UiLanguage::TraditionalChinese);
  Tick(CDevManager::kIdSimulatorBox, true);
  ASSERT_TRUE(RunEventLoopUntil([&] { return m_manager->IsConnected(); }, 5s));
  CWaveCal dialog(m_frame, m_manager->Connection());
  auto* write = dynamic_cast<wxButton*>(dialog.FindWindow(CWaveCal::kIdWriteButton));
  ASSERT_NE(write, nullptr);
  EXPECT_TRUE(write->IsShown());
  const auto edit = [&](int i) { return dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CWaveCal::kIdC0Edit + i)); };
  const auto pressWrite = [&] {
    wxCommandEvent event(wxEVT_BUTTON, CWaveCal::kIdWriteButton);
    write->ProcessWindowEvent(event);
  };
  SPSimDeviceState before{};
  ASSERT_EQ(SPSimGetDeviceState(SIMULATED_DEVICE_ID, &before), 1);

  // An empty box is refused, nothing is written.
  edit(0)->SetValue("190.5");
  edit(1)->SetValue("0.45");
  edit(2)->SetValue("");
  edit(3)->SetValue("0");
  // The empty C2 is refused with its own message before any confirmation is asked.
  wxTEST_DIALOG(pressWrite(), ExpectMessage(L"請為 C2 輸入一個數字。", wxID_OK));
  // Asked, and declined.
  edit(2)->SetValue("-1e-5");
  // The confirmation text comes from the string table, so the test follows it; answered No,
  // calibration[0] stays as before.
  wxTEST_DIALOG(pressWrite(), ExpectMessage(LoadResString(IDS_WAVECAL_CONFIRM_WRITE), wxID_NO));
  SPSimDeviceState unchanged{};
  ASSERT_EQ(SPSimGetDeviceState(SIMULATED_DEVICE_ID, &unchanged), 1);
  EXPECT_EQ(unchanged.calibration[0], before.calibration[0]);
  // Asked, and confirmed.
  wxTEST_DIALOG(pressWrite(), ExpectMessage(LoadResString(IDS_WAVECAL_CONFIRM_WRITE), wxID_YES),
                ExpectMessage(L"Write calibration data successfully !", wxID_OK));
  // After Yes and the success box, C0 and C2 hold the typed values and the date is today's UTC
  // date in the calibration date format.
  SPSimDeviceState after{};
  ASSERT_EQ(SPSimGetDeviceState(SIMULATED_DEVICE_ID, &after), 1);
  EXPECT_DOUBLE_EQ(after.calibration[0], 190.5);
  EXPECT_DOUBLE_EQ(after.calibration[2], -1e-5);
  EXPECT_STREQ(after.calibrationDate, CalibrationDateText(TodayUtc()).c_str());
}

}  // namespace
