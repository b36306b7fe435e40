// The main frame's file commands as a user runs them, under a real display, with one virtual
// device attached through the stand-in library: Save Background and Save Reference into the
// record folder, Export of the spectrum view under the naming rules (with the alert that confirms
// it), Import of what was exported, and the failures a user meets (a read-only folder, an empty
// curve, a cancelled dialog).

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include "chart/wx/tw_chart_ctrl.h"
#include "core/spectrometer.h"
#include "core/spectrum_store.h"
#include "platform/base/number_text.h"
#include "platform/base/path_text.h"
#include "platform/base/profile.h"
#include "platform/base/string_table.h"
#include "platform/base/utf16le.h"
#include "platform/base/wformat.h"
#include "platform/spectrometer/include/spectrometer.h"
#include "platform/spectrometer/include/spectrometer_sim.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "shell/command_ids.h"
#include "shell/desktop_alert.h"
#include "shell/lumvia_app.h"
#include "shell/main_frame.h"
#include "tests/gui/shell/live_view_test.h"
#include "tests/gui/shell/shell_test_support.h"
#include "tests/gui/support/expect_note.h"
#include "tests/gui/support/gui_test.h"
#include "tests/support/immutable_flag.h"
#include "views/lumvia_view.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

struct Point {
  double x;
  double y;
};

// The point lines ("<x>\t<y>" between CR LF) of a file's bytes.
std::vector<Point> PointLines(const std::string& bytes) {
  std::vector<Point> points;
  size_t from = 0;
  while (from < bytes.size()) {
    size_t end = bytes.find("\r\n", from);
    if (end == std::string::npos) end = bytes.size();
    const std::string line = bytes.substr(from, end - from);
    from = end + 2;
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    const std::optional<double> x = platform::ParseNumber(std::string_view(line).substr(0, tab));
    const std::optional<double> y = platform::ParseNumber(std::string_view(line).substr(tab + 1));
    if (x && y) points.push_back({*x, *y});
  }
  return points;
}

// The decimals of the X field of the first point line.
int XDecimalsOfFirstLine(const std::string& bytes) {
  const size_t tab = bytes.find('\t');
  const size_t start = bytes.rfind('\n', tab) == std::string::npos ? 0 : bytes.rfind('\n', tab) + 1;
  const std::string x = bytes.substr(start, tab - start);
  const size_t point = x.find('.');
  return point == std::string::npos ? 0 : static_cast<int>(x.size() - point - 1);
}


// What a file dialog was opened with.
struct FileDialogSeen {
  std::wstring title;
  std::wstring wildcard;
  std::wstring directory;
  long style = 0;
};

// A file dialog answered with a path (or cancelled when the path is empty); `seen` gets what it
// showed, and `during` runs while it is open.
class ExpectFile : public wxExpectModalBase<wxFileDialog, ExpectFile> {
 public:
  explicit ExpectFile(std::wstring path, FileDialogSeen* seen = nullptr, std::function<void()> during = {})
      : m_path(std::move(path)), m_seen(seen), m_during(std::move(during)) {}

 protected:
  int OnInvoked(wxFileDialog* dialog) const override {
    if (m_seen)
      *m_seen = {FromWx(dialog->GetMessage()), FromWx(dialog->GetWildcard()), FromWx(dialog->GetDirectory()),
                 dialog->GetWindowStyle()};
    if (m_during) m_during();
    if (m_path.empty()) return wxID_CANCEL;
    dialog->SetPath(ToWx(m_path));
    return wxID_OK;
  }

 private:
  std::wstring m_path;
  FileDialogSeen* m_seen;
  std::function<void()> m_during;
};

// A folder in which nothing can be created, for as long as the guard lives: read-only, and for
// root (whom permissions do not stop) immutable as well.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const fs::path& folder) : m_folder(folder) {
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    if (geteuid() == 0) m_bImmutable = SetImmutableFlag(m_folder, true);
  }
  ~ReadOnlyFolder() {
    if (m_bImmutable) SetImmutableFlag(m_folder, false);
    fs::permissions(m_folder, fs::perms::owner_all, fs::perm_options::add);
  }
  // Whether a file can really not be created there.
  bool Holds() const { return geteuid() != 0 || m_bImmutable; }
  // The system's reason when a file cannot be created there.
  std::wstring Refusal() const { return m_bImmutable ? L"Operation not permitted" : L"Permission denied"; }

 private:

  fs::path m_folder;
  bool m_bImmutable = false;
};

