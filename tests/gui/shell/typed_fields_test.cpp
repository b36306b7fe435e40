// Every typed field whose value a measurement, a calibration or a file uses, typed into with real
// keys and never confirmed with Return; then the user leaves the field (Tab) or presses the button
// that uses it. The rule: what the program uses afterwards (the stand-in device's own state, the
// control panel's settings, the store, config.ini) is what the field shows, or the value was
// refused with its reason, the button stopped and the focus is back in the field.

#include "tests/gui/support/gui_test.h"  // before any wx header: the dialog hook

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/docview.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "chart/chart_serie_base.h"
#include "chart/wx/tw_chart_ctrl.h"
#include "platform/base/profile.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "platform/spectrometer/include/spectrometer_sim.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "shell/control_panel.h"
#include "shell/main_frame.h"
#include "shell/model/command_ids.h"
#include "shell/options_dialog.h"
#include "shell/setting_view.h"
#include "shell/wave_cal.h"
#include "tests/gui/shell/live_view_test.h"
#include "tests/gui/shell/shell_test_support.h"
#include "tests/gui/wizards/wizard_test_support.h"
#include "views/rel_irradiance_view.h"
#include "wizards/concentration_wizard.h"
#include "wizards/model/concentration_config.h"
#include "wizards/prop_sheet.h"
#include "wizards/wizard_power_page.h"
#include "wizards/wizard_raman_page.h"
#include "wizards/wizard_rel_irra_page1.h"
#include "wizards/wizard_rel_irra_page2.h"

using namespace std::chrono_literals;

namespace {

// The New Measurement chooser's Relative Irradiance button.
constexpr int kRelativeIrradianceButton = 1017;

// Answers a message box (Yes to a question, OK otherwise) and keeps its text.
class AnswerNote : public wxExpectModalBase<wxMessageDialog> {
 public:
  // Only a reference to the caller's vector is kept, so that vector must outlive every answer that
  // writes into it.
  explicit AnswerNote(std::vector<std::wstring>& texts) : m_texts(texts) {}

 protected:
  // The dialog hook calls this in place of showing the box; the id returned becomes the box's
  // result, Yes for a box with Yes/No buttons and OK for any other box.
  int OnInvoked(wxMessageDialog* box) const override {
    m_texts.push_back(FromWx(box->GetMessage()));
    return (box->GetMessageDialogStyle() & wxYES_NO) ? wxID_YES : wxID_OK;
  }

 private:
  std::vector<std::wstring>& m_texts;
};

// The texts of the `count` message boxes `action` shows (a further box is a failure).
std::vector<std::wstring> NotesOf(const std::function<void()>& action, size_t count) {
  std::vector<std::wstring> texts;
  std::vector<std::unique_ptr<AnswerNote>> answers;
  // One expectation is added per expected box and they are met in order; a box beyond `count`
  // fails the test, and with `count` 0 any box at all does.
  GuiTestHook hook(__FILE__, __LINE__, "NotesOf");
  for (size_t i = 0; i < count; ++i) {
    answers.push_back(std::make_unique<AnswerNote>(texts));
    hook.AddExpectation(*answers.back());
  }
  action();
  // Expectations still unmet after the action, meaning fewer boxes than `count`, are reported as
  // failures.
  hook.CheckUnmetExpectations();
  return texts;
}

void PressTab() {
  wxUIActionSimulator keys;
  // The Tab key is simulated as the user would press it; HandleSimulatedInput must process it so
  // the focus has moved before the caller goes on.
  keys.Char(WXK_TAB);
  ASSERT_TRUE(HandleSimulatedInput());
}

// Values are turned into text so they compare with the expected strings of the cases; %g drops
// trailing zeros, so Number(532.5) gives "532.5" and Number(0.75) gives "0.75".
std::wstring Int(int value) {
  return platform::FormatW(L"%d", value);
}
std::wstring Number(double value) {
  return platform::FormatW(L"%g", value);
}

// The windows with typed fields, each with the button that uses their values.
enum class Window {
  BackgroundPage,   // the acquisition controls; Save
  ReferencePage,    // the acquisition controls with the lamp's colour temperature; Save
  ControlPanel,     // the boxes; a command of the main window (Pause)
  PulseGroup,       // the trigger-pulse boxes of the Trigger Output mode; Pause
  PowerPage,        // the band; Finish
  RamanPage,        // the incident wavelength; Finish
  BeerLambertPage,  // the Beer-Lambert parameters; Back (leaving the page saves them)
  RangePage,        // the standard curve's wavelength and interval; Next
  CurvePoint,       // the standard curve's new point; Add Point
  CurveNames,       // the standard curve's unit, compound and note; Back
  Options,          // the file options; OK
  WaveCal,          // the wavelength-calibration coefficients (Traditional Chinese, which offers
                    // Write); Write
};

// An open window: where its fields are, and its button.
struct Opened {
  // The window whose children are searched for the case's field.
  wxWindow* window = nullptr;
  bool takesOnLeave = false;    // leaving a field takes its value (otherwise the button reads it)
  std::function<void()> press;  // the button that uses the values
  std::function<bool()> went;   // the button did its work (it was not stopped)
};

// Leave presses Tab after the typing; Button goes straight to the window's button with the focus
// still in the field.
enum class Then { Leave, Button };

// What a field shows afterwards, besides a text of its own: the text typed, or the text it showed
// before the typing.
constexpr const char* kTyped = nullptr;
// In RunCase kTyped is recognised as a null pointer and this marker by its text, so a case cannot
// expect a field to show the literal text "<before>".
constexpr const char kBefore[] = "<before>";

// Each row describes one field and what must follow its typing; RunCase checks the value used, the
// boxes shown, whether the button went through, and the text left in the field.
struct TypedCase {
  const char* name;
  Window window;
  int id;               // the field's window id (0: `boxName`)
  const char* boxName;  // a control panel box's window name
  const char* typed;
  Then then;
  std::function<std::wstring()> used;    // what the program uses, as text
  std::optional<std::wstring> expected;  // what it then uses; none: what it used before
  const char* shown;                     // kTyped, kBefore or the text the field shows
  std::vector<std::wstring> notes;       // the messages on the way, in order
  bool refused;                          // the value was refused or changed by its check
};

// The simulated device shows the lamp scene, and every case opens its window afresh through Open.
class TypedFieldsTest : public LiveViewTest {
 protected:
  void SetUp() override { StartWithDevice("lamp"); }
  // The settings typed here (export names, wizard values) are not left to the tests that follow.
  void TearDown() override {
    LiveViewTest::TearDown();
    ResetSettingsFiles();
  }

