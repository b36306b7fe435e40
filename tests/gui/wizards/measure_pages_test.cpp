/*
 * Exercises the power, Raman and relative-irradiance wizard pages inside a CPropSheet run modal,
 * with the script given to RunModalWith acting on the live pages. PageTestBase supplies the
 * connected device, its wavelength grid in the store and TakeScan. This fixture adds helpers that
 * click spins through the window system, press Finish and capture the refusal note, toggle check
 * boxes, and read config.ini back. Each test sets edits or radios, checks which of Back, Next and
 * Finish Shown reports, and after the sheet closes checks what reached m_host's store and
 * config.ini. Refusals are expected both as a note and as the last log line prefixed "-1 ".
 */
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/uiaction.h>
#include <wx/textctrl.h>

#include "core/device_info.h"
#include "core/rel_irra_cal_file.h"
#include "platform/base/number_text.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "tests/gui/wizards/page_test_support.h"
#include "tests/gui/wizards/wizard_test_support.h"
#include "wizards/prop_sheet.h"
#include "wizards/wizard_power_page.h"
#include "wizards/wizard_raman_page.h"
#include "wizards/wizard_rel_irra_page1.h"
#include "wizards/wizard_rel_irra_page2.h"

namespace {

using namespace std::chrono_literals;


class MeasurePagesTest : public PageTestBase {
 protected:
  // A mouse click on the upper (up) or lower half of a spin, through the window system.
  static void ClickSpin(wxWindow* page, int id, bool up) {
    wxWindow* spin = page->FindWindow(id);
    ASSERT_NE(spin, nullptr);
    const wxRect rect = spin->GetScreenRect();
    wxUIActionSimulator sim;
    // The pointer goes to the horizontal centre and a quarter or three quarters down, so for a
    // spin at y = 100 with height 20 an up click lands at y = 105 and a down click at y = 115.
    sim.MouseMove(rect.x + rect.width / 2, up ? rect.y + rect.height / 4 : rect.y + rect.height * 3 / 4);
    sim.MouseClick();
    // The simulated click only reaches the spin once pending input is handled; a false return
    // fails here rather than at a later value check.
    ASSERT_TRUE(HandleSimulatedInput());
  }
  // Clicks Finish and answers the note it brings; returns the note's text.
  static std::wstring FinishRefused(CPropSheet& sheet) {
    std::wstring note;
    // wxTEST_DIALOG answers the note Finish raises, so the sheet stays open and the caller can
    // check that the page kept its place.
    wxTEST_DIALOG(ClickButton(&sheet, CPropSheet::kFinishId), ExpectNoteText(&note));
    return note;
  }
  // Empty when nothing was logged, so a comparison fails cleanly instead of reading past an empty
  // vector.
  std::wstring LastLogLine() const { return m_host.m_log.lines.empty() ? L"" : m_host.m_log.lines.back(); }
  // The connected stand-in's wavelengths as the range notes name them.
  std::wstring RangeNote(int textId) const {
    const DeviceInfo& info = m_host.m_connection.GetInfo();
    // Both ends go through FormatFixed with one decimal, the same text the page's refusal must
    // contain.
    return platform::FormatW(LoadResString(textId), platform::FormatFixed(info.m_dWaveStart, 1),
                             platform::FormatFixed(info.m_dWaveEnd, 1));
  }
  static void ClickCheck(wxCheckBox* box) {
    // The value is flipped first and the event carries the new state, as a user's click does; the
    // page's handler may then set the boxes back, which the tests check.
    box->SetValue(!box->GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(box->GetValue() ? 1 : 0);
    box->ProcessWindowEvent(event);
  }
  std::string ConfigText() const {
    std::ifstream in(m_host.m_configIni, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  template <class Page>
  static Page& Added(CPropSheet& sheet, WizardPageId id) {
    EXPECT_TRUE(sheet.AddMemberPage(id));
    // The page just added is the last one; the reference dynamic_cast throws std::bad_cast if
    // AddMemberPage built a different page type.
    return dynamic_cast<Page&>(*sheet.GetPage(sheet.GetPageCount() - 1));
  }
};

TEST_F(MeasurePagesTest, PowerPageStepsTheBandRefusesABadOneAndHandsTheBandAndRuleToTheStore) {
  TakeScan("lamp");
  CPropSheet sheet(m_host, L"Power");
  auto& page = Added<CWizardPowerPage>(sheet, WizardPageId::Power);
  const int code = RunModalWith(
      sheet, [&] { return sheet.RunWizard(); },
      [&] {
        // With a single page the sheet offers Finish at once, not Next.
        EXPECT_EQ(Shown(sheet), kFinish) << "the only page finishes at once";
        EXPECT_EQ(page.FromEdit()->GetValue(), "0");
        EXPECT_EQ(page.ToEdit()->GetValue(), "0");
        EXPECT_EQ(page.MethodList()->GetSelection(), 0);
        EXPECT_EQ(page.MethodList()->GetString(0), "Regtangle");
        EXPECT_EQ(page.MethodList()->GetCount(), 3u);
        page.FromEdit()->ChangeValue("400");
        for (int click = 0; click < 3; ++click) ClickSpin(page.GetWindow(), CWizardPowerPage::kFromSpinId, true);
        // Three up clicks from 400 step by 1 each, and the edit is rewritten with three decimals,
        // giving "403.000".
        EXPECT_EQ(page.FromEdit()->GetValue(), "403.000");
        for (int click = 0; click < 3; ++click) ClickSpin(page.GetWindow(), CWizardPowerPage::kFromSpinId, false);
        EXPECT_EQ(page.FromEdit()->GetValue(), "400.000");
        page.ToEdit()->ChangeValue("abc");
        // The non-number is refused before any band check, and the page is not marked done.
        EXPECT_EQ(FinishRefused(sheet), LoadResString(IDS_POWER_BAND_NOT_NUMBER));
        EXPECT_EQ(LastLogLine(), L"-1 " + LoadResString(IDS_POWER_BAND_NOT_NUMBER)) << "the note is logged too";
        EXPECT_FALSE(page.m_bDone);
        page.ToEdit()->ChangeValue("400");
        ClickSpin(page.GetWindow(), CWizardPowerPage::kToSpinId, false);
        EXPECT_EQ(page.ToEdit()->GetValue(), "399.000");
        ClickSpin(page.GetWindow(), CWizardPowerPage::kToSpinId, true);
        EXPECT_EQ(page.ToEdit()->GetValue(), "400.000");
        // 400 to 400 is an empty band and is refused with its own note.
        EXPECT_EQ(FinishRefused(sheet), LoadResString(IDS_POWER_BAND_EMPTY));
        EXPECT_EQ(LastLogLine(), L"-1 " + LoadResString(IDS_POWER_BAND_EMPTY));
        page.FromEdit()->ChangeValue("780");
        page.ToEdit()->ChangeValue("380");
        page.MethodList()->SetSelection(1);
        // Waits up to ten seconds for at least two preview refreshes, so a slow machine still
        // passes.
        EXPECT_TRUE(RunEventLoopUntil([&] { return page.Preview()->GetTickCount() >= 2; }, 10s))
            << "the preview refreshes while the page is shown";
        EXPECT_TRUE(SaveWindowScreenshot(&sheet, ArtifactPath("power_page.png")));
        ClickButton(&sheet, CPropSheet::kFinishId);
      });
  EXPECT_EQ(code, wxID_OK);
  EXPECT_TRUE(sheet.m_bFinished);
  EXPECT_FALSE(page.Preview()->IsTimerRunning());
  // The reversed 780 to 380 entered above is stored as 380 to 780, and the same order reaches
  // config.ini.
  EXPECT_DOUBLE_EQ(m_host.m_store.m_dIntegrateFrom, 380.0) << "a reversed band is turned round";
  EXPECT_DOUBLE_EQ(m_host.m_store.m_dIntegrateTo, 780.0);
  EXPECT_EQ(m_host.m_store.m_nIntegrateMethod, 1);
  const std::string ini = ConfigText();
  EXPECT_NE(ini.find("IntegrateFrom=380"), std::string::npos) << ini;
  EXPECT_NE(ini.find("IntegrateTo=780"), std::string::npos) << ini;
  EXPECT_NE(ini.find("IntegrateMethod=1"), std::string::npos) << ini;
}

TEST_F(MeasurePagesTest, RamanPageStartsAt785RefusesZeroAndKeepsTheTypedWavelength) {
  TakeScan("raman");
  CPropSheet sheet(m_host, L"Raman");
  sheet.AddPage(sheet.m_pageBackground);
  auto& page = Added<CWizardRamanPage>(sheet, WizardPageId::Raman);
  const int code = RunModalWith(
      sheet, [&] { return sheet.RunWizard(); },
      [&] {
        // The background page's step: store the current spectrum, then on to the Raman page.
        ClickButton(sheet.m_pageBackground.GetWindow(), CSaveBkPage::kSaveId);
        EXPECT_EQ(Shown(sheet), kNext);
        ClickButton(&sheet, CPropSheet::kNextId);
        EXPECT_EQ(Shown(sheet), kFinish);
        EXPECT_EQ(page.WavelengthEdit()->GetValue(), "785") << "no Raman section yet";
        // Zero, a negative and a value with a unit suffix are each refused with the same note, and
        // the page stays active.
        for (const char* bad : {"0", "-532", "532nm"}) {
          SCOPED_TRACE(bad);
          page.WavelengthEdit()->ChangeValue(bad);
          EXPECT_EQ(FinishRefused(sheet), LoadResString(IDS_RAMAN_WAVELENGTH_INVALID));
          EXPECT_EQ(LastLogLine(), L"-1 " + LoadResString(IDS_RAMAN_WAVELENGTH_INVALID));
        }
        EXPECT_EQ(sheet.GetActivePage(), &page) << "a refused wavelength keeps the page";
        page.WavelengthEdit()->ChangeValue("532.5");
        RunEventLoopFor(250ms);
        EXPECT_TRUE(SaveWindowScreenshot(&sheet, ArtifactPath("raman_page.png")));
        // Back stops the Raman preview timer and Next starts it again, so the timer runs only
        // while the page is shown.
        ClickButton(&sheet, CPropSheet::kBackId);
        EXPECT_FALSE(page.Preview()->IsTimerRunning()) << "leaving the page stops its preview";
        EXPECT_EQ(Shown(sheet), kNext);
        ClickButton(&sheet, CPropSheet::kNextId);
        EXPECT_TRUE(page.Preview()->IsTimerRunning());
        EXPECT_EQ(Shown(sheet), kFinish);
        ClickButton(&sheet, CPropSheet::kFinishId);
      });
  EXPECT_EQ(code, wxID_OK);
  EXPECT_TRUE(sheet.m_bFinished);
  EXPECT_DOUBLE_EQ(m_host.m_store.m_dIncidentWavelength, 532.5);
  EXPECT_NE(ConfigText().find("IncidentWavelength=532.5"), std::string::npos);
}

TEST_F(MeasurePagesTest, PowerAndRamanPagesRefuseAWavelengthOutsideTheSpectrometerNamingItsRange) {
  TakeScan("lamp");
  const DeviceInfo& info = m_host.m_connection.GetInfo();
  // These guards make every case below lie outside the device: both ends above it, the same
  // reversed, a start below it, and an end of 1e300.
  ASSERT_LT(info.m_dWaveStart, 400.0);
  ASSERT_GT(info.m_dWaveEnd, 900.0);
  {
    CPropSheet sheet(m_host, L"Power");
    auto& page = Added<CWizardPowerPage>(sheet, WizardPageId::Power);
    (void)RunModalWith(
        sheet, [&] { return sheet.RunWizard(); },
        [&] {
          struct Case {
            const char *from, *to;
          } const outside[] = {{"2000", "3000"}, {"3000", "2000"}, {"100", "500"}, {"500", "1e300"}};
          for (const Case& c : outside) {
            SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
            page.FromEdit()->ChangeValue(c.from);
            page.ToEdit()->ChangeValue(c.to);
            EXPECT_EQ(FinishRefused(sheet), RangeNote(IDS_POWER_BAND_OUT_OF_RANGE));
            EXPECT_EQ(LastLogLine(), L"-1 " + RangeNote(IDS_POWER_BAND_OUT_OF_RANGE));
            EXPECT_FALSE(page.m_bDone);
            EXPECT_EQ(sheet.GetActivePage(), &page);
          }
          EXPECT_TRUE(m_host.m_log.lines.size() >= 4);
          // The device's own ends written with six decimals are accepted, so the range includes
          // both ends; IntegrateTo is then compared within 1e-6 of the end.
          page.FromEdit()->ChangeValue(wxString(platform::FormatFixed(info.m_dWaveStart, 6)));
          page.ToEdit()->ChangeValue(wxString(platform::FormatFixed(info.m_dWaveEnd, 6)));
          RunEventLoopFor(50ms);
          ClickButton(&sheet, CPropSheet::kFinishId);
        });
    EXPECT_TRUE(sheet.m_bFinished) << "the device's own ends are inside";
    EXPECT_NEAR(m_host.m_store.m_dIntegrateTo, info.m_dWaveEnd, 1e-6);
  }
  CPropSheet sheet(m_host, L"Raman");
  auto& page = Added<CWizardRamanPage>(sheet, WizardPageId::Raman);
  (void)RunModalWith(
      sheet, [&] { return sheet.RunWizard(); },
      [&] {
        // 1e300, 5000 and 100 each fall outside the range asserted above.
        for (const char* outside : {"1e300", "5000", "100"}) {
          SCOPED_TRACE(outside);
          page.WavelengthEdit()->ChangeValue(outside);
          EXPECT_EQ(FinishRefused(sheet), RangeNote(IDS_RAMAN_WAVELENGTH_OUT_OF_RANGE));
          EXPECT_EQ(LastLogLine(), L"-1 " + RangeNote(IDS_RAMAN_WAVELENGTH_OUT_OF_RANGE));
          EXPECT_EQ(sheet.GetActivePage(), &page);
        }
        page.WavelengthEdit()->ChangeValue("532");
        ClickButton(&sheet, CPropSheet::kFinishId);
      });
  EXPECT_TRUE(sheet.m_bFinished);
  EXPECT_EQ(m_host.m_store.m_dIncidentWavelength, 532.0);
}

TEST_F(MeasurePagesTest, PowerAndRamanPagesSayWhenConfigIniCannotBeWrittenAndStillHandTheirValuesOn) {
  TakeScan("lamp");
  // config.ini in a folder that does not exist: nothing can be written there, and the note says why.
  m_host.m_configIni = m_dir / "gone" / "config.ini";
  const std::wstring note =
      platform::FormatW(LoadResString(IDS_SETUP_SETTINGS_NOT_WRITTEN), m_host.m_configIni.wstring()) +
      L"\nNo such file or directory";
  {
    CPropSheet sheet(m_host, L"Power");
    auto& page = Added<CWizardPowerPage>(sheet, WizardPageId::Power);
    std::wstring shown;
    const int code = RunModalWith(
        sheet, [&] { return sheet.RunWizard(); },
        [&] {
          page.FromEdit()->ChangeValue("420");
          page.ToEdit()->ChangeValue("680");
          page.MethodList()->SetSelection(2);
          wxTEST_DIALOG(ClickButton(&sheet, CPropSheet::kFinishId), ExpectNoteText(&shown));
        });
    // Finish still returns OK: the values reach the store even though config.ini was not written.
    EXPECT_EQ(code, wxID_OK) << "the measurement goes on with this run's band";
    EXPECT_EQ(shown, note);
    EXPECT_EQ(LastLogLine(), L"-1 " + note);
    EXPECT_EQ(m_host.m_store.m_dIntegrateFrom, 420.0);
    EXPECT_EQ(m_host.m_store.m_dIntegrateTo, 680.0);
    EXPECT_EQ(m_host.m_store.m_nIntegrateMethod, 2);
  }
  // Cleared so the LastLogLine checks below can only see the Raman page's note.
  m_host.m_log.lines.clear();
  CPropSheet sheet(m_host, L"Raman");
  auto& page = Added<CWizardRamanPage>(sheet, WizardPageId::Raman);
  std::wstring shown;
  const int code = RunModalWith(
      sheet, [&] { return sheet.RunWizard(); },
      [&] {
        page.WavelengthEdit()->ChangeValue("532.5");
        wxTEST_DIALOG(ClickButton(&sheet, CPropSheet::kFinishId), ExpectNoteText(&shown));
      });
  EXPECT_EQ(code, wxID_OK);
  EXPECT_EQ(shown, note);
  EXPECT_EQ(LastLogLine(), L"-1 " + note);
  EXPECT_EQ(m_host.m_store.m_dIncidentWavelength, 532.5);
  // Neither page created the missing folder or the file.
  EXPECT_FALSE(std::filesystem::exists(m_host.m_configIni));
}

TEST_F(MeasurePagesTest, RelIrraFirstPageKeepsExactlyOneSequenceBehindItWhateverIsClicked) {
  for (const int kind : {0, CPropSheet::kColorWizardKind}) {
    SCOPED_TRACE(kind);
    CPropSheet sheet(m_host, L"Relative Irradiance");
    sheet.m_nWizardKind = kind;
    auto& page = dynamic_cast<CWizardRelIrraPage1&>(sheet.AddPage(std::make_unique<CWizardRelIrraPage1>()));
    // The colour kind adds one page after the calibration-file page, shifting the page counts by
    // one.
    const int colour = kind == CPropSheet::kColorWizardKind ? 1 : 0;
    const auto file_page = [&](int index) { return dynamic_cast<CWizardRelIrraPage2*>(sheet.GetPage(index)); };
    (void)RunModalWith(
        sheet, [&] { return sheet.RunWizard(); },
        [&] {
          EXPECT_EQ(Shown(sheet), kNext);
          EXPECT_TRUE(page.CreateNewRadio()->GetValue()) << "a first wizard makes a new calibration";
          // This page, the lamp reference, the background, the calibration file, the colour options.
          const int create = 4 + colour;
          EXPECT_EQ(sheet.GetPageCount(), create);
          ASSERT_NE(file_page(create - 1 - colour), nullptr);
          EXPECT_TRUE(file_page(create - 1 - colour)->m_bExportMode);
          if (kind == 0) {
            RunEventLoopFor(150ms);
            EXPECT_TRUE(SaveWindowScreenshot(&sheet, ArtifactPath("rel_irra_page1.png")));
          }
          // Three rounds of switching show the sheet's pages are replaced and not piled up: the
          // counts return to the same values each time.
          for (int round = 0; round < 3; ++round) {
            ChooseRadioButton(page.LoadFileRadio());
            EXPECT_EQ(sheet.m_nRelIrraMethod, 1);
            // Loading needs only this page, the file page at index 1 (not in export mode) and the
            // background page at index 2.
            EXPECT_EQ(sheet.GetPageCount(), 3 + colour);
            ASSERT_NE(file_page(1), nullptr);
            EXPECT_FALSE(file_page(1)->m_bExportMode);
            EXPECT_EQ(sheet.GetPage(2), &sheet.m_pageBackground);
            ChooseRadioButton(page.CreateNewRadio());
            EXPECT_EQ(sheet.GetPageCount(), create);
          }
          EXPECT_EQ(Shown(sheet), kNext);
          ClickButton(&sheet, wxID_CANCEL);
        });
  }
}

TEST_F(MeasurePagesTest, RelIrraFilePageAsksForExportAndSetsBothFlagsAndTheCalFile) {
  CPropSheet sheet(m_host, L"Relative Irradiance");
  auto& page = dynamic_cast<CWizardRelIrraPage2&>(sheet.AddPage(std::make_unique<CWizardRelIrraPage2>(true)));
  const std::wstring chosen = (m_dir / "lamp").wstring();
  // Set true before the run so the first check shows the page resets it from the sheet's answer
  // when shown.
  m_host.m_bExportCalFile = true;
  const int code = RunModalWith(
      sheet, [&] { return sheet.RunWizard(); },
      [&] {
        EXPECT_FALSE(m_host.m_bExportCalFile) << "the frame's flag starts from the sheet's answer";
        EXPECT_TRUE(page.NoBox()->GetValue());
        EXPECT_FALSE(page.PathEdit()->IsShown());
        EXPECT_EQ(Shown(sheet), kFinish);
        // Showing the file controls moves no control: a second click at the same place meets the
        // same box.
        RunEventLoopFor(100ms);
        EXPECT_TRUE(SaveWindowScreenshot(&sheet, ArtifactPath("rel_irra_page2_no.png")));
        // Positions are taken while NO is ticked and compared after the file controls appear and
        // again after switching back.
        const wxPoint question = page.GetWindow()->FindWindow(CWizardRelIrraPage2::kQuestionId)->GetPosition();
        const wxPoint no = page.NoBox()->GetPosition();
        const wxPoint yes = page.YesBox()->GetPosition();
        ClickCheck(page.YesBox());
        EXPECT_FALSE(page.NoBox()->GetValue());
        EXPECT_TRUE(page.PathEdit()->IsShown());
        RunEventLoopFor(100ms);
        EXPECT_TRUE(SaveWindowScreenshot(&sheet, ArtifactPath("rel_irra_page2_yes.png")));
        EXPECT_EQ(page.GetWindow()->FindWindow(CWizardRelIrraPage2::kQuestionId)->GetPosition(), question);
        EXPECT_EQ(page.NoBox()->GetPosition(), no);
        EXPECT_EQ(page.YesBox()->GetPosition(), yes);
        // With YES ticked and no file chosen yet, only Back is offered.
        EXPECT_EQ(Shown(sheet), kBack) << "YES needs a file";
        EXPECT_TRUE(m_host.m_bExportCalFile);
        EXPECT_TRUE(sheet.m_bExportCalFile);
        // A click on the ticked answer leaves it ticked; the other box changes the answer.
        ClickCheck(page.YesBox());
        EXPECT_TRUE(page.YesBox()->GetValue()) << "a ticked YES clicked again stays YES";
        EXPECT_FALSE(page.NoBox()->GetValue());
        ClickCheck(page.NoBox());
        EXPECT_TRUE(page.NoBox()->GetValue());
        EXPECT_FALSE(page.YesBox()->GetValue());
        EXPECT_EQ(page.YesBox()->GetPosition(), yes);
        EXPECT_EQ(Shown(sheet), kFinish);
        ClickCheck(page.NoBox());
        EXPECT_TRUE(page.NoBox()->GetValue()) << "a ticked NO clicked again stays NO";
        EXPECT_FALSE(page.YesBox()->GetValue());
        EXPECT_FALSE(m_host.m_bExportCalFile);
        EXPECT_EQ(Shown(sheet), kFinish);
        ClickCheck(page.YesBox());
        wxString title;
        // The first browse is cancelled to check the file dialog's title and that no path is
        // taken; the second accepts, and the page appends ".cal" to the chosen name.
        wxTEST_DIALOG(ClickButton(page.GetWindow(), CWizardRelIrraPage2::kBrowseId),
                      ExpectFileDialog(chosen, wxID_CANCEL, &title));
        EXPECT_EQ(title, "Please specify the file path and file name") << "a title without the prompt's line break";
        EXPECT_EQ(Shown(sheet), kBack);
        wxTEST_DIALOG(ClickButton(page.GetWindow(), CWizardRelIrraPage2::kBrowseId), ExpectFileDialog(chosen));
        EXPECT_EQ(page.PathEdit()->GetValue(), wxString(chosen + L".cal"));
        EXPECT_EQ(Shown(sheet), kFinish);
        RunEventLoopFor(150ms);
        EXPECT_TRUE(SaveWindowScreenshot(&sheet, ArtifactPath("rel_irra_page2_export.png")));
        ClickButton(&sheet, CPropSheet::kFinishId);
      });
  EXPECT_EQ(code, wxID_OK);
  EXPECT_TRUE(sheet.m_bFinished);
  EXPECT_EQ(sheet.m_strCalFile, chosen + L".cal");
  EXPECT_TRUE(sheet.m_bExportCalFile);
  EXPECT_TRUE(m_host.m_bExportCalFile);
  // A second sheet built after the save reads back the file and the export answer, so the next
  // wizard starts from them.
  ASSERT_TRUE(sheet.SaveRelIrraSettings());
  CPropSheet second(m_host, L"Relative Irradiance");
  EXPECT_EQ(second.m_strCalFile, chosen + L".cal");
  EXPECT_TRUE(second.m_bExportCalFile) << "the next wizard offers the answer given";
}

TEST_F(MeasurePagesTest, RelIrraFilePageInTheLoadSequenceWaitsForAFile) {
  CPropSheet sheet(m_host, L"Relative Irradiance");
  // Cleared so no earlier file can complete the step before one is browsed.
  sheet.m_strCalFile.clear();
  auto& page = dynamic_cast<CWizardRelIrraPage2&>(sheet.AddPage(std::make_unique<CWizardRelIrraPage2>(false)));
  sheet.AddPage(sheet.m_pageBackground);
  const std::wstring file = (m_dir / "old.cal").wstring();
  // A relative calibration of the device's own wavelengths.
  std::vector<double> grid(MAX_SPECTRUM_POINTS);
  int pixels = 0;
  ASSERT_TRUE(m_host.m_store.SnapshotCurrent(grid.data(), nullptr, pixels));
  grid.resize(static_cast<size_t>(pixels));
  std::ofstream(m_dir / "old.cal", std::ios::binary)
      << RelIrraCalFileBytes(2856.0, L"2026-01-05 10:00:00", grid, std::vector<double>(grid.size(), 1.0));
  (void)RunModalWith(
      sheet, [&] { return sheet.RunWizard(); },
      [&] {
        EXPECT_FALSE(page.NoBox()->IsShown());
        EXPECT_FALSE(page.YesBox()->IsShown());
        EXPECT_TRUE(page.PathEdit()->IsShown());
        EXPECT_EQ(Shown(sheet), kBack);
        // Typing a path does not count; only a file chosen through Browse enables Next.
        page.PathEdit()->ChangeValue("typed");
        EXPECT_EQ(Shown(sheet), kBack) << "typing does not complete the step";
        wxTEST_DIALOG(ClickButton(page.GetWindow(), CWizardRelIrraPage2::kBrowseId),
                      ExpectFileDialog(file, wxID_CANCEL));
        EXPECT_EQ(Shown(sheet), kBack);
        wxTEST_DIALOG(ClickButton(page.GetWindow(), CWizardRelIrraPage2::kBrowseId), ExpectFileDialog(file));
        EXPECT_EQ(Shown(sheet), kNext);
        // The file is read when chosen, so m_setupCalibration already holds its kind, path and
        // colour temperature before Next is pressed.
        ASSERT_TRUE(m_host.m_setupCalibration) << "the file is read where it is chosen";
        EXPECT_TRUE(m_host.m_setupCalibration->Is(CalibrationKind::Relative));
        EXPECT_EQ(m_host.m_setupCalibration->GetFile(), file);
        EXPECT_EQ(m_host.m_setupCalibration->GetColorTemp(), 2856.0);
        RunEventLoopFor(150ms);
        EXPECT_TRUE(SaveWindowScreenshot(&sheet, ArtifactPath("rel_irra_page2_load.png")));
        ClickButton(&sheet, CPropSheet::kNextId);
        // Next moves to index 1, the background page, and the sheet now names the chosen file.
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        EXPECT_EQ(sheet.m_strCalFile, file);
        ClickButton(&sheet, wxID_CANCEL);
      });
}

}  // namespace
