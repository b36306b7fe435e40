/*
 * Drives the file-info dialog on real windows against files this fixture writes. Export fills the
 * host's store with a known rising spectrum and saves it under kHeader into a temporary folder.
 * Each test points the dialog at a path, runs it modal through RunModalWith, and checks rows,
 * chart axes, the OK button and any note from inside the running dialog. Once the dialog closes,
 * the tests inspect what reached m_host's store and log. SetUp connects the simulated device
 * before each test and TearDown disconnects it.
 */
#include "wizards/file_info_dlg.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

#include "chart/chart_axis.h"
#include "chart/wx/tw_chart_ctrl.h"
#include "tests/gui/wizards/wizard_test_support.h"
#include "tests/support/temp_dir.h"
#include "tests/wizards/model/fake_wizard_host.h"

namespace {

using namespace std::chrono_literals;

// The first test expects the device, integrate time, BoxCar, Average and date values back in the
// dialog's rows, so a value changed here changes those expectations.
constexpr wchar_t kHeader[] =
    L"[HEADER]\nDataType \t = Spectrum\nDevice \t\t = SIM-2048, SIMU00009999\nDate \t\t = 2026-12-15 10:11:12\n"
    L"Integrate Time \t = 4000us\nAverage \t = 3\nBoxCar \t\t = 2\nLumvia \t\t = 1.0\n[DATA]\n";

class FileInfoDlgTest : public testing::Test {
 protected:
  // A zero from Connect means no device; the ASSERT stops the test before any dialog is built.
  void SetUp() override { ASSERT_NE(m_host.m_connection.Connect(SIMULATED_DEVICE_ID), 0u); }
  void TearDown() override { m_host.m_connection.Disconnect(); }

  // A spectrum of `count` points as the export writes it: a rising line from 1000 counts.
  std::wstring Export(const char* name, int count) {
    // Wavelengths run evenly from 200 at i = 0 to 1100 at i = count − 1, so count must be at least
    // 2; counts rise by one per point, e.g. with 2048 points y[100] is 1100 and the last is 3047.
    std::vector<double> x(static_cast<size_t>(count)), y(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      x[static_cast<size_t>(i)] = 200.0 + 900.0 * i / (count - 1);
      y[static_cast<size_t>(i)] = 1000.0 + i;
    }
    CSpectrumStore& store = m_host.m_store;
    // EXPECT rather than ASSERT because gtest's ASSERT macros need a function returning void, and
    // this one returns the path.
    EXPECT_TRUE(store.SetSaveData(x.data(), y.data(), count));
    store.m_nHeaderMode = 1;
    const std::wstring path = (m_dir / name).wstring();
    EXPECT_TRUE(store.SaveSpectrumFile(path, kHeader, SpectrumDataType::Spectrum).IsOk());
    return path;
  }