class FileCommandsTest : public LiveViewTest {
 protected:
  // Starts the program on the scene, with exports going to a fresh folder and the curve shown.
  void Start(const char* scene, int fileSuffix, int fileFormat) {
    StartWithDevice(scene);
    m_folder = TestDataHome() / "exports";
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
    FileSettings& files = m_frame->Settings();
    files.m_strTargetDir = platform::WideFromPath(m_folder);
    files.m_strBaseName.clear();
    files.m_nFileSuffix = fileSuffix;
    files.m_nFileFormat = fileFormat;
    // The grid arrives first with the values still 0; then the first scan (the dark offset alone
    // is about 1000 counts).
    ASSERT_TRUE(RunEventLoopUntil([&] { return m_view->m_nPoints == kPixels && MaxValue() > 500.0; }, 5s))
        << "no scan reached the view";
  }
  void TearDown() override {
    CloseAlert();
    LiveViewTest::TearDown();
  }

  void Command(int id) { SendFrameCommand(*m_frame, id); }
  void CloseAlert() {
    if (m_frame && m_frame->GetDesktopAlert()) {
      m_frame->GetDesktopAlert()->Destroy();
      RunEventLoopFor(50ms);
    }
  }
  fs::path RecordFile(const char* name) const { return platform::PathFromWide(wxGetApp().m_strRecordDir) / name; }
  std::vector<fs::path> ExportedFiles() const {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_folder)) files.push_back(entry.path());
    return files;
  }
  // The view's curve as an export in nm writes it.
  void ExpectFileHoldsTheCurve(const std::string& bytes) const {
    const std::vector<Point> points = PointLines(bytes);
    ASSERT_EQ(points.size(), static_cast<size_t>(m_view->m_nPoints));
    for (size_t i = 0; i < points.size(); ++i) {
      ASSERT_NEAR(points[i].x, m_view->m_adWave[i], 0.0005) << i;
      ASSERT_NEAR(points[i].y, m_view->m_adValue[i], 0.05) << i;
    }
  }

  fs::path m_folder;
};

}  // namespace

