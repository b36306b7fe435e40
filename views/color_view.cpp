#include "views/color_view.h"

#include <algorithm>
#include <span>

#include <wx/dcclient.h>
#include <wx/stattext.h>
#include <wx/window.h>

#include "core/ini_file.h"
#include "core/irradiance_calibration.h"
#include "core/spectrum_store.h"
#include "platform/base/log_sink.h"
#include "platform/base/string_table.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "views/model/color_calibration_rule.h"
#include "views/model/view_host.h"
#include "views/my_list.h"
#include "views/view_note.h"

wxIMPLEMENT_DYNAMIC_CLASS(CColorView, CBaseView);

namespace {

// The view refreshes once a second.
constexpr int kColorRefreshPeriodMs = 1000;
// The list: five columns, 30 rows whose first cell is a blank until filled.
constexpr int kListColumns = 5;
constexpr wchar_t kBlankCell[] = L" ";
// With the diagram the list leaves at most this much of the view's height to it, and always
// shows its first 16 rows.
constexpr int kDiagramHeightPx = 338;
constexpr int kRowsAlwaysShown = 16;
// The diagram's rectangle inside the space under the list.
constexpr int kDiagramSideMarginPx = 50;
constexpr int kDiagramTopMarginPx = 50;
constexpr int kDiagramBottomMarginPx = 30;
constexpr int kErrorLineHeightPx = 20;
// The relative-irradiance set-up's choice between a new calibration (0) and a calibration file.
constexpr wchar_t kRelIrradianceSection[] = L"RelIrradiance";
constexpr wchar_t kCreateMethodKey[] = L"CreateMethod";
// The test file hook: the first loaded file with this in its name (past its first character)
// is measured instead of the device's spectrum.
constexpr wchar_t kTestFileMarker[] = L"Twtest";

CBaseView::ViewSpec ColorViewSpec() {
  CBaseView::ViewSpec spec;
  spec.kind = MeasureKind::Color;
  spec.dataType = SpectrumDataType::Color;
  spec.viewName = L"Color View";
  spec.titleId = IDS_COLOR;
  spec.windows = CBaseView::ViewWindows::Own;
  spec.refreshPeriodMs = kColorRefreshPeriodMs;
  spec.reads = ViewInput::CurrentSpectrum | ViewInput::Background | ViewInput::Reference | ViewInput::WhiteBoard |
               ViewInput::CalibrationResult | ViewInput::IntegrationTime | ViewInput::BlackbodyTemp;
  return spec;
}

}  // namespace

CColorView::CColorView() : CBaseView(ColorViewSpec()) {
  if (IViewHost* host = Host()) {
    m_options = host->GetColorOptions();
    // A relative-irradiance set-up that loads its calibration file leaves that calibration in the
    // store; the view measures with it and never calibrates over it.
    CIniFile config(host->ConfigIni(), false);
    int method = 0;
    (void)config.ExchangeInt(kRelIrradianceSection, kCreateMethodKey, method, 0);
    m_bUsesCalibrationFile = method != 0;
  }
  m_engine.SetErrorHandler([this](ColorError error) { m_lastError = error; });
}

CColorView::~CColorView() = default;

bool CColorView::ExportData() {
  if (!m_pStore) return false;
  // The report is no curve: a later save of the buffer finds nothing of an earlier export.
  (void)m_pStore->SetSaveData(nullptr, nullptr, 0);
  const std::optional<std::wstring> path = ChooseReportExportPath(SpectrumDataType::Color);
  return path && WriteExportText(*path, GetReportText(), SpectrumDataType::Color);
}

// ---- windows ----------------------------------------------------------------------------------

