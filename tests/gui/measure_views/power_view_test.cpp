// The power view under a real display, beside the absolute-irradiance view it integrates, after a
// lamp calibration with the shipped standard-lamp file: the emitter's band integral for each rule
// against the stand-in's own irradiance, the table read back (band, rule, voltage and current)
// without disturbing a cell being edited, the report file, and a screenshot.

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <wx/filedlg.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include "core/device_info.h"
#include "core/spectrometer.h"
#include "platform/base/number_text.h"
#include "platform/base/path_text.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "tests/gui/measure_views/measure_view_test.h"
#include "tests/support/temp_dir.h"
#include "views/abs_irradiance_view.h"
#include "views/lumvia_view.h"
#include "views/power_view.h"

using namespace std::chrono_literals;

namespace {

constexpr double kBandFromNm = 420.0;
constexpr double kBandToNm = 680.0;

class PowerViewTest : public MeasureViewTest {
 protected:
  void SetUp() override {
    Start();
    CalibrateOnTheLamp();
    // What the power wizard leaves in the store.
    Store().m_dIntegrateFrom = kBandFromNm;
    Store().m_dIntegrateTo = kBandToNm;
    Store().m_nIntegrateMethod = 2;
    Look("emitter");
    m_power = Open<CPowerView>(MeasureKind::Power);
    ASSERT_NE(m_power, nullptr);
    m_absolute = Newest<CAbsIrradianceView>();
    ASSERT_NE(m_absolute, nullptr);
    m_grid = m_power->GetGrid();
    ASSERT_NE(m_grid, nullptr);
    ASSERT_TRUE(WaitForUpdates(*m_power, 2));
  }
  std::wstring Cell(PowerRow row) const { return FromWx(m_grid->GetCellValue(ToInt(row), 1)); }
  void Type(PowerRow row, const std::wstring& text) { m_grid->SetCellValue(ToInt(row), 1, ToWx(text)); }
  bool WaitForPowerUpdates(int n) { return WaitForUpdates(*m_power, n); }

  CPowerView* m_power = nullptr;
  CAbsIrradianceView* m_absolute = nullptr;
  wxGrid* m_grid = nullptr;
};

}  // namespace

TEST_F(PowerViewTest, TheBandIntegralMatchesTheEmitterForEachRule) {
  EXPECT_EQ(m_power->m_strTitle, LoadResString(IDS_POWER));
  // Both views are visible, so both keep updating.
  EXPECT_TRUE(m_frame->IsViewTabActive(m_power->m_strTitle));
  EXPECT_TRUE(m_frame->IsViewTabActive(m_absolute->m_strTitle));
  EXPECT_EQ(Cell(PowerRow::Header), L"Value");
  EXPECT_EQ(Cell(PowerRow::IntegrateFrom), L"420.000");
  EXPECT_EQ(Cell(PowerRow::IntegrateTo), L"680.000");
  EXPECT_EQ(Cell(PowerRow::Method), L"Trapezium");
  EXPECT_EQ(FromWx(m_grid->GetCellValue(ToInt(PowerRow::Efficiency), 0)), L"Radiant Power Efficiency");

  const double knownUw = SceneBandIntegral("emitter", kBandFromNm, kBandToNm);
  for (const wchar_t* rule : {L"Regtangle", L"Simpson's", L"Trapezium"}) {
    SCOPED_TRACE(FromWx(wxString(rule)));
    Type(PowerRow::Method, rule);
    // One update takes the rule into the store, the next integrates with it.
    ASSERT_TRUE(WaitForPowerUpdates(3));
    EXPECT_EQ(Store().m_nIntegrateMethod, PowerMethodFromText(rule));
    EXPECT_NEAR(m_power->m_values.m_dRadiantPower * 1000.0, knownUw, kTolerance * knownUw);
    EXPECT_EQ(Cell(PowerRow::RadiantPower), PowerRadiantText(m_power->m_values));
  }

  Type(PowerRow::Voltage, L"3");
  Type(PowerRow::Current, L"20");
  ASSERT_TRUE(WaitForPowerUpdates(2));
  EXPECT_EQ(Cell(PowerRow::InputPower), L"60.0000");
  EXPECT_EQ(Cell(PowerRow::Efficiency), platform::FormatW(L"%.3f", m_power->m_values.m_dRadiantPower / 60.0));
  m_absolute->GetChart()->m_pLeftAxis->SetMinMax(0.0, 30.0);
  ASSERT_TRUE(WaitForUpdates(*m_absolute, 2));
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("power_view_emitter.png")));

  // A band typed in goes to the store at the next update and into the integral at the one after.
  Type(PowerRow::IntegrateFrom, L"500");
  ASSERT_TRUE(WaitForPowerUpdates(3));
  EXPECT_EQ(Store().m_dIntegrateFrom, 500.0);
  const double narrowUw = SceneBandIntegral("emitter", 500.0, kBandToNm);
  EXPECT_NEAR(m_power->m_values.m_dRadiantPower * 1000.0, narrowUw, kTolerance * narrowUw);
}