TEST_F(FileCommandsTest, HeaderOfTheConnectedDeviceForEveryDataType) {
  Start(nullptr, 1, 1);
  CSpectrumStore& store = m_frame->m_store;
  store.m_conc.m_strCompound = L"Nitrate";
  store.m_conc.m_strUnit = L"mg/L";
  store.m_conc.m_nDealMethod = 2;
  store.m_conc.m_dIntLo = 300;
  store.m_conc.m_dIntHi = 320.5;
  for (int code = 0; code < SPECTRUM_DATA_TYPE_COUNT; ++code) {
    SCOPED_TRACE(code);
    const std::wstring header = m_frame->BuildFileHeader(static_cast<SpectrumDataType>(code));
    // The date is the local time of the call: checked for its form, then taken as it is.
    const size_t dateAt = header.find(L"Date \t\t = ");
    ASSERT_NE(dateAt, std::wstring::npos);
    const std::wstring date = header.substr(dateAt + 10, 19);
    ASSERT_EQ(date.size(), 19u);
    EXPECT_EQ(date.substr(4, 1) + date.substr(7, 1) + date.substr(10, 1) + date.substr(13, 1) + date.substr(16, 1),
              L"-- ::");
    std::wstring expected = L"[HEADER]\nDataType \t = " + store.m_astrTypeName[static_cast<size_t>(code)] +
                            L"\nDevice \t\t = SIM-2048, SIMU00001001\nDate \t\t = " + date +
                            L"\nIntegrate Time \t = 4000us\nAverage \t = 1\nBoxCar \t\t = 1\n"
                            L"X_Axis_Unit \t = \u03bb ( nm )\n";
    if (code == ToIndex(SpectrumDataType::Concentration))
      expected +=
          L"Compound name \t\t = Nitrate\nUnit \t\t = mg/L\n"
          L"Deal method \t\t = 2 #[0:Single wavelength,1:Average,2:Integrate]\n"
          L"Single Wavelength \t\t = 0.000000\nAverage wavelength  \t\t = 0.000000-0.000000\n"
          L"Integrate wavelength  \t\t = 300.000000-320.500000\n"
          L"Integrate method \t\t = 0  [0:rectangle,1:Simpsons  2:Trapezium]\n";
    expected += wxGetApp().m_strAppName + L" \t\t = " + wxGetApp().m_strVersion + L"\n[DATA]\n";
    EXPECT_EQ(header, expected);
    EXPECT_EQ(store.m_nHeaderMode, 1);
  }
  m_frame->Settings().m_nFileFormat = 0;
  (void)m_frame->BuildFileHeader(SpectrumDataType::Spectrum);
  EXPECT_EQ(store.m_nHeaderMode, 0);

  // With no view open the header names no X unit.
  ASSERT_TRUE(m_frame->GetDocumentManager()->CloseDocument(m_view->GetDocument(), true));
  m_view = nullptr;
  ASSERT_TRUE(RunEventLoopUntil([&] { return m_frame->GetActiveView() == nullptr; }, 10s));
  const std::wstring header = m_frame->BuildFileHeader(SpectrumDataType::Spectrum);
  EXPECT_EQ(header.find(L"X_Axis_Unit"), std::wstring::npos);
  EXPECT_NE(header.find(L"BoxCar \t\t = 1\n" + wxGetApp().m_strAppName + L" \t\t = "), std::wstring::npos) << header;
}

TEST_F(FileCommandsTest, SaveBackgroundOnTheDarkSceneWritesTheRecordFiles) {
  Start("dark", 1, 1);
  double truth = -1.0;
  ASSERT_EQ(SPSimSceneIrradiance("dark", 550.0, &truth), 1);
  ASSERT_EQ(truth, 0.0);
  Pause();
  CSpectrumStore& store = m_frame->m_store;
  wxTEST_DIALOG(Command(cmd::ID_SAVE_BACKGROUND),
                ExpectNote(L"Save backgroud light spectrum data successfully!", wxID_OK));
  ASSERT_TRUE(store.m_bBackgroundSaved);
  const std::string background = ReadBytes(RecordFile("BK.txt"));
  // The background file has no header text: only its point lines (and the end mark of the format).
  EXPECT_EQ(background.rfind("200.000\t", 0), 0u) << background.substr(0, 40);
  const std::vector<Point> points = PointLines(background);
  ASSERT_EQ(points.size(), static_cast<size_t>(kPixels));
  for (size_t i = 0; i < points.size(); ++i) {
    ASSERT_NEAR(points[i].x, Wavelength(static_cast<int>(i) + 1), 0.0005) << i;
    ASSERT_NEAR(points[i].y, store.m_background.m_pY[i], 0.05) << i;
    // Closed shutter: the dark offset and dark current only, the two hot pixels a little more.
    ASSERT_GT(points[i].y, 500.0) << i;
    ASSERT_LT(points[i].y, 1500.0) << i;
  }
  EXPECT_FALSE(fs::exists(RecordFile("NetREF.txt")));

  // A second save asks first; No changes nothing.
  WriteBytes(RecordFile("BK.txt"), "earlier");
  wxTEST_DIALOG(Command(cmd::ID_SAVE_BACKGROUND),
                ExpectNote(L"Do you want to overwrite background light spectrum ? ", wxID_NO));
  EXPECT_EQ(ReadBytes(RecordFile("BK.txt")), "earlier");

  // The lamp as reference: REF.txt, and the net reference with the header.
  ASSERT_EQ(SPSimSetScene("lamp"), 1);
  m_frame->m_nRunState.ApplyCommand(RunCommand::Run);
  ASSERT_TRUE(RunEventLoopUntil([&] { return MaxValue() > 10000.0; }, 5s));
  Pause();
  wxTEST_DIALOG(Command(cmd::ID_SAVE_REFERENCE),
                ExpectNote(L"Save reference light spectrum data successfully!", wxID_OK));
  const std::vector<Point> reference = PointLines(ReadBytes(RecordFile("REF.txt")));
  const std::string netBytes = ReadBytes(RecordFile("NetREF.txt"));
  EXPECT_EQ(netBytes.rfind("[HEADER]\r\nDataType \t = Spectrum file\r\n", 0), 0u) << netBytes.substr(0, 60);
  EXPECT_EQ(netBytes.substr(netBytes.size() - 5), "[END]");
  const std::vector<Point> net = PointLines(netBytes);
  ASSERT_EQ(reference.size(), static_cast<size_t>(kPixels));
  ASSERT_EQ(net.size(), static_cast<size_t>(kPixels));
  for (size_t i = 0; i < net.size(); ++i) ASSERT_NEAR(net[i].y, reference[i].y - points[i].y, 0.11) << i;
}