  TempDir m_dir;
  CFakeWizardHost m_host;
};

TEST_F(FileInfoDlgTest, ShowsAnExportedFileAndImportsItAsBackground) {
  const std::wstring path = Export("exported.txt", 2048);
  CFileInfoDlg dialog(m_host, nullptr);
  dialog.m_strPath = path;
  // Mode 0 picks the background side: its title, the "BackGround" series and, on OK, m_background
  // with m_bBackgroundSaved; mode 1 in the next test gives the reference counterparts.
  dialog.m_nMode = 0;
  const int code = RunModalWith(
      dialog, [&] { return dialog.ShowModal(); },
      [&] {
        EXPECT_EQ(dialog.GetTitle(), "Select background spectrum file");
        // Rows come as device, integrate time, BoxCar, Average, date, path, so BoxCar's 2 precedes
        // Average's 3 although the header lists Average first.
        const std::wstring expected[] = {L"SIM-2048, SIMU00009999", L"4000us", L"2", L"3",
                                         L"2026-12-15 10:11:12",    path};
        for (int row = 0; row < 6; ++row) EXPECT_EQ(dialog.GetRowValue(row), expected[row]) << row;
        CTWChartCtrl* chart = dialog.GetChart();
        ASSERT_NE(chart, nullptr);
        ASSERT_NE(chart->FindSerie(L"BackGround"), nullptr);
        EXPECT_DOUBLE_EQ(chart->m_pBottomAxis->GetMinValue(), 200.0);
        EXPECT_DOUBLE_EQ(chart->m_pBottomAxis->GetMaxValue(), 1100.0);
        // The left axis is expected padded by a fifth of the 2047-count span on each side, 1000 −
        // 409.4 = 590.6 and 3047 + 409.4 = 3456.4, while the bottom axis fits 200 to 1100 exactly.
        EXPECT_NEAR(chart->m_pLeftAxis->GetMinValue(), 1000.0 - 0.2 * 2047, 1e-6);
        EXPECT_NEAR(chart->m_pLeftAxis->GetMaxValue(), 3047.0 + 0.2 * 2047, 1e-6);
        EXPECT_TRUE(dialog.FindWindow(wxID_OK)->IsEnabled());
        RunEventLoopFor(100ms);
        EXPECT_TRUE(SaveWindowScreenshot(&dialog, ArtifactPath("file_info_dialog.png")));
        ClickButton(&dialog, wxID_OK);
      });
  EXPECT_EQ(code, wxID_OK);
  const CSpectrumStore& store = m_host.m_store;
  EXPECT_TRUE(store.m_bBackgroundSaved);
  EXPECT_FALSE(store.m_bReferenceSaved);
  EXPECT_EQ(store.m_background.m_nCount, 2048);
  EXPECT_EQ(store.m_background.m_strName, path);
  // Index 100 of the rising line is 1000 + 100, showing the stored points are the file's, in
  // order.
  EXPECT_DOUBLE_EQ(store.m_background.m_pY[100], 1100.0);
}

TEST_F(FileInfoDlgTest, AFailedReadDisablesOKAndAWrongPointCountIsRefusedEachNamingItsCause) {
  const std::wstring good = Export("good.txt", 2048);
  const std::wstring shortFile = Export("short.txt", 100);
  CFileInfoDlg dialog(m_host, nullptr);
  dialog.m_strPath = good;
  dialog.m_nMode = 1;
  const std::wstring missing = (m_dir / "missing.txt").wstring();
  std::wstring missingNote;
  std::wstring countNote;
  const int code = RunModalWith(
      dialog, [&] { return dialog.ShowModal(); },
      [&] {
        EXPECT_EQ(dialog.GetTitle(), "Select reference spectrum file");
        ASSERT_NE(dialog.GetChart()->FindSerie(L"Reference Spectrum"), nullptr);
        // wxTEST_DIALOG answers the note ChoosePath raises and keeps its text for the checks after
        // the dialog closes.
        wxTEST_DIALOG(dialog.ChoosePath(missing), ExpectNoteText(&missingNote));
        EXPECT_EQ(dialog.GetRowValue(5), missing);
        EXPECT_TRUE(dialog.GetRowValue(0).empty()) << "the missing file has no header";
        EXPECT_FALSE(dialog.CanImport());
        EXPECT_FALSE(dialog.FindWindow(wxID_OK)->IsEnabled());
        // The failed read leaves the previous file's 2048 points in the record, which is why OK
        // must stay disabled and a click on it must not close the dialog.
        EXPECT_EQ(dialog.GetRecord().m_nCount, 2048) << "the old points stay shown";
        ClickButton(&dialog, wxID_OK);  // nothing: the points are not the chosen file's
        EXPECT_TRUE(dialog.IsModal());

        dialog.ChoosePath(shortFile);
        // The short file reads without error, so OK enables; its point count is only checked when
        // OK is pressed, against the device's 2048 pixels.
        EXPECT_TRUE(dialog.FindWindow(wxID_OK)->IsEnabled());
        wxTEST_DIALOG(ClickButton(&dialog, wxID_OK), ExpectNoteText(&countNote));
        EXPECT_TRUE(dialog.IsModal()) << "a file not of the detector's size stays open";
        ClickButton(&dialog, wxID_CANCEL);
      });
  EXPECT_EQ(code, wxID_CANCEL);
  EXPECT_FALSE(m_host.m_store.m_bReferenceSaved);
  // "Read file error！" and on its next line why.
  EXPECT_EQ(missingNote, L"Read file error\uff01\nFile could not be opened!! \n'" + missing + L"'");
  EXPECT_EQ(countNote, L"Read file error\uff01\n'" + shortFile + L"' holds 100 points; the spectrometer has 2048 pixels.");
  // Each refusal is also logged with a "-1 " prefix, the missing file's first and the short file's
  // second.
  EXPECT_EQ(std::vector<std::wstring>(m_host.m_log.lines.end() - 2, m_host.m_log.lines.end()),
            (std::vector<std::wstring>{L"-1 " + missingNote, L"-1 " + countNote}));
}

TEST_F(FileInfoDlgTest, AFirstFileThatGivesNoPointsIsNamedOnceTheDialogShows) {
  // 50 MB without a single point, and a short text that is no spectrum.
  const std::filesystem::path big = m_dir / "big.txt";
  {
    std::ofstream out(big, std::ios::binary);
    const std::string line(99, 'x');
    // 500000 lines of 99 letters plus a newline make exactly 50,000,000 bytes with no number in
    // them.
    for (int i = 0; i < 500000; ++i) out << line << '\n';
  }
  ASSERT_GE(std::filesystem::file_size(big), 50'000'000u);
  std::ofstream(m_dir / "notes.txt") << "shopping list\nmilk\n";
  for (const std::filesystem::path& file : {big, m_dir / "notes.txt"}) {
    SCOPED_TRACE(file.string());
    CFileInfoDlg dialog(m_host, nullptr);
    dialog.m_strPath = file.wstring();
    // Collects every message box shown while the dialog runs; the check below expects exactly one
    // note per file, naming that file.
    const RecordMessageBoxes notes;
    const int code = RunModalWith(
        dialog, [&] { return dialog.ShowModal(); },
        [&] {
          RunEventLoopFor(100ms);
          EXPECT_FALSE(dialog.FindWindow(wxID_OK)->IsEnabled());
          if (file == big) {
            EXPECT_TRUE(SaveWindowScreenshot(&dialog, ArtifactPath("file_info_no_points.png")));
          }
          ClickButton(&dialog, wxID_CANCEL);
        });
    EXPECT_EQ(code, wxID_CANCEL);
    EXPECT_EQ(notes.texts,
              std::vector<std::wstring>{L"Read file error\uff01\n'" + file.wstring() + L"' holds no spectrum points."});
  }
}

TEST_F(FileInfoDlgTest, TheNameColumnShowsTheLongestNameWhole) {
  const std::wstring path = Export("exported.txt", 2048);
  CFileInfoDlg dialog(m_host, nullptr);
  dialog.m_strPath = path;
  (void)RunModalWith(
      dialog, [&] { return dialog.ShowModal(); },
      [&] {
        wxPropertyGrid* grid = dialog.GetGrid()->GetGrid();
        const int column = grid->GetSplitterPosition();
        int rows = 0;
        for (wxPropertyGridIterator it = grid->GetIterator(); !it.AtEnd(); ++it, ++rows) {
          const wxString name = (*it)->GetLabel();
          // Each label's text width plus the grid margin must fit left of the splitter, so no
          // property name is cut off.
          EXPECT_LE(grid->GetMarginWidth() + grid->GetTextExtent(name).x, column) << name;
        }
        // Counting rows makes sure the width check covered all six names and not an empty grid.
        EXPECT_EQ(rows, 6);
        RunEventLoopFor(100ms);
        EXPECT_TRUE(SaveWindowScreenshot(&dialog, ArtifactPath("file_info_names.png")));
        ClickButton(&dialog, wxID_CANCEL);
      });
}

}  // namespace