// The power view computes the irradiance it integrates itself: with the spectrum view's tab in
// front of the absolute-irradiance view's (which then draws nothing), it follows the light.
TEST_F(PowerViewTest, ThePowerFollowsTheLightWithTheSpectrumTabInFrontOfTheAbsoluteIrradianceTab) {
  ClickViewTab(*m_view);
  ASSERT_FALSE(m_frame->IsViewTabActive(m_absolute->m_strTitle));
  ASSERT_TRUE(m_frame->IsViewTabActive(m_power->m_strTitle));
  const double lampUw = SceneBandIntegral("lamp", kBandFromNm, kBandToNm);
  for (const char* scene : {"lamp", "dark", "lamp"}) {
    SCOPED_TRACE(scene);
    ShowScene(scene);
    // Two refreshes after the device's spectrum of the scene reached the store.
    ASSERT_TRUE(WaitForPowerUpdates(2));
    const double shownUw = m_power->m_values.m_dRadiantPower * 1000.0;
    if (std::string(scene) == "dark") {
      EXPECT_LT(std::fabs(shownUw), 1e-3 * lampUw);
    } else {
      EXPECT_NEAR(shownUw, lampUw, kTolerance * lampUw);
    }
    EXPECT_EQ(Cell(PowerRow::RadiantPower), PowerRadiantText(m_power->m_values));
  }
  EXPECT_FALSE(m_frame->IsViewTabActive(m_absolute->m_strTitle));
}

TEST_F(PowerViewTest, ACellBeingEditedIsLeftAloneUntilTheEditEnds) {
  Type(PowerRow::Current, L"10");
  m_grid->SetFocus();
  m_grid->SetGridCursor(ToInt(PowerRow::Voltage), 1);
  m_grid->EnableCellEditControl();
  ASSERT_TRUE(m_grid->IsCellEditControlShown());
  wxGridCellEditor* cellEditor = m_grid->GetCellEditor(ToInt(PowerRow::Voltage), 1);
  auto* editor = dynamic_cast<wxTextCtrl*>(cellEditor->GetControl());
  cellEditor->DecRef();  // the grid keeps its own reference
  ASSERT_NE(editor, nullptr);
  editor->ChangeValue("4.5");
  ASSERT_TRUE(WaitForPowerUpdates(3));
  EXPECT_TRUE(m_grid->IsCellEditControlShown());
  EXPECT_EQ(editor->GetValue(), "4.5");
  EXPECT_EQ(m_power->m_values.m_dVoltage, 0.0);

  m_grid->DisableCellEditControl();
  ASSERT_TRUE(WaitForPowerUpdates(2));
  EXPECT_EQ(m_power->m_values.m_dVoltage, 4.5);
  EXPECT_EQ(Cell(PowerRow::InputPower), L"45.0000");
}