TEST_F(FileCommandsTest, ExportedSpectrumImportsBackAsTheSameCurve) {
  Start(nullptr, 1, 1);
  ASSERT_EQ(m_frame->GetRunState(), RunState::Run);
  Command(cmd::ID_EXPORT_DATA);
  // Running acquisition was paused for the export and runs again.
  EXPECT_EQ(m_frame->GetRunState(), RunState::Run);
  const fs::path first = m_folder / "Spectrum_file_001.txt";
  ASSERT_TRUE(fs::exists(first));
  const std::string bytes = ReadBytes(first);
  EXPECT_EQ(bytes.rfind("[HEADER]\r\nDataType \t = Spectrum file\r\nDevice \t\t = SIM-2048, SIMU00001001\r\n", 0), 0u);
  EXPECT_NE(bytes.find("\r\nX_Axis_Unit \t = \xA6\xCB ( nm )\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n[DATA]\r\n200.000\t"), std::string::npos);
  EXPECT_EQ(bytes.substr(bytes.size() - 5), "[END]");
  ExpectFileHoldsTheCurve(bytes);

  CDesktopAlert* alert = m_frame->GetDesktopAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->GetTitle(), L"Message");
  EXPECT_EQ(alert->GetText(), L"\r\nExport data successfully!\r\n" + std::wstring(41, L' '));
  EXPECT_TRUE(alert->IsShown());
  RunEventLoopFor(200ms);
  EXPECT_TRUE(SaveWindowScreenshot(alert, ArtifactPath("export_alert.png")));
  // The next numbered export follows the highest number.
  WriteBytes(m_folder / "Spectrum_file_005.txt", "x");
  Command(cmd::ID_EXPORT_DATA);
  EXPECT_TRUE(fs::exists(m_folder / "Spectrum_file_006.txt"));
  // The alert closes itself after its lifetime.
  EXPECT_TRUE(RunEventLoopUntil([&] { return m_frame->GetDesktopAlert() == nullptr; }, 5s));

  // Import offers the view's type and reads the file back as a loaded spectrum.
  Pause();
  FileDialogSeen seen;
  wxTEST_DIALOG(Command(cmd::ID_IMPORT_DATA), ExpectFile(platform::WideFromPath(first), &seen));
  EXPECT_EQ(seen.title, L"Import Spectrum file");
  EXPECT_EQ(seen.wildcard, L"Spectrum file (*.data;*.txt)|*.data;*.txt|All Files(*.*)|*.*");
  EXPECT_EQ(seen.directory, platform::WideFromPath(m_folder));
  const std::list<SpectrumSlot>& loaded = m_frame->m_store.m_vecLoaded;
  ASSERT_EQ(loaded.size(), 1u);
  const SpectrumSlot& record = loaded.front();
  EXPECT_EQ(record.m_nType, SpectrumDataType::Spectrum);
  EXPECT_EQ(record.m_strName, platform::WideFromPath(first));
  // The curve exported (the view has shown later scans since).
  const std::vector<Point> exported = PointLines(bytes);
  ASSERT_EQ(record.m_nCount, static_cast<int>(exported.size()));
  for (size_t i = 0; i < exported.size(); ++i) {
    ASSERT_EQ(record.m_pX[i], exported[i].x) << i;
    ASSERT_EQ(record.m_pY[i], exported[i].y) << i;
  }
  // The view plots it beside the live curve.
  ASSERT_TRUE(RunEventLoopUntil([&] { return Chart().GetSerieBuffers().size() == 2; }, 5s));
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("export_imported.png")));
}