  ControlPanel& Panel() const { return m_frame->SettingView().GetControlPanel(); }
  // The stand-in device's own state.
  static SPSimDeviceState Device() {
    // The state starts zeroed and the query must return 1; after a failed query the zeroed state
    // is still returned, so later comparisons fail as well.
    SPSimDeviceState state{};
    EXPECT_EQ(SPSimGetDeviceState(kDeviceId, &state), 1);
    return state;
  }

  // Runs `script` on the window open, then closes it (Cancel when its button left it open).
  void Open(Window window, const std::function<void(Opened&)>& script);
  void OpenSheet(CPropSheet& sheet, const std::function<void(CWizardPage&)>& ready);
  template <class Dialog>
  void OpenDialog(int command, const std::function<void(Dialog&)>& script);
  void RunCase(const TypedCase& c, Opened& opened);
};

// RunModalWith runs the wizard modally and calls `ready` while it is shown; a sheet the script
// left open is cancelled so that RunWizard returns.
void TypedFieldsTest::OpenSheet(CPropSheet& sheet, const std::function<void(CWizardPage&)>& ready) {
  RunModalWith(
      sheet, [&] { return sheet.RunWizard(); },
      [&] {
        ready(*sheet.GetActivePage());
        if (sheet.IsModal()) ClickButton(&sheet, wxID_CANCEL);
      });
}

template <class Dialog>
void TypedFieldsTest::OpenDialog(int command, const std::function<void(Dialog&)>& script) {
  // Only dialogs of the requested type may run modally. As in the chooser test, the script is
  // queued before the command because the command blocks in the dialog's modal loop.
  const AllowRealModalDialogs allow([](wxDialog* dialog) { return dynamic_cast<Dialog*>(dialog) != nullptr; });
  wxTheApp->CallAfter([&] {
    RunEventLoopFor(50ms);
    Dialog* dialog = ShownModal<Dialog>();
    ASSERT_NE(dialog, nullptr);
    script(*dialog);
    if (dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
  });
  SendFrameCommand(*m_frame, command);
}

void TypedFieldsTest::Open(Window window, const std::function<void(Opened&)>& script) {
  // `press` builds a click on a button by id; `sheetButton` clicks a wizard button only once it is
  // enabled, since the sheet turns its buttons on and off as the page's state changes.
  const auto press = [](wxWindow* parent, int id) { return [parent, id] { EXPECT_TRUE(ClickButton(parent, id)); }; };
  const auto sheetButton = [](CPropSheet& sheet, int id) {
    return [&sheet, id] { EXPECT_TRUE(ClickWhenEnabled(&sheet, id)) << id; };
  };
  switch (window) {
    case Window::BackgroundPage:
    case Window::ReferencePage: {
      CPropSheet sheet(*m_frame, L"Typed fields");
      // The acquisition controls are switched on before the page is added.
      sheet.m_pageBackground.m_bShowAcqControls = true;
      const bool background = window == Window::BackgroundPage;
      if (background)
        sheet.AddPage(sheet.m_pageBackground);
      else
        sheet.AddPage(sheet.m_pageReferenceTemp);
      OpenSheet(sheet, [&](CWizardPage& page) {
        const int save = background ? CSaveBkPage::kSaveId : CSaveRefPage::kSaveId;
        // A reference to the page's stored flag, so `saved` reads it after the wait and not at
        // this point.
        const bool& stored = background ? sheet.m_pageBackground.m_bStored : sheet.m_pageReferenceTemp.m_bStored;
        const auto waiting = [&sheet, background] {
          return background ? sheet.m_pageBackground.IsSaveWaiting() : sheet.m_pageReferenceTemp.IsSaveWaiting();
        };
        // A save after a new setting stores a spectrum measured with it, once one has come.
        const auto saved = [&stored, waiting] {
          EXPECT_TRUE(RunEventLoopUntil([&] { return !waiting(); }, 10s));
          return stored;
        };
        // These pages take a value as the focus leaves the field, so `takesOnLeave` is true and
        // Save is the button.
        Opened opened{page.GetWindow(), true, press(page.GetWindow(), save), saved};
        script(opened);
      });
      return;
    }
    case Window::ControlPanel:
    case Window::PulseGroup: {
      // The trigger list is found by name inside the control panel; Pause is the button for both
      // panel windows.
      auto* trigger = dynamic_cast<wxChoice*>(wxWindow::FindWindowByName(ControlPanel::kTriggerListName, &Panel()));
      ASSERT_NE(trigger, nullptr);
      const auto choose = [trigger](TriggerMode mode) {
        // TriggerListIndexOf gives an optional row that is dereferenced, so the mode must be in
        // the list. SetSelection raises no event, which is why the choice event is built and sent
        // by hand.
        const int row = *TriggerListIndexOf(ToCode(mode));
        trigger->SetSelection(row);
        wxCommandEvent event(wxEVT_CHOICE, trigger->GetId());
        event.SetEventObject(trigger);
        event.SetInt(row);
        trigger->ProcessWindowEvent(event);
        // The pulse group moves the boxes below it: they are typed into where they are then.
        RunEventLoopFor(50ms);
      };
      if (window == Window::PulseGroup) choose(TriggerMode::TriggerOutput);
      // The button pauses acquisition; it went through when the frame's run state is Pause.
      Opened opened{&Panel(), true, [this] { SendFrameCommand(*m_frame, cmd::ID_PAUSE); },
                    [this] { return m_frame->GetRunState() == RunState::Pause; }};
      script(opened);
      // Afterwards acquisition is resumed and the trigger set back to Normal, so the next case
      // starts from the same state.
      SendFrameCommand(*m_frame, cmd::ID_RUN);
      if (window == Window::PulseGroup) choose(TriggerMode::Normal);
      return;
    }
    case Window::PowerPage:
    case Window::RamanPage: {
      CPropSheet sheet(*m_frame, L"Typed fields");
      ASSERT_TRUE(sheet.AddMemberPage(window == Window::PowerPage ? WizardPageId::Power : WizardPageId::Raman));
      OpenSheet(sheet, [&](CWizardPage& page) {
        if (window == Window::PowerPage) {
          // A valid 400 to 900 band is set with ChangeValue, which raises no text event, so only
          // the field under test can decide whether Finish goes through.
          dynamic_cast<wxTextCtrl*>(page.GetWindow()->FindWindow(CWizardPowerPage::kFromId))->ChangeValue("400");
          dynamic_cast<wxTextCtrl*>(page.GetWindow()->FindWindow(CWizardPowerPage::kToId))->ChangeValue("900");
        }
        // Here values are read only at Finish (`takesOnLeave` false); it went through when the
        // sheet is no longer modal.
        Opened opened{page.GetWindow(), false, sheetButton(sheet, CPropSheet::kFinishId),
                      [&sheet] { return !sheet.IsModal(); }};
        script(opened);
      });
      return;
    }
    case Window::BeerLambertPage:
    case Window::RangePage:
    case Window::CurvePoint:
    case Window::CurveNames: {
      const bool beerLambert = window == Window::BeerLambertPage;
      // The method is written to config.ini before the pages are added: Beer-Lambert for the
      // Beer-Lambert page, the standard curve for the three other windows.
      ASSERT_TRUE(
          WriteConMethod(m_frame->ConfigIni(), beerLambert ? kConcMethodBeerLambert : kConcMethodStandardCurve));
      CConcentrationPages pages;
      CPropSheet sheet(*m_frame, L"Typed fields");
      AddConcentrationPages(sheet, pages, ConcSetupStart::ModelChoice);
      OpenSheet(sheet, [&](CWizardPage&) {
        // From the model choice, one Next reaches the Beer-Lambert or range page and two reach the
        // curve page, as the assert below checks.
        const int nexts = window == Window::CurvePoint || window == Window::CurveNames ? 2 : 1;
        for (int i = 0; i < nexts; ++i) {
          ASSERT_TRUE(ClickWhenEnabled(&sheet, CPropSheet::kNextId));
          // The short wait lets each new page show before the next click.
          RunEventLoopFor(30ms);
        }
        CWizardPage& page = *sheet.GetActivePage();
        wxWindow* fields = page.GetWindow();
        Opened opened{fields, false, {}, {}};
        const auto on = [&sheet](CWizardPage& shown) {
          return [&sheet, &shown] { return sheet.GetActivePage() == &shown; };
        };
        switch (window) {
          case Window::BeerLambertPage:
            // A wavelength the device covers: leaving the page checks it.
            dynamic_cast<wxTextCtrl*>(fields->FindWindow(CWizardConPage2::kWavelengthId))->ChangeValue("600");
            // Back is the button, because leaving the page saves its values; it went through when
            // the method page shows.
            opened.press = sheetButton(sheet, CPropSheet::kBackId);
            opened.went = on(pages.m_pageMethod);
            break;
          case Window::RangePage:
            opened.press = sheetButton(sheet, CPropSheet::kNextId);
            opened.went = on(pages.m_pageCurve);
            break;
          case Window::CurvePoint: {
            // Both point fields start valid, so whichever one the case types into is the only
            // field that can make Add Point fail.
            dynamic_cast<wxTextCtrl*>(fields->FindWindow(CWizardConPage4::kConcentrationEditId))->ChangeValue("1.5");
            dynamic_cast<wxTextCtrl*>(fields->FindWindow(CWizardConPage4::kAbsorbanceEditId))->ChangeValue("0.3");
            opened.press = press(fields, CWizardConPage4::kAddPointId);
            // The count is taken before the press; the press went through when exactly one point
            // has been added.
            const size_t points = m_frame->m_vecConcPoints.size();
            opened.went = [this, points] { return m_frame->m_vecConcPoints.size() == points + 1; };
            break;
          }
          default:
            // The curve names window: Back to the range page is the button that must take the
            // unit, compound and note.
            opened.press = sheetButton(sheet, CPropSheet::kBackId);
            opened.went = on(pages.m_pageRange);
            break;
        }
        // The Nexts must have landed on the page this window stands for, or the case would type
        // into the wrong fields.
        ASSERT_EQ(&page, beerLambert                   ? static_cast<CWizardPage*>(&pages.m_pageBeerLambert)
                         : window == Window::RangePage ? static_cast<CWizardPage*>(&pages.m_pageRange)
                                                       : static_cast<CWizardPage*>(&pages.m_pageCurve));
        script(opened);
      });
      return;
    }
    case Window::Options:
      OpenDialog<CViewOptions>(cmd::ID_OPTIONS, [&](CViewOptions& dialog) {
        Opened opened{&dialog, false, press(&dialog, wxID_OK), [&dialog] { return !dialog.IsModal(); }};
        script(opened);
      });
      return;
    case Window::WaveCal:
      // The language is set before the dialog opens and set back to English after it closes, so
      // only this window shows Traditional Chinese.
      SetUiLanguage(UiLanguage::TraditionalChinese);
      OpenDialog<CWaveCal>(cmd::ID_WAVELENGTH_CALIBRATE_INFO, [&](CWaveCal& dialog) {
        // All four coefficients are valid first, so only the typed field can stop the write.
        const char* const coefficients[] = {"190.5", "0.45", "-1e-5", "0"};
        for (int i = 0; i < 4; ++i)
          dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CWaveCal::kIdC0Edit + i))->ChangeValue(coefficients[i]);
        // The device's calibration is read before the press; the write went through when any
        // coefficient differs afterwards, so writing identical values would count as not written.
        const SPSimDeviceState before = Device();
        Opened opened{&dialog, false, press(&dialog, CWaveCal::kIdWriteButton), [this, before] {
                        const SPSimDeviceState now = Device();
                        return !std::equal(std::begin(before.calibration), std::end(before.calibration),
                                           std::begin(now.calibration));
                      }};
        script(opened);
      });
      SetUiLanguage(UiLanguage::English);
      return;
  }
}

