// The pages where a user chooses a calibration file or a standard-lamp table judge it there: a file
// of the other kind, a row that is not two numbers, a value no lamp has, a range beside the
// device's are refused at Browse with the reason, and the page, the set-up's calibration and the
// store stay as they were. The pages that write a calibration file ask before they replace one.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include "core/rel_irra_cal_file.h"
#include "platform/base/string_table.h"
#include "platform/base/utf8.h"
#include "platform/base/wformat.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "tests/gui/support/expect_note.h"
#include "tests/gui/wizards/page_test_support.h"
#include "tests/gui/wizards/wizard_test_support.h"
#include "wizards/prop_sheet.h"
#include "wizards/save_bk_page.h"
#include "wizards/wizard_rel_irra_page2.h"

namespace {

using namespace std::chrono_literals;

// The page a file is chosen on.
enum class Page { StandardLamp, AbsoluteFile, RelativeFile };

class CalibrationFilePagesTest : public PageTestBase {
 protected:
  void SetUp() override {
    PageTestBase::SetUp();
    std::vector<double> grid(MAX_SPECTRUM_POINTS);
    int pixels = 0;
    ASSERT_TRUE(m_host.m_store.SnapshotCurrent(grid.data(), nullptr, pixels));
    grid.resize(static_cast<size_t>(pixels));
    m_grid = grid;
    m_host.m_fileSettings.m_nFileFormat = static_cast<int>(FileFormat::WithHeader);
  }
  static std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::wstring Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(m_dir / name, std::ios::binary) << bytes;
    return (m_dir / name).wstring();
  }
  // The shipped lamp table with its data row `row` (from 1) replaced by `line`.
  std::string LampWithRow(int row, const std::string& line) const {
    std::ifstream in(ProgramFile("sim/sim_lamp.lmp"), std::ios::binary);
    std::string text;
    std::string shipped;
    int dataRow = -1;
    while (std::getline(in, shipped)) {
      if (dataRow >= 0 && shipped[0] != '[') ++dataRow;
      text += dataRow == row ? line + "\r" : shipped;
      text += "\n";
      if (shipped.rfind("[DATA]", 0) == 0) dataRow = 0;
    }
    return text;
  }
  // An absolute calibration-result file with a header and these rows.
  static std::string AbsoluteFile(const std::string& rows) {
    return "[HEADER]\r\nDataType \t = Calibrate result file\r\n[DATA]\r\n" + rows + "[END]\r\n";
  }
  // `count` rows from `first` nm in steps of `step`, each of the factor 1e-5.
  static std::string AbsoluteRows(double first, double step, int count) {
    std::string rows;
    for (int i = 0; i < count; ++i)
      rows += platform::ToUtf8(platform::FormatW(L"%.3f\t", first + i * step)) + "0.00001\r\n";
    return rows;
  }
  std::string RelativeFile(double first, double last) const {
    std::vector<double> wave;
    for (double nm : m_grid)
      if (nm >= first && nm <= last) wave.push_back(nm);
    return RelIrraCalFileBytes(2856.0, L"2026-01-05 10:00:00", wave, std::vector<double>(wave.size(), 1.0));
  }
  // The device's range as the messages give it.
  std::wstring DeviceRange() const { return platform::FormatW(L"%.1f - %.1f nm", m_grid.front(), m_grid.back()); }

  std::vector<double> m_grid;
};

}  // namespace