TEST_F(FileCommandsTest, ExportInMicrometresWritesMicrometresWithSixDecimals) {
  Start(nullptr, 0, 1);
  m_frame->Settings().m_strBaseName = L"Run";
  Command(cmd::ID_XUNIT_UM);
  Pause();
  Command(cmd::ID_EXPORT_DATA);
  Command(cmd::ID_EXPORT_DATA);
  // Two exports within one second get two names.
  const std::vector<fs::path> files = ExportedFiles();
  ASSERT_EQ(files.size(), 2u);
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    const std::string name = file.filename().string();
    EXPECT_EQ(name.rfind("Run_Spectrum_file_", 0), 0u);
    const std::string bytes = ReadBytes(file);
    EXPECT_NE(bytes.find("\r\nX_Axis_Unit \t = \xA6\xCB ( um )\r\n"), std::string::npos);
    EXPECT_EQ(XDecimalsOfFirstLine(bytes.substr(bytes.find("[DATA]"))), 6);
    const std::vector<Point> points = PointLines(bytes);
    ASSERT_EQ(points.size(), static_cast<size_t>(kPixels));
    for (size_t i = 0; i < points.size(); ++i) {
      ASSERT_NEAR(points[i].x, Wavelength(static_cast<int>(i) + 1) / 1000.0, 5e-7) << i;
      if (i > 0) {
        ASSERT_GT(points[i].x, points[i - 1].x) << i;
      }
    }
  }
  EXPECT_EQ(m_frame->GetRunState(), RunState::Pause);
}

TEST_F(FileCommandsTest, CustomisedExportAsksPausesAndConfirmsReplacing) {
  Start(nullptr, 2, 0);
  const fs::path chosen = m_folder / "results.csv";
  const fs::path written = m_folder / "results.csv.txt";
  FileDialogSeen seen;
  std::optional<RunState> during;
  wxTEST_DIALOG(Command(cmd::ID_EXPORT_DATA),
                ExpectFile(platform::WideFromPath(chosen), &seen, [&] { during = m_frame->GetRunState(); }));
  EXPECT_EQ(during, RunState::Pause);
  EXPECT_EQ(m_frame->GetRunState(), RunState::Run);
  EXPECT_EQ(seen.title, L"Export Spectrum file");
  EXPECT_EQ(seen.wildcard, L"Spectrum file(*.data;*.txt)|*.data;*.txt|All Files(*.*)|*.*");
  EXPECT_EQ(seen.directory, platform::WideFromPath(m_folder));
  EXPECT_EQ(seen.style & wxFD_OVERWRITE_PROMPT, 0);
  ASSERT_TRUE(fs::exists(written));
  // Plain format: the point lines alone.
  EXPECT_EQ(ReadBytes(written).rfind("200.000\t", 0), 0u);
  ASSERT_NE(m_frame->GetDesktopAlert(), nullptr);
  CloseAlert();

  // The same name again: the question names the file that would be replaced; No writes nothing.
  WriteBytes(written, "kept");
  const std::wstring question =
      platform::FormatW(LoadResString(IDS_EXPORT_REPLACE_FILE), platform::WideFromPath(written));
  wxTEST_DIALOG(Command(cmd::ID_EXPORT_DATA), ExpectFile(platform::WideFromPath(chosen)),
                ExpectNote(question, wxID_NO));
  EXPECT_EQ(ReadBytes(written), "kept");
  EXPECT_EQ(m_frame->GetDesktopAlert(), nullptr);
  // Cancel: nothing written, no alert; a paused program stays paused.
  Pause();
  wxTEST_DIALOG(Command(cmd::ID_EXPORT_DATA), ExpectFile(L""));
  EXPECT_EQ(m_frame->GetDesktopAlert(), nullptr);
  EXPECT_EQ(ExportedFiles().size(), 1u);
  EXPECT_EQ(m_frame->GetRunState(), RunState::Pause);
}

