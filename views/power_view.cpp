#include "views/power_view.h"

#include <functional>

#include <wx/grid.h>

#include "core/integrate_band.h"
#include "core/spectrometer.h"
#include "core/spectrum_store.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "views/model/device_wavelength_range.h"
#include "views/model/view_host.h"

wxIMPLEMENT_DYNAMIC_CLASS(CPowerView, CBaseView);

namespace {

constexpr int kLabelColumn = 0;
constexpr int kValueColumn = 1;
constexpr double kUwPerMw = 1000.0;
// The header cells' background, and the labels'.
const wxColour kHeaderColour(200, 200, 0);
const wxColour kLabelColour(230, 230, 230);

CBaseView::ViewSpec PowerViewSpec() {
  CBaseView::ViewSpec spec;
  spec.kind = MeasureKind::Power;
  spec.dataType = SpectrumDataType::Power;
  spec.viewName = L"Power View";
  spec.titleId = IDS_POWER;
  spec.refreshPeriodMs = CPowerView::kPowerRefreshPeriodMs;
  spec.windows = CBaseView::ViewWindows::Own;
  // The background is the view's own (AddToStamp).
  spec.reads = ViewInput::CurrentSpectrum | ViewInput::IntegrationTime;
  return spec;
}

int Row(PowerRow row) {
  return ToInt(row);
}

}  // namespace

CPowerView::CPowerView() : CBaseView(PowerViewSpec()) {}

void CPowerView::CreateOwnWindows() {
  if (IViewHost* host = Host()) {
    m_calibration = std::make_unique<CIrradianceCalibration>(host->Store(), host->RunLog());
    // The calibration its set-up chose, and the background that goes with it: the one of the
    // absolute-irradiance view it is opened beside, or the one its own set-up stored.
    m_factors = OfKind(host->SetupCalibration(), CalibrationKind::Absolute);
    m_background = host->SetupBackground() ? *host->SetupBackground() : host->Store().CurrentBackground();
    ++m_nBackgroundRevision;
  }
  m_pGrid = new wxGrid(GetViewWindow(), wxID_ANY);
  m_pGrid->CreateGrid(kPowerRowCount, kPowerColumnCount);
  // The table's own first row and column are its headings.
  m_pGrid->SetRowLabelSize(0);
  m_pGrid->SetColLabelSize(0);
  m_pGrid->DisableDragRowSize();
  FillTable();
}

void CPowerView::FillTable() {
  for (int row = 0; row < kPowerRowCount; ++row) {
    m_pGrid->SetCellValue(row, kLabelColumn, ToWx(LoadResString(kPowerRowLabelIds[static_cast<size_t>(row)])));
    m_pGrid->SetReadOnly(row, kLabelColumn);
    m_pGrid->SetCellBackgroundColour(row, kLabelColumn, kLabelColour);
    if (!IsEditablePowerRow(row)) m_pGrid->SetReadOnly(row, kValueColumn);
  }
  m_pGrid->SetCellValue(Row(PowerRow::Header), kValueColumn, ToWx(LoadResString(kPowerValueHeaderId)));
  for (int column : {kLabelColumn, kValueColumn})
    m_pGrid->SetCellBackgroundColour(Row(PowerRow::Header), column, kHeaderColour);

  // The band and the rule the wizard left in the store.
  m_values.m_dIntegrateFrom = m_pStore->m_dIntegrateFrom;
  m_values.m_dIntegrateTo = m_pStore->m_dIntegrateTo;
  m_values.m_nIntegrateMethod = m_pStore->m_nIntegrateMethod;
  m_pGrid->SetCellValue(Row(PowerRow::IntegrateFrom), kValueColumn, ToWx(PowerBandText(m_values.m_dIntegrateFrom)));
  m_pGrid->SetCellValue(Row(PowerRow::IntegrateTo), kValueColumn, ToWx(PowerBandText(m_values.m_dIntegrateTo)));
  wxArrayString methods;
  for (int id : kPowerMethodTextIds) methods.Add(ToWx(LoadResString(id)));
  m_pGrid->SetCellEditor(Row(PowerRow::Method), kValueColumn, new wxGridCellChoiceEditor(methods));
  m_pGrid->SetCellValue(Row(PowerRow::Method), kValueColumn, ToWx(PowerMethodText(m_values.m_nIntegrateMethod)));
  m_pGrid->AutoSize();
}

void CPowerView::LayOutOwnWindows(int clientWidth, int clientHeight) {
  if (!m_pGrid) return;
  m_pGrid->SetSize(0, 0, clientWidth, clientHeight);
  m_pGrid->Refresh();
}