TEST_F(PowerViewTest, TheReportFileHoldsTheTableWithTheHeaderOnRequest) {
  Type(PowerRow::Voltage, L"3");
  Type(PowerRow::Current, L"20");
  ASSERT_TRUE(WaitForPowerUpdates(2));
  TempDir dir;
  FrameSettings& settings = m_frame->Settings();
  settings.m_strTargetDir = platform::WideFromPath(dir.Path());
  settings.m_strBaseName = L"Lamp";
  settings.m_nFileSuffix = static_cast<int>(FileSuffixMode::FileCount);
  settings.m_nFileFormat = static_cast<int>(FileFormat::PlainData);
  ASSERT_TRUE(m_power->ExportData());
  const std::filesystem::path file = dir.Path() / "Lamp_Power_001.txt";
  ASSERT_TRUE(std::filesystem::exists(file));
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const PowerValues& v = m_power->m_values;
  const std::string expected =
      "Integrate From (nm):420.000\r\nIntegrate To (nm):680.000\r\n"
      "Integrate Method:Trapezium\r\nVoltage (V):3.000\r\nCurrent (mA):20.0000\r\n"
      "Electrial Input Power(mW):60.0000\r\nRadiant Power (mW):" +
      platform::FormatFixedAscii(v.m_dRadiantPower, 4) +
      "\r\nRadiant Power Efficiency:" + platform::FormatFixedAscii(v.m_dEfficiency, 4) + "\r\n";
  EXPECT_EQ(bytes, expected);

  // With the header the report ends in "[END]"; a chosen name gets ".txt".
  settings.m_nFileFormat = static_cast<int>(FileFormat::WithHeader);
  settings.m_nFileSuffix = static_cast<int>(FileSuffixMode::Customised);
  const std::filesystem::path chosen = dir.Path() / "report.csv";
  bool written = false;
  wxTEST_DIALOG(written = m_power->ExportData(),
                wxExpectModal<wxFileDialog>(wxString(chosen.string())).Describe("Export Power File"));
  ASSERT_TRUE(written);
  std::ifstream withHeader(dir.Path() / "report.csv.txt", std::ios::binary);
  const std::string headed((std::istreambuf_iterator<char>(withHeader)), std::istreambuf_iterator<char>());
  EXPECT_EQ(headed.substr(headed.size() - 5), "[END]");

  // A folder that is not there: noted, nothing written.
  settings.m_nFileSuffix = static_cast<int>(FileSuffixMode::FileCount);
  settings.m_strTargetDir = platform::WideFromPath(dir.Path() / "gone");
  wxTEST_DIALOG(written = m_power->ExportData(), wxExpectModal<wxMessageDialog>(wxID_OK));
  EXPECT_FALSE(written);
}

TEST_F(PowerViewTest, ABandOutsideTheSpectrometerIsNamedInsteadOfAPowerOfZero) {
  const DeviceInfo& info = m_frame->Connection().GetInfo();
  const std::wstring outside =
      platform::FormatW(LoadResString(IDS_POWER_BAND_OUTSIDE_DEVICE), platform::FormatFixed(info.m_dWaveStart, 1),
                        platform::FormatFixed(info.m_dWaveEnd, 1));
  ASSERT_NE(Cell(PowerRow::RadiantPower), outside);
  struct Band {
    const wchar_t *from, *to;
  } const bands[] = {{L"2000", L"3000"}, {L"100", L"680"}, {L"420", L"1e300"}};
  for (const Band& band : bands) {
    SCOPED_TRACE(FromWx(wxString(band.from)) == L"2000" ? "2000-3000" : "partly outside");
    Type(PowerRow::IntegrateFrom, band.from);
    Type(PowerRow::IntegrateTo, band.to);
    ASSERT_TRUE(WaitForPowerUpdates(3));
    EXPECT_EQ(Cell(PowerRow::RadiantPower), outside);
    EXPECT_EQ(Cell(PowerRow::Efficiency), L"");
    EXPECT_EQ(m_power->m_values.m_dRadiantPower, 0.0);
  }
  EXPECT_TRUE(SaveWindowScreenshot(m_frame, ArtifactPath("power_view_band_outside.png")));
  // Back inside, the power shows again.
  Type(PowerRow::IntegrateFrom, L"420");
  Type(PowerRow::IntegrateTo, L"680");
  ASSERT_TRUE(WaitForPowerUpdates(3));
  EXPECT_GT(m_power->m_values.m_dRadiantPower, 0.0);
  EXPECT_EQ(Cell(PowerRow::RadiantPower), PowerRadiantText(m_power->m_values));
}