TEST_F(FileCommandsTest, AReadOnlyFolderIsReportedAndThePreviousFileStays) {
  Start(nullptr, 2, 1);
  Pause();
  const fs::path previous = m_folder / "keep.txt";
  WriteBytes(previous, "previous export");
  const std::wstring path = platform::WideFromPath(previous);
  {
    ReadOnlyFolder readOnly(m_folder);
    if (!readOnly.Holds()) GTEST_SKIP() << "the folder cannot be made read-only here";
    wxTEST_DIALOG(Command(cmd::ID_EXPORT_DATA), ExpectFile(path),
                  ExpectNote(platform::FormatW(LoadResString(IDS_EXPORT_REPLACE_FILE), path), wxID_YES),
                  ExpectNote(L"Save file '" + path + L" ' error !\n" + readOnly.Refusal(), wxID_OK));
  }
  EXPECT_EQ(ReadBytes(previous), "previous export");
  EXPECT_EQ(m_frame->GetDesktopAlert(), nullptr);
  EXPECT_EQ(ExportedFiles().size(), 1u);
}

TEST_F(FileCommandsTest, AnEmptyCurveIsNotExported) {
  Start(nullptr, 1, 1);
  Pause();
  m_view->m_nPoints = 0;
  wxTEST_DIALOG(Command(cmd::ID_EXPORT_DATA), ExpectNote(LoadResString(IDS_EXPORT_NO_DATA), wxID_OK));
  EXPECT_TRUE(ExportedFiles().empty());
  EXPECT_EQ(m_frame->GetDesktopAlert(), nullptr);
}

TEST_F(FileCommandsTest, ImportUsesTheForcedTypeOnceAndRemembersTheWhiteBoardFolder) {
  Start(nullptr, 1, 0);
  Pause();
  FileDialogSeen seen;
  m_frame->m_nImportType = ToIndex(SpectrumDataType::Reflectivity);
  wxTEST_DIALOG(Command(cmd::ID_IMPORT_DATA), ExpectFile(L"", &seen));
  EXPECT_EQ(seen.title, L"Import Reflectivity file");
  EXPECT_EQ(seen.wildcard, L"Reflectivity file (*.rf;*.txt)|*.rf;*.txt|All Files(*.*)|*.*");
  EXPECT_EQ(m_frame->m_nImportType, CMainFrame::kImportTypeNone);

  const fs::path boards = TestDataHome() / "boards";
  fs::create_directories(boards);
  const fs::path board = boards / "board.wb";
  ASSERT_EQ(SPSimWriteDataFile("whiteboard", board.c_str()), 1);
  m_frame->m_nImportType = ToIndex(SpectrumDataType::WhiteBoard);
  wxTEST_DIALOG(Command(cmd::ID_IMPORT_DATA), ExpectFile(platform::WideFromPath(board), &seen));
  EXPECT_EQ(seen.title, L"Import White board file");
  EXPECT_EQ(m_frame->m_store.m_whiteBoard.m_nCount, kPixels);
  EXPECT_EQ(
      platform::GetPrivateProfileString(L"ImportFile", L"WhiteBoardFile", L"", 256, wxGetApp().Profile().configIni),
      platform::WideFromPath(boards));
  m_frame->m_nImportType = ToIndex(SpectrumDataType::WhiteBoard);
  wxTEST_DIALOG(Command(cmd::ID_IMPORT_DATA), ExpectFile(L"", &seen));
  EXPECT_EQ(seen.directory, platform::WideFromPath(boards));

  // A file the reader refuses is reported, and nothing is loaded.
  const fs::path words = m_folder / "words.txt";
  WriteBytes(words, "no numbers here\r\n");
  const std::wstring refused = platform::FormatW(LoadResString(IDS_IMPORT_REFUSED), platform::WideFromPath(words),
                                                 m_frame->m_store.m_astrTypeName[0]);
  wxTEST_DIALOG(Command(cmd::ID_IMPORT_DATA), ExpectFile(platform::WideFromPath(words)), ExpectNote(refused, wxID_OK));
  EXPECT_TRUE(m_frame->m_store.m_vecLoaded.empty());
}