std::wstring CPowerView::CellText(PowerRow row) const {
  return FromWx(m_pGrid->GetCellValue(Row(row), kValueColumn));
}

void CPowerView::SetValueCell(PowerRow row, const std::wstring& text) {
  const bool editing = m_pGrid->IsCellEditControlShown() && m_pGrid->GetGridCursorRow() == Row(row);
  if (editing || CellText(row) == text) return;
  m_pGrid->SetCellValue(Row(row), kValueColumn, ToWx(text));
}

void CPowerView::RenewBackground() {
  if (!m_pStore) return;
  m_background = m_pStore->CurrentBackground();
  ++m_nBackgroundRevision;
}

void CPowerView::AddToStamp(CViewStamp& stamp) const {
  stamp.Add(m_nBackgroundRevision);
  stamp.Add(m_pStore->m_dIntegrateFrom);
  stamp.Add(m_pStore->m_dIntegrateTo);
  stamp.Add(m_pStore->m_nIntegrateMethod);
  if (!m_pGrid) return;
  // What the cells hold (a cell being edited still holds its text from before the edit).
  const std::hash<std::wstring> hash;
  for (PowerRow row :
       {PowerRow::IntegrateFrom, PowerRow::IntegrateTo, PowerRow::Method, PowerRow::Voltage, PowerRow::Current})
    stamp.Add(static_cast<std::uint64_t>(hash(CellText(row))));
}

void CPowerView::UpdateView() {
  if (!m_pGrid) return;
  // A band outside the connected spectrometer's wavelengths has nothing to integrate: the view
  // says so instead of showing a power of 0.
  std::optional<DeviceWavelengthRange> range;
  if (const IViewHost* host = Host())
    range = WavelengthRangeOf(host->Connection().GetInfo(), host->Connection().IsConnected());
  const bool outside =
      range && (!range->Contains(m_pStore->m_dIntegrateFrom) || !range->Contains(m_pStore->m_dIntegrateTo));
  // The band and rule the store holds now (the table's, written back by the last update).
  IViewHost* host = Host();
  const double radiantPowerMw = outside || !host ? 0.0 : RadiantPowerMw(*host);
  m_values = ReadPowerTable({CellText(PowerRow::IntegrateFrom), CellText(PowerRow::IntegrateTo),
                             CellText(PowerRow::Method), CellText(PowerRow::Voltage), CellText(PowerRow::Current)},
                            radiantPowerMw);
  // A changed band or rule takes effect at the next update.
  m_pStore->m_dIntegrateFrom = m_values.m_dIntegrateFrom;
  m_pStore->m_dIntegrateTo = m_values.m_dIntegrateTo;
  m_pStore->m_nIntegrateMethod = m_values.m_nIntegrateMethod;
  SetValueCell(PowerRow::InputPower, PowerInputText(m_values));
  if (outside) {
    SetValueCell(PowerRow::RadiantPower,
                 platform::FormatW(LoadResString(IDS_POWER_BAND_OUTSIDE_DEVICE), range->StartText(), range->EndText()));
    SetValueCell(PowerRow::Efficiency, L"");
  } else {
    SetValueCell(PowerRow::RadiantPower, PowerRadiantText(m_values));
    SetValueCell(PowerRow::Efficiency, PowerEfficiencyText(m_values));
  }
  if (outside != m_bBandOutside) {
    // The note takes two lines in the radiant-power row, and its width.
    m_bBandOutside = outside;
    m_pGrid->AutoSizeColumn(kValueColumn, false);
    m_pGrid->AutoSizeRow(Row(PowerRow::RadiantPower), false);
  }
}

double CPowerView::RadiantPowerMw(IViewHost& host) {
  int n = 0;
  if (!m_factors || !m_calibration ||
      !m_calibration->ComputeAbsoluteIrradiance(*m_factors, m_background, host.Acquisition().nIntegrationTime,
                                                m_adWave.data(), m_adValue.data(), n) ||
      n == 0)
    return 0.0;
  return IntegrateBand(m_adWave.data(), m_adValue.data(), n, IntegrationMethodFromCode(m_pStore->m_nIntegrateMethod),
                       m_pStore->m_dIntegrateFrom, m_pStore->m_dIntegrateTo) /
         kUwPerMw;
}

bool CPowerView::ExportData() {
  const std::optional<std::wstring> path = ChooseReportExportPath(SpectrumDataType::Power);
  return path && WriteExportText(*path, BuildPowerReport(m_values), SpectrumDataType::Power);
}
