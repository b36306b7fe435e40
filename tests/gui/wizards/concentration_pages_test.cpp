/*
 * Runs the concentration wizard's pages in a modal CPropSheet against the host's spectrum store
 * and config file, and checks what the pages show and what they leave behind.
 * ConcentrationPagesTest writes and reads keys in the Concentration section of the host's
 * config.ini, saves a background and reference from named scenes, and computes the expected
 * absorbance as log10 of lamp over absorber irradiance. AddConcentrationPages picks the sheet's
 * pages from the config and a start mode; the tests then click, type and load files while the
 * sheet is modal. ConcentrationCurvePageTest adds real pointer input on the points grid and
 * helpers to enter and read back points.
 */
#include "wizards/concentration_wizard.h"

#include <array>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "core/spectrum_store.h"
#include "platform/base/atomic_file.h"
#include "platform/base/number_text.h"
#include "platform/base/string_table.h"
#include "res/string_ids.h"
#include "platform/base/profile.h"
#include "platform/wx/wx_text.h"
#include "platform/base/wformat.h"
#include "tests/gui/support/expect_note.h"
#include "tests/gui/wizards/page_test_support.h"
#include "tests/gui/wizards/wizard_test_support.h"
#include "wizards/prop_sheet.h"

namespace {

using namespace std::chrono_literals;

// Only the middle flag is set; the first page of a sheet is expected to show this set of buttons.
constexpr WizardButtons kNextOnly{false, true, false};

class ConcentrationPagesTest : public PageTestBase {
 protected:
  static wxTextCtrl* EditOf(CWizardPage& page, int id) {
    return dynamic_cast<wxTextCtrl*>(page.GetWindow()->FindWindow(id));
  }
  // Looks the radio button up under any parent window, so it serves the method page and the range
  // page alike.
  static void Choose(wxWindow* parent, int id) {
    ChooseRadioButton(dynamic_cast<wxRadioButton*>(parent->FindWindow(id)));
  }
  // SetSelection alone sends no event in wxWidgets, so a wxEVT_CHOICE event is built and processed
  // by hand to make the page react as it would to a user's pick.
  static void Select(wxChoice* choice, int index) {
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(index);
    choice->ProcessWindowEvent(event);
  }
  void WriteConfig(const wchar_t* key, const wchar_t* value) {
    // ASSERT_TRUE in a void helper ends only this helper when the write fails.
    ASSERT_TRUE(platform::WritePrivateProfileString(L"Concentration", key, value, m_host.m_configIni));
  }
  std::wstring ReadConfig(const wchar_t* key) {
    // Reads at most 128 characters and falls back to the empty default when the key is absent.
    return platform::GetPrivateProfileString(L"Concentration", key, L"", 128, m_host.m_configIni);
  }
  // The background from the dark scene and the reference from the lamp, as the absorbance
  // wizard leaves them.
  void StoreBackgroundAndReference() {
    // The dark scan is saved as background before the lamp scan is taken, since each save uses the
    // scan just made; the test then requires m_bNetReference to be set.
    TakeScan("dark");
    ASSERT_TRUE(m_host.m_store.SaveBackground());
    TakeScan("lamp");
    ASSERT_TRUE(m_host.m_store.SaveReference());
    ASSERT_TRUE(m_host.m_store.m_bNetReference);
  }
  // The absorber's absorbance at a wavelength by the stand-in's own scene, at the concentration
  // it is set to.
  static double TrueAbsorbance(double nm) {
    double lamp = 0.0, absorber = 0.0;
    // Both scene lookups must report 1; a lamp to absorber ratio of 10 gives absorbance 1, and a
    // ratio of 1 gives 0.
    EXPECT_EQ(SPSimSceneIrradiance("lamp", nm, &lamp), 1);
    EXPECT_EQ(SPSimSceneIrradiance("absorber", nm, &absorber), 1);
    return std::log10(lamp / absorber);
  }
};

TEST_F(ConcentrationPagesTest, AThreeStandardCurveMeasuredFromTheAbsorberIsSavedAndLoadedAgain) {
  StoreBackgroundAndReference();
  // ConMethod 1 makes the sheet open with the standard curve chosen, which brings the range and
  // curve pages behind the method page.
  WriteConfig(L"ConMethod", L"1");
  // The grid wavelength where the absorber absorbs most, between 450 and 650 nm.
  ASSERT_EQ(SPSimSetSetting("AbsorberConcentration", "1"), 1);
  // Walks the background's wavelength grid within 450 to 650 nm at concentration 1 and keeps the
  // point of largest true absorbance; best then holds A(1), which sets the expected slope later.
  const SpectrumSlot& grid = m_host.m_store.m_background;
  double wave = 0.0, best = -1.0;
  for (int i = 0; i < grid.m_nCount; ++i) {
    const double nm = grid.m_pX[static_cast<size_t>(i)];
    if (nm < 450.0 || nm > 650.0) continue;
    if (const double a = TrueAbsorbance(nm); a > best) {
      best = a;
      wave = nm;
    }
  }
  ASSERT_GT(best, 0.1) << "the absorber absorbs in the visible";

  CConcentrationPages pages;
  CPropSheet sheet(m_host, L"Concentration");
  // ModelChoice starts the sheet at the method page, so the model can still be changed.
  AddConcentrationPages(sheet, pages, ConcSetupStart::ModelChoice);
  CWizardConPage4& curve = pages.m_pageCurve;
  const std::wstring saved = (m_dir / "curve").wstring();
  const double concentrations[] = {0.5, 1.0, 2.0};
  std::vector<double> measured;
  const int code = RunModalWith(
      sheet, [&] { return sheet.RunWizard(); },
      [&] {
        wxPanel* method = pages.m_pageMethod.GetWindow();
        EXPECT_EQ(sheet.GetPageCount(), 3) << "the standard curve of config.ini brings its two pages";
        EXPECT_TRUE(dynamic_cast<wxRadioButton*>(method->FindWindow(CWizardConPage1::kStandardCurveId))->GetValue());
        EXPECT_EQ(Shown(sheet), kNextOnly) << "the first page of the sheet";
        RunEventLoopFor(100ms);  // the buttons repaint in their posted state
        EXPECT_TRUE(SaveWindowScreenshot(&sheet, ArtifactPath("concentration_model_page.png")));
        // Beer-Lambert leaves one page behind the method page; picking the standard curve twice
        // must bring back the range and curve pages without doubling them.
        Choose(method, CWizardConPage1::kBeerLambertId);
        EXPECT_EQ(sheet.GetPageCount(), 2);
        EXPECT_EQ(sheet.GetPage(1), &pages.m_pageBeerLambert);
        Choose(method, CWizardConPage1::kStandardCurveId);
        Choose(method, CWizardConPage1::kStandardCurveId);
        ASSERT_EQ(sheet.GetPageCount(), 3);
        EXPECT_EQ(sheet.GetPage(1), &pages.m_pageRange);
        EXPECT_EQ(sheet.GetPage(2), &curve);
        // With the standard curve chosen, the store's settings are expected to have m_bDirect
        // cleared.
        EXPECT_FALSE(m_host.m_store.m_conc.m_bDirect);

        ClickButton(&sheet, CPropSheet::kNextId);
        // The pause lets the page change settle before the active page is checked.
        RunEventLoopFor(30ms);
        CWizardConPage3& range = pages.m_pageRange;
        ASSERT_EQ(sheet.GetActivePage(), &range);
        Choose(range.GetWindow(), CWizardConPage3::kOneWavelengthId);
        // ChangeValue sends no text event, so the page reads this value only when it next looks at
        // the edit; three decimals keep the grid wavelength exact enough for the later check.
        range.Edit(0)->ChangeValue(platform::FormatW(L"%.3f", wave));
        RunEventLoopFor(100ms);  // the buttons repaint in their posted state
        EXPECT_TRUE(SaveWindowScreenshot(&sheet, ArtifactPath("concentration_range_page.png")));
        ClickButton(&sheet, CPropSheet::kNextId);
        ASSERT_EQ(sheet.GetActivePage(), &curve);
        EXPECT_EQ(Shown(sheet), kBack) << "no fit yet";

        wxTextCtrl* concentration = EditOf(curve, CWizardConPage4::kConcentrationEditId);
        wxTextCtrl* absorbance = EditOf(curve, CWizardConPage4::kAbsorbanceEditId);
        // For each standard: set the absorber's concentration, scan, let the page compute the
        // absorbance, check it against the true value within 2 percent plus 0.001, then add it
        // with its concentration.
        for (double c : concentrations) {
          ASSERT_EQ(SPSimSetSetting("AbsorberConcentration", platform::FormatFixedAscii(c, 2).c_str()), 1);
          TakeScan("absorber");
          ClickButton(curve.GetWindow(), CWizardConPage4::kGetAbsorbanceId);
          // Text that does not parse reads as -1, which makes the closeness check fail.
          const double shown = platform::ParseNumber(FromWx(absorbance->GetValue())).value_or(-1.0);
          EXPECT_NEAR(shown, TrueAbsorbance(wave), 0.02 * TrueAbsorbance(wave) + 0.001) << "at concentration " << c;
          measured.push_back(shown);
          concentration->ChangeValue(platform::FormatW(L"%g", c));
          ClickButton(curve.GetWindow(), CWizardConPage4::kAddPointId);
        }
        EXPECT_EQ(absorbance->GetValue(), "") << "Add Point empties the entry";
        // Fit method index 1 is picked through a real choice event; with three points the fit is
        // done and Finish appears.
        Select(dynamic_cast<wxChoice*>(curve.GetWindow()->FindWindow(CWizardConPage4::kFitMethodId)), 1);
        EXPECT_EQ(Shown(sheet), kFinish);
        EXPECT_GT(curve.LastFit().m_dGoodness, 0.999);
        // Column 0 holds the running row number, so the third row shows 3.
        EXPECT_EQ(curve.Points()->GetCellValue(2, 0), "3");
        EditOf(curve, CWizardConPage4::kUnitId)->ChangeValue("mmol/L");
        EditOf(curve, CWizardConPage4::kCompoundId)->ChangeValue("Absorber");
        RunEventLoopFor(100ms);
        EXPECT_TRUE(SaveWindowScreenshot(&sheet, ArtifactPath("concentration_curve_page.png")));
        // The dialog is answered with a path without extension; the load below uses the same path
        // plus .con, so saving is expected to add it.
        wxTEST_DIALOG(ClickButton(curve.GetWindow(), CWizardConPage4::kSaveFileId), ExpectFileDialog(saved));

        // Every point deleted: no fit; the file brings them back.
        curve.Points()->SelectBlock(0, 0, 2, 4);
        // The block over rows 0 to 2 and columns 0 to 4 covers every point, so all are deleted and
        // the fit goes with them.
        ClickButton(curve.GetWindow(), CWizardConPage4::kDeletePointId);
        EXPECT_TRUE(m_host.m_concPoints.empty());
        EXPECT_EQ(Shown(sheet), kBack);
        wxTEST_DIALOG(ClickButton(curve.GetWindow(), CWizardConPage4::kLoadFileId), ExpectFileDialog(saved + L".con"));
        EXPECT_EQ(m_host.m_concPoints.size(), 3u);
        EXPECT_EQ(Shown(sheet), kFinish);
        // The samples field is expected to count the three loaded points.
        EXPECT_EQ(EditOf(curve, CWizardConPage4::kSamplesId)->GetValue(), "3");
        ClickButton(&sheet, CPropSheet::kFinishId);
      });
  EXPECT_EQ(code, wxID_OK);
  EXPECT_TRUE(sheet.m_bFinished);
  const ConcentrationSettings& settings = m_host.m_store.m_conc;
  EXPECT_EQ(settings.m_strUnit, L"mmol/L");
  // Method 0 is the single wavelength chosen on the range page.
  EXPECT_EQ(settings.m_nDealMethod, 0);
  EXPECT_NEAR(settings.m_dDealWave, wave, 1e-3);
  // The absorber follows Beer's law, so the line runs through the origin with slope 1 / A(1).
  ASSERT_EQ(measured.size(), 3u);
  // If A is proportional to c and A(1) is best, then c = A / best; for example best 0.5 gives K1
  // near 2, allowed off by 0.06.
  EXPECT_NEAR(settings.m_dK1, 1.0 / best, 0.03 / best);
  EXPECT_NEAR(settings.m_dK0, 0.0, 0.03);
  EXPECT_EQ(ReadConfig(L"FitMethod"), L"1");
  EXPECT_EQ(ReadConfig(L"ConMethod"), L"1");
  // The compound typed on the curve page is written to the [File] section of the saved .con file.
  EXPECT_EQ(platform::GetPrivateProfileString(L"File", L"Compound", L"", 128, m_dir / "curve.con"), L"Absorber");

  // The concentration the store now computes for a fourth sample matches the one set.
  ASSERT_EQ(SPSimSetSetting("AbsorberConcentration", "1.5"), 1);
  TakeScan("absorber");
  double computed = 0.0;
  // ComputeConcentration uses the stored fit and the latest scan; 1.5 lies between the standards
  // 1.0 and 2.0.
  ASSERT_TRUE(m_host.m_store.ComputeConcentration(computed));
  EXPECT_NEAR(computed, 1.5, 0.05);
}

TEST_F(ConcentrationPagesTest, BandEdgesSnapToTheBackgroundGridAndTheIntervalIsKeptSane) {
  StoreBackgroundAndReference();
  // DealMethod 1 chooses the average band, so only edit 1's group starts enabled.
  WriteConfig(L"DealMethod", L"1");
  // With m_bDirect cleared, CurrentModel opens the standard-curve pages, two in all.
  m_host.m_store.m_conc.m_bDirect = false;
  CConcentrationPages pages;
  CPropSheet sheet(m_host, L"Concentration");
  AddConcentrationPages(sheet, pages, ConcSetupStart::CurrentModel);
  CWizardConPage3& range = pages.m_pageRange;
  const std::vector<double>& grid = m_host.m_store.m_background.m_pX;
  RunModalWith(
      sheet, [&] { return sheet.RunWizard(); },
      [&] {
        ASSERT_EQ(sheet.GetPageCount(), 2);
        EXPECT_TRUE(range.Edit(1)->IsEnabled());
        EXPECT_FALSE(range.Edit(0)->IsEnabled()) << "only the average's group is on";
        EXPECT_FALSE(range.Edit(3)->IsEnabled());
        // Just under the midpoint of two grid wavelengths, so snapping to the nearest one must
        // pick grid[100].
        const double between = (grid[100] + grid[101]) / 2.0 - 0.01;  // nearer grid[100]
        range.Edit(1)->ChangeValue(platform::FormatW(L"%.3f", between));
        // LeaveEdit snaps the band edge to the background grid.
        range.LeaveEdit(1);
        EXPECT_EQ(range.Edit(1)->GetValue(), platform::FormatW(L"%.3f", grid[100]));
        range.Edit(0)->ChangeValue(L"500.7");
        range.LeaveEdit(0);
        EXPECT_EQ(range.Edit(0)->GetValue(), "500.7") << "the single wavelength is not snapped";
        // One spin before any value is typed; after typing grid[200], one step up gives grid[201]
        // and two steps down give grid[199], one grid point per step.
        range.Spin(2, true);
        range.Edit(2)->ChangeValue(platform::FormatW(L"%.3f", grid[200]));
        range.Spin(2, true);
        EXPECT_EQ(range.Edit(2)->GetValue(), platform::FormatW(L"%.3f", grid[201]));
        range.Spin(2, false);
        range.Spin(2, false);
        EXPECT_EQ(range.Edit(2)->GetValue(), platform::FormatW(L"%.3f", grid[199]));
        // Spinning down from the first grid point leaves 1.000 in the edit instead of a grid
        // value, and the store is expected to keep 1.0 as the band's low edge.
        range.Edit(1)->ChangeValue(platform::FormatW(L"%.3f", grid[0]));
        range.Spin(1, false);
        EXPECT_EQ(range.Edit(1)->GetValue(), "1.000");
        // The typed 150.9 reaches the config as its whole part, 150, while the store keeps 200.
        EditOf(range, CWizardConPage3::kIntervalId)->ChangeValue("150.9");
        // Next stores the range page's values before Cancel closes the sheet; every check after
        // the run depends on that.
        ClickButton(&sheet, CPropSheet::kNextId);
        ClickButton(&sheet, wxID_CANCEL);
      });
  EXPECT_EQ(ReadConfig(L"Sampling_interval"), L"150");
  EXPECT_EQ(m_host.m_store.m_conc.m_nSamplingInterval, 200) << "never faster than the view samples";
  EXPECT_EQ(m_host.m_store.m_conc.m_nDealMethod, 1);
  EXPECT_DOUBLE_EQ(m_host.m_store.m_conc.m_dAvgLo, 1.0);
  // Integrate_method is expected to be written as 0 on this path.
  EXPECT_EQ(ReadConfig(L"Integrate_method"), L"0");
}

TEST_F(ConcentrationPagesTest, BeerLambertParametersAndTheHiddenThirdModel) {
  // The view's Setting under the Beer-Lambert law: its page alone, saved on Finish.
  {
    CConcentrationPages pages;
    CPropSheet sheet(m_host, L"Concentration");
    // CurrentModel here opens the Beer-Lambert page alone; being first and last, it shows Finish.
    AddConcentrationPages(sheet, pages, ConcSetupStart::CurrentModel);
    CWizardConPage2& beer = pages.m_pageBeerLambert;
    RunModalWith(
        sheet, [&] { return sheet.RunWizard(); },
        [&] {
          ASSERT_EQ(sheet.GetPageCount(), 1);
          EXPECT_EQ(Shown(sheet), kFinish);
          EXPECT_EQ(EditOf(beer, CWizardConPage2::kIntervalId)->GetValue(), "200");
          EditOf(beer, CWizardConPage2::kExtinctionId)->ChangeValue("0.85");
          EditOf(beer, CWizardConPage2::kPathLengthId)->ChangeValue("1");
          EditOf(beer, CWizardConPage2::kWavelengthId)->ChangeValue("620.5");
          EditOf(beer, CWizardConPage2::kCompoundId)->ChangeValue("Dye");
          // An interval of 0 is typed; the config afterwards holds 1 while the store keeps 200.
          EditOf(beer, CWizardConPage2::kIntervalId)->ChangeValue("0");
          RunEventLoopFor(100ms);  // the buttons repaint in their posted state
          EXPECT_TRUE(SaveWindowScreenshot(&sheet, ArtifactPath("concentration_beer_lambert_page.png")));
          ClickButton(&sheet, CPropSheet::kFinishId);
        });
    EXPECT_TRUE(sheet.m_bFinished);
  }
  EXPECT_EQ(ReadConfig(L"Sampling_interval"), L"1");
  // The path length is written with three decimals.
  EXPECT_EQ(ReadConfig(L"path_length"), L"1.000");
  const ConcentrationSettings& settings = m_host.m_store.m_conc;
  EXPECT_DOUBLE_EQ(settings.m_dMolarExtinction, 0.85);
  EXPECT_DOUBLE_EQ(settings.m_dWave, 620.5);
  EXPECT_EQ(settings.m_strCompound, L"Dye");
  EXPECT_EQ(settings.m_nSamplingInterval, 200);

  // ConMethod 2: no button on, the file page and the standard curve behind, the flag untouched.
  WriteConfig(L"ConMethod", L"2");
  // m_bDirect is set true first so the run can show that ConMethod 2 leaves it as it was.
  m_host.m_store.m_conc.m_bDirect = true;
  CConcentrationPages pages;
  CPropSheet sheet(m_host, L"Concentration");
  AddConcentrationPages(sheet, pages, ConcSetupStart::ModelChoice);
  RunModalWith(
      sheet, [&] { return sheet.RunWizard(); },
      [&] {
        wxPanel* method = pages.m_pageMethod.GetWindow();
        EXPECT_FALSE(dynamic_cast<wxRadioButton*>(method->FindWindow(CWizardConPage1::kBeerLambertId))->GetValue());
        EXPECT_FALSE(dynamic_cast<wxRadioButton*>(method->FindWindow(CWizardConPage1::kStandardCurveId))->GetValue());
        ASSERT_EQ(sheet.GetPageCount(), 3);
        // With neither button on, the file page sits right behind the method page.
        EXPECT_EQ(sheet.GetPage(1), &pages.m_pageFile);
        ClickButton(&sheet, CPropSheet::kNextId);
        // The pause lets the page change settle before the active page is checked.
        RunEventLoopFor(30ms);
        EXPECT_EQ(sheet.GetActivePage(), &pages.m_pageFile);
        RunEventLoopFor(100ms);  // the buttons repaint in their posted state
        EXPECT_TRUE(SaveWindowScreenshot(&sheet, ArtifactPath("concentration_file_page.png")));
        ClickButton(&sheet, wxID_CANCEL);
      });
  EXPECT_TRUE(m_host.m_store.m_conc.m_bDirect);
}



class ConcentrationCurvePageTest : public ConcentrationPagesTest {
 protected:
  // Where a point's row shows on the screen (the middle of its concentration cell).
  static wxPoint RowOnScreen(wxGrid* table, int row) {
    // Column 1 is the concentration cell; CalcScrolledPosition turns its centre into grid-window
    // coordinates and ClientToScreen gives the screen point the pointer needs.
    const wxRect cell = table->CellToRect(row, 1);
    const wxPoint inWindow = table->CalcScrolledPosition(cell.GetPosition() + cell.GetSize() / 2);
    return table->GetGridWindow()->ClientToScreen(inWindow);
  }
  // Fills both entries without text events and presses Add Point, which reads and checks the two
  // texts.
  void AddPoint(CWizardConPage4& curve, const wchar_t* concentration, const wchar_t* absorbance) {
    EditOf(curve, CWizardConPage4::kConcentrationEditId)->ChangeValue(concentration);
    EditOf(curve, CWizardConPage4::kAbsorbanceEditId)->ChangeValue(absorbance);
    ClickButton(curve.GetWindow(), CWizardConPage4::kAddPointId);
  }
  std::vector<double> Concentrations() const {
    std::vector<double> c;
    for (const ConcPoint& point : m_host.m_concPoints) c.push_back(point.dConcentration);
    return c;
  }
  // Sends real mouse events, so the pointer moves on the screen.
  wxUIActionSimulator m_pointer;
};

TEST_F(ConcentrationCurvePageTest, DeletePointRemovesTheRowClickedAndEveryRowDraggedOver) {
  RunOnTheConcentrationCurvePage([&](CPropSheet&, CWizardConPage4& curve) {
    for (const auto& [c, a] : std::vector<std::pair<const wchar_t*, const wchar_t*>>{
             {L"1", L"0.1"}, {L"2", L"0.2"}, {L"3", L"0.3"}, {L"4", L"0.4"}, {L"5", L"0.5"}})
      AddPoint(curve, c, a);
    ASSERT_EQ(m_host.m_concPoints.size(), 5u);
    ASSERT_EQ(curve.LastFit().m_nFitPoints, 5);
    wxGrid* table = curve.Points();

    // A click on the third point's row: it goes from the table, the points and the fit.
    m_pointer.MouseMove(RowOnScreen(table, 2));
    // HandleSimulatedInput lets each queued input reach the window before the next action.
    ASSERT_TRUE(HandleSimulatedInput());
    m_pointer.MouseClick();
    // Waits up to 2 s for the grid cursor to reach row 2; a plain click moves the cursor but
    // selects no block, so Delete acts on the cursor's row.
    ASSERT_TRUE(RunEventLoopUntil([&] { return table->GetGridCursorRow() == 2; }, 2s)) << "the click reached the grid";
    EXPECT_TRUE(table->GetSelectedBlocks().begin() == table->GetSelectedBlocks().end()) << "a click selects nothing";
    ClickButton(curve.GetWindow(), CWizardConPage4::kDeletePointId);
    EXPECT_EQ(Concentrations(), (std::vector<double>{1, 2, 4, 5}));
    EXPECT_EQ(curve.LastFit().m_nFitPoints, 4);
    // Rows below move up: row 2 now holds concentration 4.0, and the number column still counts
    // rows from 1.
    EXPECT_EQ(table->GetCellValue(2, 1), "4.0");
    EXPECT_EQ(table->GetCellValue(3, 0), "4");
    EXPECT_EQ(EditOf(curve, CWizardConPage4::kSamplesId)->GetValue(), "4");

    // A drag from the first point's row to the second's: both go.
    const wxPoint from = RowOnScreen(table, 0);
    const wxPoint to = RowOnScreen(table, 1);
    m_pointer.MouseMove(from);
    ASSERT_TRUE(HandleSimulatedInput());
    m_pointer.MouseDown();
    ASSERT_TRUE(HandleSimulatedInput());
    // Eight small moves make the grid see a drag across rows rather than a single jump.
    for (int step = 1; step <= 8; ++step) {
      m_pointer.MouseMove(from + (to - from) * step / 8);
      ASSERT_TRUE(HandleSimulatedInput());
    }
    m_pointer.MouseUp();
    ASSERT_TRUE(HandleSimulatedInput());
    EXPECT_TRUE(table->IsInSelection(0, 1) && table->IsInSelection(1, 1)) << "the drag selected both rows";
    ClickButton(curve.GetWindow(), CWizardConPage4::kDeletePointId);
    EXPECT_EQ(Concentrations(), (std::vector<double>{4, 5}));
    EXPECT_EQ(curve.LastFit().m_nFitPoints, 2);
    EXPECT_EQ(table->GetCellValue(0, 1), "4.0");
    // Two points remain, so row 2 is empty.
    EXPECT_EQ(table->GetCellValue(2, 1), "");
    RunEventLoopFor(100ms);
    EXPECT_TRUE(SaveWindowScreenshot(curve.GetWindow()->GetParent(), ArtifactPath("concentration_curve_after_delete.png")));

    // Empty entries: the note, and the run log holds it too.
    m_host.m_log.lines.clear();
    EditOf(curve, CWizardConPage4::kConcentrationEditId)->ChangeValue("");
    wxTEST_DIALOG(ClickButton(curve.GetWindow(), CWizardConPage4::kAddPointId),
                  ExpectNote(LoadResString(IDS_INPUT_CONCENTRATION)));
    EditOf(curve, CWizardConPage4::kConcentrationEditId)->ChangeValue("6");
    // A valid concentration with an empty absorbance is refused with the absorbance's own note.
    EditOf(curve, CWizardConPage4::kAbsorbanceEditId)->ChangeValue("");
    wxTEST_DIALOG(ClickButton(curve.GetWindow(), CWizardConPage4::kAddPointId),
                  ExpectNote(LoadResString(IDS_INPUT_ABSORBANCE)));
    EXPECT_EQ(m_host.m_log.lines, (std::vector<std::wstring>{L"-1 " + LoadResString(IDS_INPUT_CONCENTRATION),
                                                              L"-1 " + LoadResString(IDS_INPUT_ABSORBANCE)}));
    EXPECT_EQ(m_host.m_concPoints.size(), 2u);
  });
}

TEST_F(ConcentrationCurvePageTest, AFileWithPartsMissingKeepsTheTextsAndSaysWhatWasRead) {
  // No [File] section and no count: the page notes the missing count and loads no points.
  const auto file = m_dir / "partial.con";
  ASSERT_TRUE(platform::WriteFileAtomically(
      file, "[Point 1]\r\nAbsorbance=0.1\r\nConcentration=1\r\n"));
  const auto named = m_dir / "named.con";
  // Points says 3, but only points 1 and 3 are present and point 1's absorbance is nan, so one of
  // three is read.
  ASSERT_TRUE(platform::WriteFileAtomically(
      named, "[File]\r\nNote=second\r\nPoints=3\r\n[Point 1]\r\nAbsorbance=nan\r\nConcentration=1\r\n"
             "[Point 3]\r\nAbsorbance=0.3\r\nConcentration=3\r\n"));
  RunOnTheConcentrationCurvePage([&](CPropSheet&, CWizardConPage4& curve) {
    EditOf(curve, CWizardConPage4::kCompoundId)->ChangeValue("Nitrate");
    EditOf(curve, CWizardConPage4::kUnitId)->ChangeValue("mg/L");
    m_host.m_log.lines.clear();
    {
      ExpectFileDialog chosen(file.wstring());
      ExpectNote told(LoadResString(IDS_CONC_FILE_NO_COUNT));
      wxTEST_DIALOG(ClickButton(curve.GetWindow(), CWizardConPage4::kLoadFileId), chosen, told);
    }
    EXPECT_EQ(EditOf(curve, CWizardConPage4::kCompoundId)->GetValue(), "Nitrate") << "no [File]: the texts stay";
    EXPECT_EQ(EditOf(curve, CWizardConPage4::kUnitId)->GetValue(), "mg/L");
    EXPECT_TRUE(m_host.m_concPoints.empty());
    // The note is filled with the counts read and stated, 1 and 3.
    const std::wstring twoOfThree = platform::FormatW(LoadResString(IDS_CONC_FILE_POINTS_READ), 1, 3);
    {
      ExpectFileDialog chosen(named.wstring());
      ExpectNote told(twoOfThree);
      wxTEST_DIALOG(ClickButton(curve.GetWindow(), CWizardConPage4::kLoadFileId), chosen, told);
    }
    EXPECT_EQ(Concentrations(), (std::vector<double>{3}));
    EXPECT_EQ(EditOf(curve, CWizardConPage4::kNoteId)->GetValue(), "second");
    // A [File] section without a Compound key leaves the compound text as typed.
    EXPECT_EQ(EditOf(curve, CWizardConPage4::kCompoundId)->GetValue(), "Nitrate");
    // One note per load, two in all.
    EXPECT_EQ(m_host.m_log.lines.size(), 2u) << "both notes are in the run log";
  });
}

TEST_F(ConcentrationCurvePageTest, AddPointTakesOnlyWholeNumbersAndNamesTheFieldItRefuses) {
  const auto refusedConcentration = [](const wchar_t* text) {
    return platform::FormatW(LoadResString(IDS_CONC_ADD_CONCENTRATION_REFUSED), text);
  };
  const auto refusedAbsorbance = [](const wchar_t* text) {
    return platform::FormatW(LoadResString(IDS_CONC_ADD_ABSORBANCE_REFUSED), text);
  };
  struct Case {
    const wchar_t* concentration;
    const wchar_t* absorbance;
    std::wstring refusal;  // empty: the point is added
  };
  // Comma decimals, letters and a dangling exponent are refused for concentration; a comma and
  // 1e308 are refused for absorbance. Each note echoes the text as typed.
  const Case cases[] = {
      {L"1,5", L"0.15", refusedConcentration(L"1,5")},
      {L"abc", L"0.15", refusedConcentration(L"abc")},
      {L"2e", L"0.15", refusedConcentration(L"2e")},
      {L"1.5", L"0,15", refusedAbsorbance(L"0,15")},
      {L"1.5", L"1e308", refusedAbsorbance(L"1e308")},
      {L"1.5", L"0.15", L""},
  };
  WriteConfig(L"FitMethod", L"1");  // the straight line
  RunOnTheConcentrationCurvePage([&](CPropSheet&, CWizardConPage4& curve) {
    // One point first, so the accepted case makes two and the straight-line fit can be done.
    AddPoint(curve, L"1", L"0.1");
    ASSERT_EQ(m_host.m_concPoints.size(), 1u);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.concentration + std::wstring(L" / ") + c.absorbance);
      // A copy of the points before each case lets a refused case be compared with them exactly.
      const std::vector<ConcPoint> before = m_host.m_concPoints;
      m_host.m_log.lines.clear();
      if (c.refusal.empty()) {
        AddPoint(curve, c.concentration, c.absorbance);
        EXPECT_EQ(m_host.m_concPoints.size(), before.size() + 1);
        // ConcPoint is listed absorbance first, then concentration.
        EXPECT_EQ(m_host.m_concPoints.back(), (ConcPoint{0.15, 1.5}));
        EXPECT_EQ(curve.Points()->GetCellValue(1, 1), "1.5");
        EXPECT_TRUE(EditOf(curve, CWizardConPage4::kConcentrationEditId)->IsEmpty());
        EXPECT_TRUE(curve.LastFit().m_bDone) << "two points give the straight line";
        continue;
      }
      wxTEST_DIALOG(AddPoint(curve, c.concentration, c.absorbance), ExpectNote(c.refusal));
      EXPECT_EQ(m_host.m_concPoints, before) << "nothing is added";
      // Row 1 stays empty because no second point was added.
      EXPECT_EQ(curve.Points()->GetCellValue(1, 1), "");
      EXPECT_EQ(EditOf(curve, CWizardConPage4::kConcentrationEditId)->GetValue(), c.concentration)
          << "the text stays to be corrected";
      EXPECT_EQ(m_host.m_log.lines, std::vector<std::wstring>{L"-1 " + c.refusal});
    }
  });
}