// The data folder taken away while the program runs (moved aside here, and put back at the end).
class DataFolderAway {
 public:
  DataFolderAway() : m_data(platform::PathFromWide(wxGetApp().m_strDataDir)), m_away(m_data.string() + ".away") {
    fs::remove_all(m_away);
    fs::rename(m_data, m_away);
  }
  ~DataFolderAway() {
    std::error_code ec;
    fs::remove_all(m_data, ec);
    fs::rename(m_away, m_data, ec);
  }
  DataFolderAway(const DataFolderAway&) = delete;
  DataFolderAway& operator=(const DataFolderAway&) = delete;

  const fs::path& Data() const { return m_data; }

 private:
  fs::path m_data;
  fs::path m_away;
};

size_t RunLogCount(const std::wstring& text) {
  const std::wstring log = platform::DecodeUtf16Le(ReadBytes(wxGetApp().RunLog().GetPath()));
  size_t count = 0;
  for (size_t at = log.find(text); at != std::wstring::npos; at = log.find(text, at + text.size())) ++count;
  return count;
}

// The data folder removed while the program runs: the next Save Background makes it and its
// Record folder again (and says so in the run log) and writes BK.txt there; the settings land in
// the new folder at exit.
TEST_F(FileCommandsTest, ADataFolderRemovedWhileTheProgramRunsIsMadeAgainAtTheNextSave) {
  Start("dark", 1, 1);
  Pause();
  const DataFolderAway away;
  ASSERT_FALSE(fs::exists(away.Data()));

  wxTEST_DIALOG(Command(cmd::ID_SAVE_BACKGROUND),
                ExpectNote(L"Save backgroud light spectrum data successfully!", wxID_OK));
  EXPECT_EQ(PointLines(ReadBytes(RecordFile("BK.txt"))).size(), static_cast<size_t>(kPixels));
  EXPECT_EQ(RunLogCount(L"The folder " + wxGetApp().m_strDataDir + L" was missing and has been made again."), 1u);

  ASSERT_TRUE(CloseMainFrame(m_frame));
  m_frame = nullptr;
  const std::string config = ReadBytes(away.Data() / "config.ini");
  EXPECT_NE(config.find("[FileOptions]\r\nFileFormat=1\r\n"), std::string::npos) << config;
  EXPECT_NE(config.find("FileSuffix=1\r\n"), std::string::npos) << config;
}

// A data folder that cannot be made again (a plain file took its place): Save Background names
// the system's reason below its message, and the first settings write that fails says once, with
// the same reason, that this run's settings are not saved (the later ones, and the one at exit,
// only reach the run log).
TEST_F(FileCommandsTest, WithTheDataFolderReplacedByAFileTheFailuresNameTheirCauseAndTheSettingsOnce) {
  Start("dark", 1, 1);
  Pause();
  const DataFolderAway away;
  WriteBytes(away.Data(), "a file where the data folder was");

  const std::wstring background = platform::WideFromPath(RecordFile("BK.txt"));
  wxTEST_DIALOG(Command(cmd::ID_SAVE_BACKGROUND),
                ExpectNote(platform::FormatW(L"%s.(%s)\nNot a directory", LoadResString(IDS_FILE_OPEN_FAILED), background),
                           wxID_OK));
  EXPECT_TRUE(m_frame->m_store.m_bBackgroundSaved) << "the background itself is kept for this run";

  const std::wstring settings =
      L"The settings of this run cannot be saved: " + wxGetApp().m_strConfigIni + L" cannot be written.\nNot a directory";
  wxTEST_DIALOG(m_frame->SetBkColor(0x00C0FF), ExpectNote(settings, wxID_OK));
  m_frame->SetBkColor(0xFFFFFF);  // no second box (the guard fails the test on any)
  m_frame->SaveSettings();
}