void TypedFieldsTest::RunCase(const TypedCase& c, Opened& opened) {
  // The field is found by its id inside the opened window, or, when the id is 0, by its control
  // panel box name.
  wxWindow* found = c.id ? opened.window->FindWindow(c.id) : wxWindow::FindWindowByName(c.boxName, opened.window);
  auto* edit = dynamic_cast<wxTextCtrl*>(found);
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(edit->IsShown() && edit->IsEnabled());
  // A weak reference, because the button can destroy the window (Finish or OK); the focus and text
  // checks are skipped once it is gone.
  const wxWeakRef<wxTextCtrl> field(edit);
  const std::wstring textBefore = FromWx(edit->GetValue());
  // The value in use before the typing is what a case without an expected value must still find
  // afterwards.
  const std::wstring usedBefore = c.used();

  TypeInto(edit, c.typed);
  std::vector<std::wstring> notes;
  bool went = false;
  // For windows that take a value on leave, Tab alone must show the case's boxes, and the button
  // must then show none and go through.
  if (c.then == Then::Leave && opened.takesOnLeave) {
    // The value is taken as the focus leaves; the button then finds nothing left to take.
    notes = NotesOf(PressTab, c.notes.size());
    if (c.refused) {
      EXPECT_TRUE(field && field->HasFocus()) << "the focus is back in the refused field";
    }
    // With a count of 0, any box raised by the button fails the test.
    EXPECT_EQ(NotesOf(opened.press, 0), std::vector<std::wstring>{});
    went = opened.went();
    EXPECT_TRUE(went) << "nothing was left to refuse at the button";
  } else {
    // Here a Leave case still presses Tab, but the value is only read, checked and possibly
    // refused at the button.
    if (c.then == Then::Leave) PressTab();
    notes = NotesOf(opened.press, c.notes.size());
    went = opened.went();
    EXPECT_EQ(went, !c.refused) << "a refusal stops the button";
    if (c.refused) {
      // Posted events are handled first, so the focus moved back by the refusal has landed before
      // it is checked.
      HandlePostedEvents();
      EXPECT_TRUE(field && field->HasFocus()) << "the focus is back in the refused field";
    }
  }
  EXPECT_EQ(notes, c.notes);
  // With no expected value the value used must be unchanged: "page boxcar no number" leaves the
  // device's boxcar at what it was before.
  EXPECT_EQ(c.used(), c.expected.value_or(usedBefore)) << "the value used";
  if (field) {
    const auto wide = [](const char* text) { return std::wstring(text, text + std::strlen(text)); };
    // The text expected in the field: "page average below its range" types "0" and expects "1",
    // and the curve point cases expect "" because a point that is added clears the fields.
    const std::wstring shown = c.shown == kTyped                      ? wide(c.typed)
                               : std::string_view(c.shown) == kBefore ? textBefore
                                                                      : wide(c.shown);
    EXPECT_EQ(FromWx(field->GetValue()), shown) << "the value shown";
  }
}

