/*
 * Tests the wizard page that stores the current scan as a reference. Each test builds a
 * CPropSheet, adds the page to it, and runs a script with RunModalWith so that the clicks happen
 * inside the sheet's own modal loop. Dialogs that the page opens are answered through
 * wxTEST_DIALOG expectations. After the loop ends, the test checks what the page left behind: the
 * store's flags and spectra, the files written, the host settings, or the sheet's m_bFinished.
 */
#include "wizards/save_ref_page.h"

#include <cmath>
#include <fstream>

#include <gtest/gtest.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include "tests/gui/wizards/page_test_support.h"
#include "tests/gui/wizards/wizard_test_support.h"
#include "views/cursor_spin.h"
#include "wizards/file_info_dlg.h"
#include "wizards/prop_sheet.h"

namespace {

using namespace std::chrono_literals;


// Record builds paths inside the Record folder under the test directory, which is where the store
// writes REF.txt.
class SaveRefPageTest : public PageTestBase {
 protected:
  std::filesystem::path Record(const char* name) const { return m_dir / "Record" / name; }
};

TEST_F(SaveRefPageTest, SaveStoresTheLampAsReferenceWritesOnlyRefAndSaveAsWritesTheReference) {
  // The dark scan is saved as the background before the lamp scan is taken, so the reference
  // stored later also yields a net reference (asserted after the loop).
  TakeScan("dark");
  ASSERT_TRUE(m_host.m_store.SaveBackground());
  TakeScan("lamp");
  CPropSheet sheet(m_host, L"Transmissivity");
  CSaveRefPage& page = sheet.m_pageReference;
  sheet.AddPage(page);
  // The background page comes after the reference page, so Next has somewhere to go; that lets the
  // test check that the preview stops once its page is hidden.
  sheet.AddPage(sheet.m_pageBackground);
  // The path has no extension, but the file is expected as lamp_ref.txt, so saving adds it.
  const std::wstring saveAs = (m_dir / "lamp_ref").wstring();
  RunModalWith(
      sheet, [&] { return sheet.RunWizard(); },
      [&] {
        EXPECT_EQ(Shown(sheet), kBack) << "nothing stored yet";
        EXPECT_TRUE(page.Controls().AverageEdit()->IsShown()) << "the controls are always shown here";
        EXPECT_FALSE(page.Controls().ColorTempEdit()->IsShown()) << "the plain page has no colour temperature";
        // The preview must advance at least two ticks past the count read here within 10 seconds.
        const int ticks = page.Preview().GetTickCount();
        EXPECT_TRUE(RunEventLoopUntil([&] { return page.Preview().GetTickCount() >= ticks + 2; }, 10s))
            << "the preview refreshes while the page is shown";
        // Save As before anything is stored shows a message box instead of writing, as the next
        // line confirms.
        wxTEST_DIALOG(ClickButton(page.GetWindow(), CSaveRefPage::kSaveAsId), ExpectFileDialog(saveAs),
                      wxExpectModal<wxMessageDialog>(wxID_OK).Describe("no reference yet"));
        EXPECT_FALSE(std::filesystem::exists(m_dir / "lamp_ref.txt"));
        // Save stores the lamp scan as the reference, which is what turns Back into Next.
        ClickButton(page.GetWindow(), CSaveRefPage::kSaveId);
        EXPECT_EQ(Shown(sheet), kNext);
        // The wait gives the sheet time to repaint before the screenshot.
        RunEventLoopFor(150ms);
        EXPECT_TRUE(SaveWindowScreenshot(&sheet, ArtifactPath("reference_page_lamp.png")));
        // With a reference stored, the same Save As now writes the file without a message box.
        wxTEST_DIALOG(ClickButton(page.GetWindow(), CSaveRefPage::kSaveAsId), ExpectFileDialog(saveAs));
        ClickButton(&sheet, CPropSheet::kNextId);
        RunEventLoopFor(30ms);
        EXPECT_FALSE(page.Preview().IsTimerRunning()) << "the preview rests while another page is shown";
        ClickButton(&sheet, wxID_CANCEL);
      });

  const CSpectrumStore& store = m_host.m_store;
  ASSERT_TRUE(store.m_bReferenceSaved);
  ASSERT_TRUE(store.m_bNetReference) << "with a background the net reference follows";
  // The lamp scan, well above the dark background (the net reference is checked against the
  // scene in the measurement tests).
  double sum = 0.0;
  // This averages lamp minus dark over the 1600 points from index 200 to 1799; the mean must
  // exceed 100.
  for (size_t i = 200; i < 1800; ++i) sum += store.m_reference.m_pY[i] - store.m_background.m_pY[i];
  EXPECT_GT(sum / 1600.0, 100.0);
  EXPECT_TRUE(std::filesystem::exists(Record("REF.txt")));
  EXPECT_FALSE(std::filesystem::exists(Record("NetREF.txt"))) << "the reference page writes no net reference";
  SpectrumSlot written;
  ASSERT_TRUE(m_host.m_store.ReadSpectrumFile((m_dir / "lamp_ref.txt").wstring(), written).IsOk());
  // The file read back must match the stored reference to within 0.05 at three sample points.
  for (const size_t i : {200u, 1000u, 1800u}) EXPECT_NEAR(written.m_pY[i], store.m_reference.m_pY[i], 0.05) << i;
}

TEST_F(SaveRefPageTest, TheColourTemperatureBecomesThePanelsBlackbodyTemperature) {
  TakeScan("lamp");
  CPropSheet sheet(m_host, L"Color");
  // This page variant also shows the colour temperature controls.
  CSaveRefPage& page = sheet.m_pageReferenceTemp;
  sheet.AddPage(page);
  RunModalWith(
      sheet, [&] { return sheet.RunWizard(); },
      [&] {
        wxTextCtrl* temp = page.Controls().ColorTempEdit();
        ASSERT_NE(temp, nullptr);
        EXPECT_TRUE(temp->IsShown());
        PressEnter(temp, L"40000");
        EXPECT_EQ(m_host.m_settings.nBlackbodyTemp, 40000) << "Return takes up to 50000 K";
        // ChangeValue sets the text without raising an event. The spin step up from 30000 is
        // refused as above the spin's range. Even so, the setting moves from 40000 to the typed
        // 30000, and the text stays 30000.
        temp->ChangeValue(L"30000");
        wxTEST_DIALOG(page.Controls().ColorTempSpin()->SendStep(true),
                      wxExpectModal<wxMessageDialog>(wxID_OK).Describe("above the spin's range"));
        EXPECT_EQ(temp->GetValue(), "30000");
        EXPECT_EQ(m_host.m_settings.nBlackbodyTemp, 30000);
        // A step down from 30000 is accepted and gives 29999.
        page.Controls().ColorTempSpin()->SendStep(false);
        EXPECT_EQ(m_host.m_settings.nBlackbodyTemp, 29999);
        RunEventLoopFor(100ms);
        EXPECT_TRUE(SaveWindowScreenshot(&sheet, ArtifactPath("reference_page_colour_temperature.png")));
        ClickButton(&sheet, wxID_CANCEL);
      });
}

TEST_F(SaveRefPageTest, LoadFileMarksTheStepDoneOnlyWhenTheImportWasConfirmed) {
  CPropSheet sheet(m_host, L"Absorbance");
  CSaveRefPage& page = sheet.m_pageReference;
  sheet.AddPage(page);
  const std::wstring file = (m_dir / "any.txt").wstring();
  // A one-line, tab-separated file is enough for the import to reach the file info dialog.
  std::ofstream(m_dir / "any.txt") << "400\t1000\n";
  RunModalWith(
      sheet, [&] { return sheet.RunWizard(); },
      [&] {
        // Cancelling the file info dialog leaves m_bStored false, so the sheet still offers only
        // Back.
        wxTEST_DIALOG(ClickButton(page.GetWindow(), CSaveRefPage::kLoadFileId), ExpectFileDialog(file),
                      ExpectAnswer<CFileInfoDlg>(wxID_CANCEL));
        EXPECT_FALSE(page.m_bStored);
        EXPECT_EQ(Shown(sheet), kBack);
        // Confirming the import marks the step done; as the only page, it then offers Finish.
        wxTEST_DIALOG(ClickButton(page.GetWindow(), CSaveRefPage::kLoadFileId), ExpectFileDialog(file),
                      ExpectAnswer<CFileInfoDlg>(wxID_OK));
        EXPECT_TRUE(page.m_bStored);
        EXPECT_EQ(Shown(sheet), kFinish);
        wxTEST_DIALOG(ClickButton(page.GetWindow(), CSaveRefPage::kLoadFileId), ExpectFileDialog(file),
                      ExpectAnswer<CFileInfoDlg>(wxID_CANCEL));
        EXPECT_TRUE(page.m_bStored) << "a cancelled second import leaves the step done";
        ClickButton(&sheet, CPropSheet::kFinishId);
      });
  // Finish ends the wizard with m_bFinished set.
  EXPECT_TRUE(sheet.m_bFinished);
}

}  // namespace