TEST_F(ConcentrationCurvePageTest, ADamagedStandardCurveFileIsRefusedAndThePageKeepsItsPoints) {
  struct Case {
    const char* name;
    std::string bytes;
    std::wstring refusal;
  };
  // far.con's second point holds 1e308 and -1e308, echoed as 1e+308 and -1e+308; negative.con
  // states a count of -5.
  const Case cases[] = {
      {"far.con",
       "[File]\r\nCompound=Far\r\nPoints=2\r\n[Point 1]\r\nAbsorbance=0.3\r\nConcentration=3\r\n"
       "[Point 2]\r\nAbsorbance=1e308\r\nConcentration=-1e308\r\n",
       platform::FormatW(LoadResString(IDS_CONC_FILE_POINT_TOO_LARGE), 2, L"1e+308", L"-1e+308")},
      {"negative.con", "[File]\r\nCompound=Negative\r\nPoints=-5\r\n[Point 1]\r\nAbsorbance=0.3\r\nConcentration=3\r\n",
       platform::FormatW(LoadResString(IDS_CONC_FILE_BAD_COUNT), -5)},
  };
  for (const Case& c : cases) ASSERT_TRUE(platform::WriteFileAtomically(m_dir / c.name, c.bytes));
  m_host.m_store.m_conc.m_strCompound = L"Nitrate";
  WriteConfig(L"FitMethod", L"1");  // the straight line
  RunOnTheConcentrationCurvePage([&](CPropSheet& sheet, CWizardConPage4& curve) {
    AddPoint(curve, L"1", L"0.1");
    AddPoint(curve, L"2", L"0.2");
    ASSERT_TRUE(curve.LastFit().m_bDone);
    // The points and fit coefficients are kept to show that a refused file changes neither.
    const std::vector<ConcPoint> before = m_host.m_concPoints;
    const std::array<double, 3> coefficients = curve.LastFit().m_c;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      ExpectFileDialog chosen((m_dir / c.name).wstring());
      ExpectNote told(c.refusal);
      wxTEST_DIALOG(ClickButton(curve.GetWindow(), CWizardConPage4::kLoadFileId), chosen, told);
      EXPECT_EQ(m_host.m_concPoints, before);
      // Row 2 stays empty: no point from the file was added.
      EXPECT_EQ(curve.Points()->GetCellValue(2, 1), "");
      EXPECT_EQ(EditOf(curve, CWizardConPage4::kCompoundId)->GetValue(), "Nitrate") << "no text is taken either";
      EXPECT_TRUE(curve.LastFit().m_bDone);
      EXPECT_EQ(curve.LastFit().m_c, coefficients);
      // Finish stays shown because the old fit remains.
      EXPECT_EQ(Shown(sheet), kFinish);
    }
  });
}