// The Traditional Chinese text of a string, formatted.
template <class... Args>
std::wstring TraditionalChinese(int id, Args... args) {
  // The string is loaded and formatted under Traditional Chinese, then English is restored;
  // IDS_WAVECAL_INVALID_COEFFICIENT with 2 gives the note for coefficient C2.
  SetUiLanguage(UiLanguage::TraditionalChinese);
  std::wstring text = platform::FormatW(LoadResString(id), args...);
  SetUiLanguage(UiLanguage::English);
  return text;
}

TEST_F(TypedFieldsTest, TheValueUsedIsTheValueShownOrItIsRefusedWithItsReason) {
  CSpectrometer& connection = m_frame->Connection();
  const AcquisitionSettings& panel = Settings();
  const CSpectrumStore& store = m_frame->m_store;
  const std::filesystem::path ini = m_frame->ConfigIni();
  // `key` builds a reader of one config.ini entry, giving "" when the entry is missing and reading
  // at most 256 characters.
  const auto key = [ini](const wchar_t* section, const wchar_t* name) {
    return [ini, section, name] { return platform::GetPrivateProfileString(section, name, L"", 256, ini); };
  };
  // Each reader fetches its value when called, so the same reader gives the value before and after
  // the typing.
  const auto average = [&] { return Int(connection.GetAverage()); };
  const auto boxcar = [&] { return Int(Device().boxcar); };
  const auto timeUs = [&] { return Int(Device().integrationTimeUs); };
  const auto blackbody = [&] { return Int(panel.nBlackbodyTemp); };
  const std::vector<ConcPoint>& points = m_frame->m_vecConcPoints;
  const auto concentration = [&] { return points.empty() ? std::wstring() : Number(points.back().dConcentration); };
  const auto absorbance = [&] { return points.empty() ? std::wstring() : Number(points.back().dAbsorbance); };
  const std::filesystem::path target = TestDataHome() / "typed exports";
  const std::string targetText = target.string();

  using W = Window;
  using T = Then;
  // The page's and the panel's range notes differ only by the space before the "!".
  const auto pageRange = [](const wchar_t* name, int lo, int hi) {
    return platform::FormatW(L"%s value out of range %d-%d !", name, lo, hi);
  };
  const auto panelRange = [](const wchar_t* name, int lo, int hi) {
    return platform::FormatW(L"%s value out of range %d-%d!", name, lo, hi);
  };
  // Worked rows: "page time in ms" types 25 and expects the device at 25000 µs; "pulse low level
  // below one" types 0 and gets 1 with no note and no refusal; "power band to no number" is
  // refused but keeps showing "abc", while refused panel boxes go back to their earlier text.
  const TypedCase cases[] = {
      {"page average", W::BackgroundPage, 1049, nullptr, "7", T::Leave, average, L"7", kTyped, {}, false},
      {"page boxcar", W::BackgroundPage, 1003, nullptr, "3", T::Button, boxcar, L"3", kTyped, {}, false},
      {"page time in ms", W::BackgroundPage, 1050, nullptr, "25", T::Leave, timeUs, L"25000", kTyped, {}, false},
      {"page average below its range",
       W::BackgroundPage,
       1049,
       nullptr,
       "0",
       T::Button,
       average,
       L"1",
       "1",
       {pageRange(L"Average times", 1, 100)},
       true},
      {"lamp temperature", W::ReferencePage, 1004, nullptr, "2856", T::Leave, blackbody, L"2856", kTyped, {}, false},
      {"lamp temperature above its range",
       W::ReferencePage,
       1004,
       nullptr,
       "60000",
       T::Leave,
       blackbody,
       L"50000",
       "50000",
       {pageRange(L"Color temperature", 1, 50000)},
       true},
      {"page boxcar no number",
       W::ReferencePage,
       1003,
       nullptr,
       "x",
       T::Button,
       boxcar,
       std::nullopt,
       kBefore,
       {pageRange(L"Boxcar Width", 1, 1000)},
       true},
      {"panel time in ms",
       W::ControlPanel,
       0,
       "IntegrationTimeBox",
       "30",
       T::Leave,
       timeUs,
       L"30000",
       kTyped,
       {},
       false},
      {"panel blackbody",
       W::ControlPanel,
       0,
       "BlackbodyTempBox",
       "3100",
       T::Button,
       blackbody,
       L"3100",
       kTyped,
       {},
       false},
      {"panel blackbody below its range",
       W::ControlPanel,
       0,
       "BlackbodyTempBox",
       "0",
       T::Leave,
       blackbody,
       L"1",
       "1",
       {panelRange(L"Black body temperature", 1, 10000)},
       true},
      {"panel average no number",
       W::ControlPanel,
       0,
       "AverageBox",
       "abc",
       T::Button,
       average,
       std::nullopt,
       kBefore,
       {panelRange(L"Average times", 1, 10000)},
       true},
      {"panel boxcar", W::ControlPanel, 0, "BoxcarBox", "4", T::Leave, boxcar, L"4", kTyped, {}, false},
      {"pulse high level",
       W::PulseGroup,
       0,
       "PulseHighBox",
       "15",
       T::Leave,
       [&] { return Int(Device().pulseHighMs); },
       L"15",
       kTyped,
       {},
       false},
      {"pulse count",
       W::PulseGroup,
       0,
       "PulseCountBox",
       "3",
       T::Button,
       [&] { return Int(Device().pulseCount); },
       L"3",
       kTyped,
       {},
       false},
      {"pulse low level below one",
       W::PulseGroup,
       0,
       "PulseLowBox",
       "0",
       T::Leave,
       [&] { return Int(Device().pulseLowMs); },
       L"1",
       "1",
       {},
       false},
      {"power band from",
       W::PowerPage,
       CWizardPowerPage::kFromId,
       nullptr,
       "450",
       T::Button,
       [&] { return Number(store.m_dIntegrateFrom); },
       L"450",
       kTyped,
       {},
       false},
      {"power band to no number",
       W::PowerPage,
       CWizardPowerPage::kToId,
       nullptr,
       "abc",
       T::Leave,
       [&] { return Number(store.m_dIntegrateTo); },
       std::nullopt,
       kTyped,
       {LoadResString(IDS_POWER_BAND_NOT_NUMBER)},
       true},
      {"incident wavelength",
       W::RamanPage,
       CWizardRamanPage::kWavelengthId,
       nullptr,
       "532.5",
       T::Button,
       [&] { return Number(store.m_dIncidentWavelength); },
       L"532.5",
       kTyped,
       {},
       false},
      {"incident wavelength no number",
       W::RamanPage,
       CWizardRamanPage::kWavelengthId,
       nullptr,
       "abc",
       T::Leave,
       [&] { return Number(store.m_dIncidentWavelength); },
       std::nullopt,
       kTyped,
       {LoadResString(IDS_RAMAN_WAVELENGTH_INVALID)},
       true},
      {"molar extinction",
       W::BeerLambertPage,
       CWizardConPage2::kExtinctionId,
       nullptr,
       "0.85",
       T::Leave,
       [&] { return Number(store.m_conc.m_dMolarExtinction); },
       L"0.85",
       kTyped,
       {},
       false},
      {"compound",
       W::BeerLambertPage,
       CWizardConPage2::kCompoundId,
       nullptr,
       "Dye",
       T::Button,
       [&] { return store.m_conc.m_strCompound; },
       L"Dye",
       kTyped,
       {},
       false},
      {"Beer-Lambert sampling interval",
       W::BeerLambertPage,
       CWizardConPage2::kIntervalId,
       nullptr,
       "350",
       T::Button,
       key(L"Concentration", L"Sampling_interval"),
       L"350",
       kTyped,
       {},
       false},
      {"standard curve wavelength",
       W::RangePage,
       CWizardConPage3::kSingleEditId,
       nullptr,
       "620.5",
       T::Leave,
       [&] { return Number(store.m_conc.m_dDealWave); },
       L"620.5",
       kTyped,
       {},
       false},
      {"standard curve sampling interval",
       W::RangePage,
       CWizardConPage3::kIntervalId,
       nullptr,
       "450",
       T::Button,
       key(L"Concentration", L"Sampling_interval"),
       L"450",
       kTyped,
       {},
       false},
      {"point concentration",
       W::CurvePoint,
       CWizardConPage4::kConcentrationEditId,
       nullptr,
       "0.75",
       T::Leave,
       concentration,
       L"0.75",
       "",
       {},
       false},
      {"point absorbance",
       W::CurvePoint,
       CWizardConPage4::kAbsorbanceEditId,
       nullptr,
       "0.42",
       T::Button,
       absorbance,
       L"0.42",
       "",
       {},
       false},
      {"curve unit",
       W::CurveNames,
       CWizardConPage4::kUnitId,
       nullptr,
       "mg/L",
       T::Leave,
       [&] { return store.m_conc.m_strUnit; },
       L"mg/L",
       kTyped,
       {},
       false},
      {"curve note",
       W::CurveNames,
       CWizardConPage4::kNoteId,
       nullptr,
       "batch 7",
       T::Button,
       [&] { return store.m_conc.m_strNote; },
       L"batch 7",
       kTyped,
       {},
       false},
      {"export base name",
       W::Options,
       CViewOptions::kIdBaseNameEdit,
       nullptr,
       "run7",
       T::Leave,
       key(L"FileOptions", L"BaseName"),
       L"run7",
       kTyped,
       {},
       false},
      {"export folder",
       W::Options,
       CViewOptions::kIdTargetDirEdit,
       nullptr,
       targetText.c_str(),
       T::Button,
       key(L"FileOptions", L"TargetDir"),
       target.wstring(),
       kTyped,
       {},
       false},
      {"coefficient C1",
       W::WaveCal,
       CWaveCal::kIdC0Edit + 1,
       nullptr,
       "0.45",
       T::Button,
       [&] { return Number(Device().calibration[1]); },
       L"0.45",
       kTyped,
       {TraditionalChinese(IDS_WAVECAL_CONFIRM_WRITE), L"Write calibration data successfully !"},
       false},
      {"coefficient C2 no number",
       W::WaveCal,
       CWaveCal::kIdC0Edit + 2,
       nullptr,
       "abc",
       T::Leave,
       [&] { return Number(Device().calibration[2]); },
       std::nullopt,
       kTyped,
       {TraditionalChinese(IDS_WAVECAL_INVALID_COEFFICIENT, 2)},
       true},
  };
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case opens and closes its own window, so no case sees fields left over from the one
    // before.
    Open(c.window, [&](Opened& opened) { RunCase(c, opened); });
  }
}