void CColorView::CreateOwnWindows() {
  IViewHost* host = Host();
  if (host) m_calibration = std::make_unique<CIrradianceCalibration>(host->Store(), host->RunLog());
  wxWindow* window = GetViewWindow();
  window->SetBackgroundStyle(wxBG_STYLE_PAINT);
  window->Bind(wxEVT_PAINT, &CColorView::OnPaint, this);

  m_pList = new CMyLIST(window, kDataListId);
  const int columnWidth = 100;
  (void)m_pList->AppendColumn(LoadResString(IDS_PROPERTY), columnWidth);
  (void)m_pList->AppendColumn(LoadResString(IDS_VALUE), columnWidth);
  (void)m_pList->AppendColumn(L"Property", columnWidth);
  (void)m_pList->AppendColumn(L"Value", columnWidth);
  (void)m_pList->AppendColumn(L"", columnWidth);
  static_assert(kListColumns == 5);
  m_pList->BeginUpdate();
  for (int row = 0; row < kColorListRows; ++row) (void)m_pList->AppendItem(kBlankCell);
  m_pList->EndUpdate();
  m_pList->Show();

  m_pErrorText = new wxStaticText(window, wxID_ANY, wxEmptyString);
  m_pErrorText->SetForegroundColour(*wxRED);
  m_pErrorText->Hide();
}

void CColorView::LayOutOwnWindows(int width, int height) {
  if (!m_pList) return;
  const int quarter = width / 4;
  for (int column = 0; column < 3; ++column) m_pList->SetColSize(column, std::max(0, quarter));
  m_pList->SetColSize(3, std::max(0, quarter - 20));

  int listBottom = height;
  if (ShowsDiagram()) {
    listBottom = height - std::min(height / 2, kDiagramHeightPx);
    const wxRect lastShownRow = m_pList->CellToRect(kRowsAlwaysShown - 1, 0);
    const int rowsBottom = m_pList->GetColLabelSize() + lastShownRow.GetBottom() + 1;
    listBottom = std::max(listBottom, rowsBottom);
    m_rcDiagram =
        ViewRect{kDiagramSideMarginPx, listBottom + kDiagramTopMarginPx, std::max(0, width - 2 * kDiagramSideMarginPx),
                 std::max(0, height - kDiagramBottomMarginPx - listBottom - kDiagramTopMarginPx)};
    m_locusRegion = LocusRegion(m_rcDiagram);
  } else {
    m_rcDiagram = ViewRect{};
    m_locusRegion = CDiagramRegion();
  }
  m_pList->SetSize(0, 0, width, std::max(0, std::min(listBottom, height)));
  if (m_pErrorText)
    m_pErrorText->SetSize(4, std::max(0, height - kErrorLineHeightPx), std::max(0, width - 8), kErrorLineHeightPx);
  if (GetViewWindow()) GetViewWindow()->Refresh();
}

// ---- the update --------------------------------------------------------------------------------

void CColorView::AddToStamp(CViewStamp& stamp) const {
  if (IViewHost* host = Host()) stamp.Add(static_cast<int>(host->GetColorSource()));
}

void CColorView::UpdateView() {
  IViewHost* host = Host();
  if (!host || !m_calibration) return;
  ReadSpectrum(true);
  const double temperature = host->Acquisition().nBlackbodyTemp;
  m_calibration->SetColorTemperature(temperature);
  m_engine.SetSdcmReferenceCct(temperature);
  (void)m_engine.Calculator().SetObserver(m_options.m_nObserver);
  (void)m_engine.Calculator().SetIlluminant(m_options.m_nIlluminant);
  ReadIrradiance();

  // The test hook: a loaded test file is measured in place of the spectrum.
  std::span<const double> values(m_adValue.data(), static_cast<std::size_t>(m_nPoints));
  std::span<const double> wavelengths(m_adWave.data(), static_cast<std::size_t>(m_nPoints));
  bool measure = m_nPoints > 0;
  if (!m_pStore->m_vecLoaded.empty()) {
    const SpectrumSlot& first = m_pStore->m_vecLoaded.front();
    if (first.m_strName.find(kTestFileMarker, 1) != std::wstring::npos) {
      const auto n = static_cast<std::size_t>(first.UsableCount());
      values = std::span<const double>(first.m_pY.data(), n);
      wavelengths = std::span<const double>(first.m_pX.data(), n);
      measure = true;
    }
  }
  if (measure) {
    m_lastError.reset();
    m_result = m_engine.Compute(values, wavelengths);
    NoteColorError(m_lastError.has_value());
  } else {
    // Nothing to measure yet (no calibration, no spectrum): nothing is shown.
    m_result = ColorResult{};
  }
  RefreshParameterList();
  if (GetViewWindow()) GetViewWindow()->Refresh();
}