TEST_F(CalibrationFilePagesTest, AFileThatCannotGiveThePagesCalibrationIsRefusedAtBrowseWithItsReason) {
  const std::wstring& lampType = m_host.m_store.m_astrTypeName[static_cast<size_t>(SpectrumDataType::StandardLamp)];
  struct Case {
    const char* name;
    Page page;
    std::string bytes;
    std::wstring message;  // %s: the file's path
  };
  const std::string absoluteOnDevice = AbsoluteFile(AbsoluteRows(m_grid.front(), 1.0, 100));
  const Case cases[] = {
      {"a relative calibration file on the absolute page", Page::AbsoluteFile, RelativeFile(0.0, 2000.0),
       L"'%s' is a relative irradiance calibration file; this measurement needs an absolute irradiance calibration "
       L"file (.cal)."},
      {"an absolute calibration file on the relative page", Page::RelativeFile, absoluteOnDevice,
       L"'%s' is an absolute irradiance calibration file; this measurement needs a relative irradiance calibration "
       L"file (.cal)."},
      {"a relative calibration file beside the device", Page::RelativeFile,
       RelIrraCalFileBytes(2856.0, L"2026-01-05 10:00:00", std::vector<double>{1500.0, 1600.0},
                           std::vector<double>{1.0, 1.0}),
       L"The calibration file covers 1500.0 - 1600.0 nm, none of the device's " + DeviceRange() +
           L": the file is not read.\n'%s'"},
      {"an absolute calibration file with one row that is not a number", Page::AbsoluteFile,
       AbsoluteFile(AbsoluteRows(m_grid.front(), 1.0, 6) + "600.000\tnan\r\n" + AbsoluteRows(700.0, 1.0, 3)),
       L"1 of the 10 rows of the calibration file are not two numbers (row 7: \"600.000\tnan\"): the file is not "
       L"read.\n'%s'"},
      {"a lamp table with a row that is not a number", Page::StandardLamp, LampWithRow(50, "435.000\tnan"),
       lampType +
           L": 1 of the 185 rows are not two numbers (row 50: \"435.000\tnan\"), so the file is not read.\n'%s'"},
      {"a lamp table of 1500 to 1600 nm", Page::StandardLamp,
       "[HEADER]\r\nDataType \t = Standard lamp file\r\n[DATA]\r\n"
       "1500.000\t10.0\r\n1550.000\t11.0\r\n1600.000\t12.0\r\n[END]\r\n",
       lampType + L": the table covers 1500 - 1600 nm, none of the device's " + DeviceRange() +
           L", so the file is not read.\n'%s'"},
      {"a lamp table with 1e300 in row 100", Page::StandardLamp, LampWithRow(100, "685.000\t1e300"),
       lampType + L": row 100 gives 1e+300 at 685 nm, but a lamp value of 1e+20 or more gives no usable calibration "
                  L"factor, so the file is not read.\n'%s'"},
      {"a lamp table with -1 in its first row", Page::StandardLamp, LampWithRow(1, "190.000\t-1.000"),
       lampType +
           L": row 1 gives -1 at 190 nm, but a lamp's irradiance is never below 0, so the file is not read.\n'%s'"},
  };
  // What the set-up and the store held before.
  CalibrationFactors earlier = CalibrationFactors::Make(CalibrationKind::Absolute, {400.0, 500.0}, {1.0, 2.0}).value();
  earlier.SetFile(L"earlier.cal");
  ASSERT_TRUE(m_host.m_store.LoadSpectrumFile(ProgramFile("sim/sim_lamp.lmp").wstring(), SpectrumDataType::StandardLamp)
                  .IsOk());
  const std::vector<double> lampBefore = m_host.m_store.m_standardLamp.m_pY;
  const std::vector<double> resultBefore = {5.0, 6.0};
  ASSERT_TRUE(m_host.m_store.SetCalibrationResult(m_grid.data(), resultBefore.data(), 2));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_host.m_setupCalibration = earlier;
    const std::wstring path = Write(std::string(c.name) + (c.page == Page::StandardLamp ? ".lmp" : ".cal"), c.bytes);
    CPropSheet sheet(m_host, L"Calibration");
    CWizardPage* page = nullptr;
    wxTextCtrl* edit = nullptr;
    int browse = CSaveBkPage::kBrowseId;
    if (c.page == Page::RelativeFile) {
      sheet.m_strCalFile.clear();
      page = &sheet.AddPage(std::make_unique<CWizardRelIrraPage2>(false));
      browse = CWizardRelIrraPage2::kBrowseId;
    } else {
      page = &sheet.AddPage(c.page == Page::StandardLamp ? sheet.m_pageStandardLamp : sheet.m_pageCalFile);
    }
    sheet.AddPage(sheet.m_pageBackground);
    std::wstring note;
    RunModalWith(
        sheet, [&] { return sheet.RunWizard(); },
        [&] {
          edit = dynamic_cast<wxTextCtrl*>(page->GetWindow()->FindWindow(CSaveBkPage::kPathEditId));
          ASSERT_NE(edit, nullptr);
          wxTEST_DIALOG(ClickButton(page->GetWindow(), browse), ExpectFileDialog(path), ExpectNoteText(&note));
          EXPECT_EQ(Shown(sheet), kBack) << "Next stays off";
          EXPECT_EQ(edit->GetValue(), "") << "the path is not taken";
          ClickButton(&sheet, wxID_CANCEL);
        });
    EXPECT_EQ(note, platform::FormatW(c.message, path));
    ASSERT_FALSE(m_host.m_log.lines.empty());
    EXPECT_EQ(m_host.m_log.lines.back(), L"-1 " + note) << "logged once, as it is told";
    ASSERT_TRUE(m_host.m_setupCalibration);
    EXPECT_EQ(m_host.m_setupCalibration->GetFile(), L"earlier.cal") << "the set-up's calibration stays";
    EXPECT_EQ(m_host.m_store.m_standardLamp.m_pY, lampBefore) << "the lamp loaded before stays";
    EXPECT_EQ(std::vector<double>(m_host.m_store.m_calResult.m_pY.begin(), m_host.m_store.m_calResult.m_pY.begin() + 2),
              resultBefore);
    EXPECT_EQ(m_host.m_store.m_calResult.m_nCount, 2);
  }
}