// The operator's way through a relative irradiance measurement with a new calibration: the
// lamp's temperature typed and never confirmed, Save clicked with the mouse, the background, YES
// to the export with a file, Finish. The calibration is made at the temperature shown: the file
// says so, and the stand-in's lamp at that temperature is measured as itself.
TEST_F(TypedFieldsTest, ALampTemperatureTypedWithoutReturnIsTheOneTheCalibrationIsMadeAt) {
  // The simulated lamp is set to 2856 K, the temperature typed below, so a calibration made at the
  // shown temperature reproduces the lamp's true shape.
  ASSERT_EQ(SPSimSetSetting("LampTemperature", "2856"), 1);
  const std::filesystem::path calFile = TestDataHome() / "typed_lamp.cal";
  // The calibration file is removed first, so the check below proves this run exported it.
  std::filesystem::remove(calFile);
  ChooseMeasurement(kRelativeIrradianceButton, [&](CPropSheet& sheet) {
    auto* first = dynamic_cast<CWizardRelIrraPage1*>(sheet.GetActivePage());
    ASSERT_NE(first, nullptr);
    // The first page must already offer a new calibration before Next is pressed.
    ASSERT_TRUE(first->CreateNewRadio()->GetValue());
    ASSERT_TRUE(ClickWhenEnabled(&sheet, CPropSheet::kNextId));
    RunEventLoopFor(100ms);
    auto* reference = dynamic_cast<CSaveRefPage*>(sheet.GetActivePage());
    ASSERT_NE(reference, nullptr);
    ShowScene("lamp");
    wxTextCtrl* temperature = reference->Controls().ColorTempEdit();
    ASSERT_NE(temperature, nullptr);
    // The field starts at the panel's 2800, so an ignored typing would leave the calibration at
    // 2800 K.
    EXPECT_EQ(temperature->GetValue(), "2800") << "the panel's temperature at first";
    TypeInto(temperature, "2856");
    ClickOn(reference->GetWindow()->FindWindow(CSaveRefPage::kSaveId));
    // The stored flag is read straight after the click, so this save completes within the click.
    EXPECT_TRUE(reference->m_bStored);
    EXPECT_EQ(temperature->GetValue(), "2856");
    ASSERT_TRUE(ClickWhenEnabled(&sheet, CPropSheet::kNextId));
    RunEventLoopFor(100ms);
    ASSERT_EQ(dynamic_cast<CSaveBkPage*>(sheet.GetActivePage()), &sheet.m_pageBackground);
    // The background is measured in the dark scene.
    ShowScene("dark");
    ASSERT_TRUE(ClickButton(sheet.m_pageBackground.GetWindow(), CSaveBkPage::kSaveId));
    ASSERT_TRUE(ClickWhenEnabled(&sheet, CPropSheet::kNextId));
    RunEventLoopFor(100ms);
    auto* export_ = dynamic_cast<CWizardRelIrraPage2*>(sheet.GetActivePage());
    ASSERT_NE(export_, nullptr);
    ClickOn(export_->YesBox());
    ASSERT_TRUE(export_->YesBox()->GetValue());
    // The Browse button raises the file dialog, which is answered with the calibration file's
    // path.
    wxTEST_DIALOG(ASSERT_TRUE(ClickButton(export_->GetWindow(), CWizardRelIrraPage2::kBrowseId)),
                  ExpectFileDialog(wxString(calFile.string())));
    ASSERT_TRUE(ClickWhenEnabled(&sheet, CPropSheet::kFinishId));
  });
  // Finishing carries the typed temperature into the panel's settings.
  EXPECT_EQ(Settings().nBlackbodyTemp, 2856);

  auto* relative = NewestView<CRelIrradianceView>(*m_frame->GetDocumentManager());
  ASSERT_NE(relative, nullptr) << "the finished wizard opens the relative irradiance view";
  ShowScene("lamp");
  // The view must receive 4 updates of the lamp scene before its chart is read.
  ASSERT_TRUE(WaitForUpdates(*relative, 4));

  // The calibration file names the temperature shown.
  std::ifstream file(calFile);
  ASSERT_TRUE(file) << "the calibration was exported";
  std::stringstream text;
  text << file.rdbuf();
  // The first 120 characters are printed on failure to show what the file holds instead.
  EXPECT_NE(text.str().find("ColorTemp=2856.0"), std::string::npos) << text.str().substr(0, 120);

  // The lamp measured with it: its own spectrum, peaking where the stand-in's 2856 K lamp peaks.
  const ChartSerieBuffer& curve = relative->GetChart()->GetSerieBuffers().front();
  ASSERT_GT(curve.count, 100);
  const auto count = static_cast<std::size_t>(curve.count);
  std::size_t shownPeak = 0;
  std::size_t truePeak = 0;
  // One pass tracks both the index of the largest shown value and that of the largest scene
  // irradiance; both start at index 0.
  for (std::size_t i = 1; i < count; ++i) {
    if (curve.Y[i] > curve.Y[shownPeak]) shownPeak = i;
    if (SceneIrradiance("lamp", curve.X[i]) > SceneIrradiance("lamp", curve.X[truePeak])) truePeak = i;
  }
  EXPECT_NEAR(curve.X[shownPeak], curve.X[truePeak], 2.0);
  // By Wien's law the peak lies at about 2.898e6 nm·K / 2856 K, roughly 1014.7 nm, within the 3 nm
  // allowed.
  EXPECT_NEAR(curve.X[truePeak], 1014.0, 3.0) << "Wien's peak of 2856 K";
  const double peak = SceneIrradiance("lamp", curve.X[truePeak]);
  // Every 50th point is compared with both curves divided by their peaks, within 0.005; points
  // below 450 nm are left out.
  for (std::size_t i = 0; i < count; i += 50) {
    if (curve.X[i] < 450.0) continue;
    EXPECT_NEAR(curve.Y[i] / curve.Y[shownPeak], SceneIrradiance("lamp", curve.X[i]) / peak, 0.005) << curve.X[i];
  }
}

}  // namespace
