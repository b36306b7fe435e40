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
#include <wx/textctrl.h>

#include "platform/wx/wx_text.h"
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
  static void ClickSpin(wxWindow* page, int id, bool up) {
    auto* spin = wxDynamicCast(page->FindWindow(id), wxSpinButton);
    ASSERT_NE(spin, nullptr);
    wxSpinEvent event(up ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, id);
    event.SetEventObject(spin);
    spin->ProcessWindowEvent(event);
  }
  static void ClickCheck(wxCheckBox* box) {
    box->SetValue(!box->GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(box->GetValue() ? 1 : 0);
    box->ProcessWindowEvent(event);
  }
  static void ClickRadio(wxRadioButton* radio) {
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
    event.SetEventObject(radio);
    event.SetInt(1);
    radio->ProcessWindowEvent(event);
  }
  std::string ConfigText() const {
    std::ifstream in(m_host.m_configIni, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  template <class Page>
  static Page& Added(CPropSheet& sheet, WizardPageId id) {
    EXPECT_TRUE(sheet.AddMemberPage(id));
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
        EXPECT_EQ(Shown(sheet), kFinish) << "the only page finishes at once";
        EXPECT_EQ(page.FromEdit()->GetValue(), "0");
        EXPECT_EQ(page.ToEdit()->GetValue(), "0");
        EXPECT_EQ(page.MethodList()->GetSelection(), 0);
        EXPECT_EQ(page.MethodList()->GetString(0), "Regtangle");
        EXPECT_EQ(page.MethodList()->GetCount(), 3u);
        page.FromEdit()->ChangeValue("400");
        for (int click = 0; click < 3; ++click) ClickSpin(page.GetWindow(), CWizardPowerPage::kFromSpinId, true);
        EXPECT_EQ(page.FromEdit()->GetValue(), "403.000");
        page.ToEdit()->ChangeValue("abc");
        wxTEST_DIALOG(ClickButton(&sheet, CPropSheet::kFinishId),
                      wxExpectModal<wxMessageDialog>(wxID_OK).Describe("not a number"));
        EXPECT_FALSE(page.m_bDone);
        page.ToEdit()->ChangeValue("403");
        ClickSpin(page.GetWindow(), CWizardPowerPage::kToSpinId, false);
        ClickSpin(page.GetWindow(), CWizardPowerPage::kToSpinId, true);
        wxTEST_DIALOG(ClickButton(&sheet, CPropSheet::kFinishId),
                      wxExpectModal<wxMessageDialog>(wxID_OK).Describe("empty band"));
        page.FromEdit()->ChangeValue("780");
        page.ToEdit()->ChangeValue("380");
        page.MethodList()->SetSelection(1);
        RunEventLoopFor(250ms);
        EXPECT_GE(page.Preview()->GetTickCount(), 2) << "the preview refreshes while the page is shown";
        EXPECT_TRUE(SaveWindowScreenshot(&sheet, ArtifactPath("power_page.png")));
        ClickButton(&sheet, CPropSheet::kFinishId);
      });
  EXPECT_EQ(code, wxID_OK);
  EXPECT_TRUE(sheet.m_bFinished);
  EXPECT_FALSE(page.Preview()->IsTimerRunning());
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
        for (const char* bad : {"0", "-532", "532nm"}) {
          page.WavelengthEdit()->ChangeValue(bad);
          wxTEST_DIALOG(ClickButton(&sheet, CPropSheet::kFinishId),
                        wxExpectModal<wxMessageDialog>(wxID_OK).Describe(bad));
        }
        EXPECT_EQ(sheet.GetActivePage(), &page) << "a refused wavelength keeps the page";
        page.WavelengthEdit()->ChangeValue("532.5");
        RunEventLoopFor(250ms);
        EXPECT_TRUE(SaveWindowScreenshot(&sheet, ArtifactPath("raman_page.png")));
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

TEST_F(MeasurePagesTest, RelIrraFirstPageKeepsExactlyOneSequenceBehindItWhateverIsClicked) {
  for (const int kind : {0, CPropSheet::kColorWizardKind}) {
    SCOPED_TRACE(kind);
    CPropSheet sheet(m_host, L"Relative Irradiance");
    sheet.m_nWizardKind = kind;
    auto& page = dynamic_cast<CWizardRelIrraPage1&>(sheet.AddPage(std::make_unique<CWizardRelIrraPage1>()));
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
          for (int round = 0; round < 3; ++round) {
            ClickRadio(page.LoadFileRadio());
            EXPECT_EQ(sheet.m_nRelIrraMethod, 1);
            EXPECT_EQ(sheet.GetPageCount(), 3 + colour);
            ASSERT_NE(file_page(1), nullptr);
            EXPECT_FALSE(file_page(1)->m_bExportMode);
            EXPECT_EQ(sheet.GetPage(2), &sheet.m_pageBackground);
            ClickRadio(page.CreateNewRadio());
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
  m_host.m_bExportCalFile = true;
  const int code = RunModalWith(
      sheet, [&] { return sheet.RunWizard(); },
      [&] {
        EXPECT_FALSE(m_host.m_bExportCalFile) << "the frame's flag starts from the sheet's answer";
        EXPECT_TRUE(page.NoBox()->GetValue());
        EXPECT_FALSE(page.PathEdit()->IsShown());
        EXPECT_EQ(Shown(sheet), kFinish);
        ClickCheck(page.YesBox());
        EXPECT_FALSE(page.NoBox()->GetValue());
        EXPECT_TRUE(page.PathEdit()->IsShown());
        EXPECT_EQ(Shown(sheet), kBack) << "YES needs a file";
        EXPECT_TRUE(m_host.m_bExportCalFile);
        EXPECT_TRUE(sheet.m_bExportCalFile);
        ClickCheck(page.YesBox());
        EXPECT_TRUE(page.NoBox()->GetValue());
        EXPECT_EQ(Shown(sheet), kFinish);
        ClickCheck(page.NoBox());
        EXPECT_TRUE(page.YesBox()->GetValue()) << "unchecking NO answers yes";
        wxTEST_DIALOG(ClickButton(page.GetWindow(), CWizardRelIrraPage2::kBrowseId),
                      ExpectFileDialog(chosen, wxID_CANCEL));
        EXPECT_EQ(Shown(sheet), kBack);
        wxTEST_DIALOG(ClickButton(page.GetWindow(), CWizardRelIrraPage2::kBrowseId),
                      ExpectFileDialog(chosen));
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
  ASSERT_TRUE(sheet.SaveRelIrraSettings());
  CPropSheet second(m_host, L"Relative Irradiance");
  EXPECT_EQ(second.m_strCalFile, chosen + L".cal");
  EXPECT_TRUE(second.m_bExportCalFile) << "the next wizard offers the answer given";
}

TEST_F(MeasurePagesTest, RelIrraFilePageInTheLoadSequenceWaitsForAFile) {
  CPropSheet sheet(m_host, L"Relative Irradiance");
  sheet.m_strCalFile.clear();
  auto& page = dynamic_cast<CWizardRelIrraPage2&>(sheet.AddPage(std::make_unique<CWizardRelIrraPage2>(false)));
  sheet.AddPage(sheet.m_pageBackground);
  const std::wstring file = (m_dir / "old.cal").wstring();
  std::ofstream(m_dir / "old.cal") << "calibration";
  (void)RunModalWith(
      sheet, [&] { return sheet.RunWizard(); },
      [&] {
        EXPECT_FALSE(page.NoBox()->IsShown());
        EXPECT_FALSE(page.YesBox()->IsShown());
        EXPECT_TRUE(page.PathEdit()->IsShown());
        EXPECT_EQ(Shown(sheet), kBack);
        page.PathEdit()->ChangeValue("typed");
        EXPECT_EQ(Shown(sheet), kBack) << "typing does not complete the step";
        wxTEST_DIALOG(ClickButton(page.GetWindow(), CWizardRelIrraPage2::kBrowseId),
                      ExpectFileDialog(file, wxID_CANCEL));
        EXPECT_EQ(Shown(sheet), kBack);
        wxTEST_DIALOG(ClickButton(page.GetWindow(), CWizardRelIrraPage2::kBrowseId), ExpectFileDialog(file));
        EXPECT_EQ(Shown(sheet), kNext);
        RunEventLoopFor(150ms);
        EXPECT_TRUE(SaveWindowScreenshot(&sheet, ArtifactPath("rel_irra_page2_load.png")));
        ClickButton(&sheet, CPropSheet::kNextId);
        EXPECT_EQ(sheet.m_strCalFile, file);
        ClickButton(&sheet, wxID_CANCEL);
      });
}

}  // namespace