// The load page comes up with the file of the last run, which is judged when the user goes on: a
// file that is no longer a relative calibration keeps the page; once it is one again, Next reads it.
TEST_F(CalibrationFilePagesTest, TheLoadPagesFileOfTheLastRunIsJudgedAtNext) {
  const std::wstring path = Write("last run.cal", AbsoluteFile(AbsoluteRows(m_grid.front(), 1.0, 100)));
  CPropSheet sheet(m_host, L"Relative Irradiance");
  sheet.m_strCalFile = path;
  sheet.AddPage(std::make_unique<CWizardRelIrraPage2>(false));
  sheet.AddPage(sheet.m_pageBackground);
  RunModalWith(
      sheet, [&] { return sheet.RunWizard(); },
      [&] {
        EXPECT_EQ(Shown(sheet), kNext);
        wxTEST_DIALOG(ClickButton(&sheet, CPropSheet::kNextId),
                      ExpectNote(platform::FormatW(LoadResString(IDS_CAL_FILE_IS_ABSOLUTE), path)));
        EXPECT_EQ(sheet.GetActiveIndex(), 0) << "the page stays";
        EXPECT_FALSE(m_host.m_setupCalibration);
        Write("last run.cal", RelativeFile(0.0, 2000.0));
        ClickButton(&sheet, CPropSheet::kNextId);
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        ClickButton(&sheet, wxID_CANCEL);
      });
  ASSERT_TRUE(m_host.m_setupCalibration);
  EXPECT_TRUE(m_host.m_setupCalibration->Is(CalibrationKind::Relative));
  EXPECT_EQ(m_host.m_setupCalibration->GetFile(), path);
}

// A file longer than a calibration can be is taken with its first rows, and the note gives the
// file's real count of rows, once.
TEST_F(CalibrationFilePagesTest, ALongAbsoluteFileIsTakenAndItsRealRowCountTold) {
  const std::wstring path = Write("long.cal", AbsoluteFile(AbsoluteRows(m_grid.front(), 0.1, 5000)));
  CPropSheet sheet(m_host, L"Absolute Irradiance");
  sheet.AddPage(sheet.m_pageCalFile);
  std::wstring note;
  RunModalWith(
      sheet, [&] { return sheet.RunWizard(); },
      [&] {
        wxTEST_DIALOG(ClickButton(sheet.m_pageCalFile.GetWindow(), CSaveBkPage::kBrowseId), ExpectFileDialog(path),
                      ExpectNoteText(&note));
        EXPECT_EQ(Shown(sheet), kFinish);
        ClickButton(&sheet, CPropSheet::kFinishId);
      });
  const double last = m_grid.front() + 0.1 * (MAX_SPECTRUM_POINTS - 1);
  EXPECT_EQ(note, platform::FormatW(L"The calibration file holds 5000 rows; only the first 3700 were read, up to %.1f "
                                    L"nm: the device's wavelengths above it stay uncalibrated (factor 0).\n'%s'",
                                    last, path));
  ASSERT_TRUE(m_host.m_setupCalibration);
  EXPECT_EQ(m_host.m_setupCalibration->Count(), MAX_SPECTRUM_POINTS);
  EXPECT_EQ(m_host.m_setupCalibration->GetFile(), path);
}