void CColorView::ReadIrradiance() {
  IViewHost* host = Host();
  int count = 0;
  bool read = false;
  if (host->GetColorSource() == ColorSource::AbsIrradiance) {
    read = m_calibration->ComputeAbsoluteIrradiance(host->Acquisition().nIntegrationTime, m_adWave.data(),
                                                    m_adValue.data(), count);
  } else {
    CalibrateIfDue();
    // Without a calibration of its own (or loaded from a file) there is nothing to measure.
    if (m_bRelCalibrated || m_bUsesCalibrationFile)
      read = m_calibration->ComputeRelativeIrradiance(m_adWave.data(), m_adValue.data(), count);
  }
  m_nPoints = read ? std::clamp(count, 0, MAX_SPECTRUM_POINTS) : 0;
}

void CColorView::CalibrateIfDue() {
  IViewHost* host = Host();
  ColorCalibrationInputs inputs;
  inputs.source = host->GetColorSource();
  inputs.calibratedAlready = m_bRelCalibrated;
  inputs.usesCalibrationFile = m_bUsesCalibrationFile;
  inputs.backgroundSaved = m_pStore->m_bBackgroundSaved;
  inputs.referenceSaved = m_pStore->m_bReferenceSaved;
  inputs.whiteBoardLoaded = m_pStore->m_whiteBoard.HasArrays() && m_pStore->m_whiteBoard.UsableCount() > 0;
  if (!ShouldCalibrateRelative(inputs)) return;
  m_calibration->m_bUseWhiteBoard = inputs.source == ColorSource::Reflectivity;
  // The colour view keeps its calibration to itself: no calibration file is written.
  const RelCalibrationResult result = m_calibration->CalibrateRelative(false);
  // A calibration refused for factors that are not finite is not tried again: the earlier one
  // stays in use. Its message, or the wavelengths a narrow white board leaves, is told once.
  m_bRelCalibrated = result.m_status != RelCalibrationStatus::MissingInput;
  if (!result.m_strMessage.empty()) ShowNoteAfterEvent(result.m_strMessage);
}

void CColorView::NoteColorError(bool failed) {
  if (!failed) {
    if (m_bErrorStanding && m_pErrorText) m_pErrorText->Hide();
    m_bErrorStanding = false;
    return;
  }
  if (m_bErrorStanding) return;  // shown once while it stands
  m_bErrorStanding = true;
  if (IViewHost* host = Host()) host->RunLog().WriteRunLog(-1, kTristimulusErrorText);
  if (m_pErrorText) {
    m_pErrorText->SetLabel(kTristimulusErrorText);
    m_pErrorText->Show();
  }
}

std::wstring CColorView::GetErrorText() const {
  return m_bErrorStanding && m_pErrorText ? FromWx(m_pErrorText->GetLabel()) : std::wstring();
}

void CColorView::RefreshParameterList() {
  if (!m_pList) return;
  m_list = m_result.m_bValid ? BuildColorList(m_result, m_options) : ColorList{};
  m_pList->BeginUpdate();
  for (int row = 0; row < kColorListRows; ++row) {
    const auto at = static_cast<std::size_t>(row);
    const bool left = at < m_list.quantities.size();
    const bool right = at < m_list.renderingIndices.size();
    (void)m_pList->SetItemText(row, 0, left ? m_list.quantities[at].name : kBlankCell);
    (void)m_pList->SetItemText(row, 1, left ? m_list.quantities[at].value : L"");
    (void)m_pList->SetItemText(row, 2, right ? m_list.renderingIndices[at].name : L"");
    (void)m_pList->SetItemText(row, 3, right ? m_list.renderingIndices[at].value : L"");
    if (!left) continue;
    m_pList->SetCellBkColor(row, 0, kColorListNameBackground);
    m_pList->SetCellBkColor(row, 2, kColorListNameBackground);
    m_pList->SetCellBkColor(row, 1, kColorListValueBackground);
    m_pList->SetCellBkColor(row, 3, kColorListValueBackground);
  }
  m_pList->EndUpdate();
}

// ---- painting ---------------------------------------------------------------------------------

void CColorView::OnPaint(wxPaintEvent&) {
  wxWindow* window = GetViewWindow();
  if (!window) return;
  wxPaintDC dc(window);
  dc.SetBackground(wxBrush(window->GetBackgroundColour()));
  dc.Clear();
  if (ShowsDiagram()) DrawDiagram(dc);
}