TEST_F(ConcentrationPagesTest, TheBeerLambertPageRefusesAWavelengthOutsideTheDevice) {
  // A config wavelength of 1e300 fills the page; Finish must refuse it, echoed as 1e+300 with the
  // device's range at two decimals.
  WriteConfig(L"wavelength", L"1e300");
  const DeviceInfo& info = m_host.m_connection.GetInfo();
  const auto refusal = [&](const wchar_t* nm) {
    return platform::FormatW(LoadResString(IDS_CONC_WAVE_OUT_OF_RANGE), nm, platform::FormatW(L"%.2f", info.m_dWaveStart),
                             platform::FormatW(L"%.2f", info.m_dWaveEnd));
  };
  CConcentrationPages pages;
  CPropSheet sheet(m_host, L"Concentration");
  AddConcentrationPages(sheet, pages, ConcSetupStart::CurrentModel);
  CWizardConPage2& beer = pages.m_pageBeerLambert;
  m_host.m_log.lines.clear();
  RunModalWith(
      sheet, [&] { return sheet.RunWizard(); },
      [&] {
        ASSERT_EQ(sheet.GetActivePage(), &beer);
        wxTEST_DIALOG(ClickButton(&sheet, CPropSheet::kFinishId), ExpectNote(refusal(L"1e+300")));
        // After a refusal the sheet is still modal and the page stays open.
        EXPECT_TRUE(sheet.IsModal()) << "the page stays";
        // 5000 lies outside the device too and is refused the same way.
        EditOf(beer, CWizardConPage2::kWavelengthId)->ChangeValue("5000");
        wxTEST_DIALOG(ClickButton(&sheet, CPropSheet::kFinishId), ExpectNote(refusal(L"5000")));
        EXPECT_TRUE(sheet.IsModal());
        EditOf(beer, CWizardConPage2::kWavelengthId)->ChangeValue("620");
        ClickButton(&sheet, CPropSheet::kFinishId);
      });
  EXPECT_TRUE(sheet.m_bFinished);
  EXPECT_DOUBLE_EQ(m_host.m_store.m_conc.m_dWave, 620.0);
  // The accepted wavelength is written with three decimals.
  EXPECT_EQ(ReadConfig(L"wavelength"), L"620.000");
  EXPECT_EQ(m_host.m_log.lines.size(), 2u) << "each refusal is in the run log";
}

}  // namespace