// The page that writes a relative calibration file comes up with the last answer and path; before
// its choice replaces a file that exists, it asks. No keeps the file and the page; Yes goes on. A
// file the save dialog returned was asked about there; a name the page completed with ".cal" was
// not.
TEST_F(CalibrationFilePagesTest, TheRelativeFilePageAsksBeforeItsChoiceReplacesAFile) {
  const std::wstring earlier = Write("lamp 2856 K.cal", RelativeFile(0.0, 2000.0));
  const std::string bytes = ReadText(earlier);
  const std::wstring question = platform::FormatW(LoadResString(IDS_EXPORT_REPLACE_FILE), earlier);
  struct Step {
    const char* name;
    const char* browsed;  // the save dialog's answer; null: the page as it came up
    bool asks;
  };
  const Step steps[] = {
      {"the last path", nullptr, true},
      {"a name completed with .cal", "lamp 2856 K", true},
      {"the file the dialog returned", "lamp 2856 K.cal", false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    CPropSheet sheet(m_host, L"Relative Irradiance");
    sheet.m_bExportCalFile = true;
    sheet.m_strCalFile = earlier;
    auto& page = dynamic_cast<CWizardRelIrraPage2&>(sheet.AddPage(std::make_unique<CWizardRelIrraPage2>(true)));
    const int code = RunModalWith(
        sheet, [&] { return sheet.RunWizard(); },
        [&] {
          EXPECT_TRUE(page.YesBox()->GetValue());
          EXPECT_EQ(FromWx(page.PathEdit()->GetValue()), earlier);
          if (step.browsed) {
            wxTEST_DIALOG(ClickButton(page.GetWindow(), CWizardRelIrraPage2::kBrowseId),
                          ExpectFileDialog((m_dir / step.browsed).wstring()));
          }
          EXPECT_EQ(Shown(sheet), kFinish);
          if (!step.asks) {
            ClickButton(&sheet, CPropSheet::kFinishId);
            return;
          }
          wxTEST_DIALOG(ClickButton(&sheet, CPropSheet::kFinishId), ExpectNote(question, wxID_NO));
          EXPECT_TRUE(sheet.IsModal()) << "No keeps the page";
          EXPECT_EQ(Shown(sheet), kFinish);
          wxTEST_DIALOG(ClickButton(&sheet, CPropSheet::kFinishId), ExpectNote(question, wxID_YES));
        });
    EXPECT_EQ(code, wxID_OK);
    EXPECT_TRUE(sheet.m_bFinished);
    EXPECT_EQ(sheet.m_strCalFile, earlier);
  }
  EXPECT_EQ(ReadText(earlier), bytes) << "the page writes nothing itself";
}

// The calibration-result page writes at Browse: a name it completes with ".cal" that names an
// existing file is asked about first; No writes nothing and leaves the step undone.
TEST_F(CalibrationFilePagesTest, TheCalibrationResultPageAsksBeforeItsCompletedNameReplacesAFile) {
  TakeScan("dark");
  ASSERT_TRUE(m_host.m_store.SaveBackground());
  TakeScan("lamp");
  ASSERT_TRUE(m_host.m_store.SaveReference());
  ASSERT_TRUE(m_host.m_store.LoadSpectrumFile(ProgramFile("sim/sim_lamp.lmp").wstring(), SpectrumDataType::StandardLamp)
                  .IsOk());
  const std::wstring earlier = Write("lamp.cal", "made before");
  const std::wstring question = platform::FormatW(LoadResString(IDS_EXPORT_REPLACE_FILE), earlier);
  CPropSheet sheet(m_host, L"Absolute Irradiance Calibrate");
  CSaveBkPage& page = sheet.m_pageCalResult;
  sheet.AddPage(page);
  RunModalWith(
      sheet, [&] { return sheet.RunWizard(); },
      [&] {
        wxTEST_DIALOG(ClickButton(page.GetWindow(), CSaveBkPage::kBrowseId),
                      ExpectFileDialog((m_dir / "lamp").wstring()), ExpectNote(question, wxID_NO));
        EXPECT_EQ(Shown(sheet), kBack);
        EXPECT_EQ(ReadText(earlier), "made before") << "No keeps the file";
        wxTEST_DIALOG(ClickButton(page.GetWindow(), CSaveBkPage::kBrowseId),
                      ExpectFileDialog((m_dir / "lamp").wstring()), ExpectNote(question, wxID_YES));
        EXPECT_EQ(Shown(sheet), kFinish);
        ClickButton(&sheet, CPropSheet::kFinishId);
      });
  EXPECT_NE(ReadText(earlier), "made before") << "Yes replaces it";
  ASSERT_TRUE(m_host.m_setupCalibration);
  EXPECT_EQ(m_host.m_setupCalibration->GetFile(), earlier);
}
