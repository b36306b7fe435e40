#include "views/color_view.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/stattext.h>
#include <wx/window.h>

#include "core/irradiance_calibration.h"
#include "core/spectrum_store.h"
#include "platform/base/log_sink.h"
#include "platform/base/string_table.h"
#include "platform/wx/app_message_box.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "views/model/color_calibration.h"
#include "views/model/color_calibration_rule.h"
#include "views/model/color_signal.h"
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
constexpr ChartColor kUnfilledBackground = ChartRgb(255, 255, 255);
// With the diagram the list leaves at most this much of the view's height to it, and always
// shows its first 16 rows.
constexpr int kDiagramHeightPx = 338;
constexpr int kRowsAlwaysShown = 16;
// The diagram's rectangle inside the space under the list.
constexpr int kDiagramSideMarginPx = 50;
constexpr int kDiagramTopMarginPx = 50;
constexpr int kDiagramBottomMarginPx = 30;
// The line's distance from the view's sides, and its strip's height beyond its text.
constexpr int kLineMarginPx = 4;
// A value column is this much wider than its widest text (the cell's margins).
constexpr int kValueTextMarginPx = 12;
constexpr wchar_t kNoteCaption[] = L"Note";
// The test file hook: the first loaded file with this in its name (past its first character)
// is measured instead of the device's spectrum.
constexpr wchar_t kTestFileMarker[] = L"Twtest";

// Draws a cell of the list as the grid's own text renderer draws one line aligned left and
// centred vertically: the background, then the text one pixel inside the cell and clipped to it.
// The grid's renderer measures each text three or four times (its lines, their box, whether it
// runs into the next cell), and the measuring is most of what a repaint costs. This one takes the
// height of a line of plain ASCII text from the first it measures in the font (every such line
// is as high), and measures only other texts. No text runs into the next cell: the value columns
// are as wide as their widest text, and every name stands beside its value.
class CListCellRenderer final : public wxGridCellStringRenderer {
 public:
  void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& cell, int row, int col,
            bool isSelected) override {
    wxGridCellRenderer::Draw(grid, attr, dc, cell, row, col, isSelected);
    const wxString text = grid.GetCellValue(row, col);
    if (text.empty()) return;
    SetTextColoursAndFont(grid, attr, dc, isSelected);
    wxRect inside = cell;
    inside.Inflate(-1);
    const wxDCClipper clip(dc, inside);
    dc.DrawText(text, inside.x + kTextMarginPx, inside.y + (inside.height - LineHeight(dc, text)) / 2);
  }
  wxGridCellRenderer* Clone() const override { return new CListCellRenderer; }

 private:
  // The grid's margin left of a cell's text.
  static constexpr int kTextMarginPx = 1;

  wxCoord LineHeight(wxDC& dc, const wxString& text) {
    if (!text.IsAscii()) return dc.GetTextExtent(text).GetHeight();
    const wxFont& font = dc.GetFont();
    if (!m_asciiFont.IsOk() || font.GetRefData() != m_asciiFont.GetRefData()) {
      m_asciiFont = font;
      m_asciiHeight = dc.GetTextExtent(text).GetHeight();
    }
    return m_asciiHeight;
  }

  wxFont m_asciiFont;
  wxCoord m_asciiHeight = 0;
};

CBaseView::ViewSpec ColorViewSpec() {
  CBaseView::ViewSpec spec;
  spec.kind = MeasureKind::Color;
  spec.dataType = SpectrumDataType::Color;
  spec.viewName = L"Color View";
  spec.titleId = IDS_COLOR;
  spec.windows = CBaseView::ViewWindows::Own;
  spec.refreshPeriodMs = kColorRefreshPeriodMs;
  // The store's reference, background and white board for a relative calibration still to be
  // made; the background subtracted is the view's own (AddToStamp).
  spec.reads = ViewInput::CurrentSpectrum | ViewInput::Background | ViewInput::Reference | ViewInput::WhiteBoard |
               ViewInput::IntegrationTime | ViewInput::BlackbodyTemp;
  return spec;
}

}  // namespace

CColorView::CColorView() : CBaseView(ColorViewSpec()) {
  if (IViewHost* host = Host()) {
    m_options = host->GetColorOptions();
    m_calFileChoice = host->GetColorCalFile();
  }
  m_engine.SetErrorHandler([this](ColorError error) { m_lastError = error; });
}

CColorView::~CColorView() = default;

bool CColorView::ExportData() {
  if (!m_pStore) return false;
  // The report is no curve: a later save of the buffer finds nothing of an earlier export.
  (void)m_pStore->SetSaveData(nullptr, nullptr, 0);
  if (!m_result.m_bValid) {
    AppMessageBox(nullptr, kNoteCaption, LoadResString(IDS_EXPORT_NO_DATA), wxOK | wxICON_INFORMATION);
    return false;
  }
  const std::optional<std::wstring> path = ChooseReportExportPath(SpectrumDataType::Color);
  return path && WriteExportText(*path, GetReportText(), SpectrumDataType::Color);
}

// ---- windows ----------------------------------------------------------------------------------

void CColorView::CreateOwnWindows() {
  IViewHost* host = Host();
  if (host) {
    m_calibration = std::make_unique<CIrradianceCalibration>(host->Store(), host->RunLog());
    m_colorCalibration =
        std::make_unique<CColorCalibration>(*m_calibration, host->Store(), m_calFileChoice, host->SetupCalibration());
    // Made now, from what its set-up just stored, whether or not its tab is in front.
    m_calibration->SetColorTemperature(host->Acquisition().nBlackbodyTemp);
    ObtainCalibration();
  }
  wxWindow* window = GetViewWindow();
  window->SetBackgroundStyle(wxBG_STYLE_PAINT);
  window->Bind(wxEVT_PAINT, &CColorView::OnPaint, this);

  m_pList = new CMyLIST(window, kDataListId);
  m_pList->RegisterDataType(wxGRID_VALUE_STRING, new CListCellRenderer, new wxGridCellTextEditor);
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
  m_pList->SetColSize(0, std::max(0, quarter));
  m_pList->SetColSize(2, std::max(0, quarter));
  m_nValueColumnMin = std::max(0, quarter);
  m_nRenderingValueColumnMin = std::max(0, quarter - 20);
  FitValueColumns();

  // A standing line takes a strip at the bottom; the list and the diagram share the rest.
  const int lineHeight = LineStripHeight(width);
  const int bottom = std::max(0, height - lineHeight);
  int listBottom = bottom;
  if (ShowsDiagram()) {
    listBottom = bottom - std::min(bottom / 2, kDiagramHeightPx);
    const wxRect lastShownRow = m_pList->CellToRect(kRowsAlwaysShown - 1, 0);
    const int rowsBottom = m_pList->GetColLabelSize() + lastShownRow.GetBottom() + 1;
    listBottom = std::max(listBottom, rowsBottom);
    m_rcDiagram =
        ViewRect{kDiagramSideMarginPx, listBottom + kDiagramTopMarginPx, std::max(0, width - 2 * kDiagramSideMarginPx),
                 std::max(0, bottom - kDiagramBottomMarginPx - listBottom - kDiagramTopMarginPx)};
    m_locusRegion = LocusRegion(m_rcDiagram);
  } else {
    m_rcDiagram = ViewRect{};
    m_locusRegion = CDiagramRegion();
  }
  m_pList->SetSize(0, 0, width, std::max(0, std::min(listBottom, bottom)));
  if (m_pErrorText && lineHeight > 0)
    m_pErrorText->SetSize(kLineMarginPx, bottom + kLineMarginPx / 2, std::max(0, width - 2 * kLineMarginPx),
                          lineHeight - kLineMarginPx);
  if (GetViewWindow()) GetViewWindow()->Refresh();
}

int CColorView::LineStripHeight(int width) {
  if (!m_pErrorText || m_strLine.empty()) return 0;
  // The text wraps to the view's width (the label is set again first, without earlier breaks).
  m_pErrorText->SetLabel(ToWx(m_strLine));
  m_pErrorText->Wrap(std::max(1, width - 2 * kLineMarginPx));
  return m_pErrorText->GetBestSize().GetHeight() + kLineMarginPx;
}

// ---- the update --------------------------------------------------------------------------------

void CColorView::AddToStamp(CViewStamp& stamp) const {
  stamp.Add(m_nBackgroundRevision);
  if (IViewHost* host = Host()) stamp.Add(static_cast<int>(host->GetColorSource()));
}

void CColorView::RenewBackground() {
  if (!m_colorCalibration) return;
  m_colorCalibration->RenewBackground();
  ++m_nBackgroundRevision;
}

void CColorView::UpdateView() {
  IViewHost* host = Host();
  if (!host || !m_calibration || !m_colorCalibration) return;
  // Whether a colour may be shown is judged on the counts above the view's own background, before
  // any calibration turns them into irradiance.
  int count = 0;
  const bool read =
      m_pStore->GetDarkCorrectedSpectrum(m_colorCalibration->GetBackground(), m_adWave.data(), m_adValue.data(), count);
  m_nPoints = read ? std::clamp(count, 0, MAX_SPECTRUM_POINTS) : 0;
  const ColorSignalLevel signal = MeasureColorSignal(
      std::span<const double>(m_adWave.data(), static_cast<std::size_t>(m_nPoints)),
      std::span<const double>(m_adValue.data(), static_cast<std::size_t>(m_nPoints)), host->Acquisition().nBoxcar);
  const double temperature = host->Acquisition().nBlackbodyTemp;
  m_calibration->SetColorTemperature(temperature);
  m_engine.SetSdcmReferenceCct(temperature);
  (void)m_engine.Calculator().SetObserver(m_options.m_nObserver);
  (void)m_engine.Calculator().SetIlluminant(m_options.m_nIlluminant);
  ReadIrradiance();

  // The test hook: a loaded test file is measured in place of the spectrum.
  std::span<const double> values(m_adValue.data(), static_cast<std::size_t>(m_nPoints));
  std::span<const double> wavelengths(m_adWave.data(), static_cast<std::size_t>(m_nPoints));
  bool testFile = false;
  if (!m_pStore->m_vecLoaded.empty()) {
    const SpectrumSlot& first = m_pStore->m_vecLoaded.front();
    if (first.m_strName.find(kTestFileMarker, 1) != std::wstring::npos) {
      const auto n = static_cast<std::size_t>(first.UsableCount());
      values = std::span<const double>(first.m_pY.data(), n);
      wavelengths = std::span<const double>(first.m_pX.data(), n);
      testFile = true;
    }
  }
  const std::vector<ColorInput> missing =
      testFile ? std::vector<ColorInput>{} : m_colorCalibration->Missing(host->GetColorSource());
  if (missing.empty() && (testFile || !IsTooWeakForColor(signal))) {
    m_lastError.reset();
    m_result = m_engine.Compute(values, wavelengths);
    ShowLine(m_lastError ? std::wstring(kTristimulusErrorText) : std::wstring());
  } else {
    m_result = ColorResult{};
    ShowLine(missing.empty() ? LoadResString(IDS_COLOR_SIGNAL_TOO_WEAK) : MissingColorInputsText(missing));
  }
  RefreshParameterList();
  RefreshDiagram();
}

void CColorView::RefreshDiagram() {
  wxWindow* window = GetViewWindow();
  if (!window || !ShowsDiagram() || !m_pList) return;
  // A colour that moved by less than a pixel leaves the picture as it was.
  const DiagramMarks marks = MarksOf();
  if (marks == m_refreshedMarks) return;
  m_refreshedMarks = marks;
  // The list repaints the cells that changed by itself.
  if (const wxRect area = DiagramArea(); !area.IsEmpty()) window->RefreshRect(area, false);
}

wxRect CColorView::DiagramArea() const {
  wxWindow* window = GetViewWindow();
  if (!window || !m_pList) return {};
  // The diagram with its axes, labels and title fills the space under the list.
  const int top = m_pList->GetRect().GetBottom() + 1;
  const wxSize size = window->GetClientSize();
  return size.y > top ? wxRect(0, top, size.x, size.y - top) : wxRect();
}

void CColorView::ObtainCalibration() {
  IViewHost* host = Host();
  if (!host || !m_colorCalibration) return;
  // A calibration refused, or one that covers fewer wavelengths than the spectrum, is told once.
  if (std::wstring note = m_colorCalibration->Obtain(host->GetColorSource()); !note.empty())
    ShowNoteAfterEvent(std::move(note));
  m_bRelCalibrated =
      host->GetColorSource() != ColorSource::AbsIrradiance && m_colorCalibration->HasFactors(host->GetColorSource());
}

const CalibrationFactors* CColorView::GetOwnCalibration() const {
  const IViewHost* host = Host();
  return host && m_colorCalibration ? m_colorCalibration->GetCalibration(host->GetColorSource()) : nullptr;
}

void CColorView::ReadIrradiance() {
  IViewHost* host = Host();
  ObtainCalibration();
  int count = 0;
  const bool read = m_colorCalibration->ComputeIrradiance(host->GetColorSource(), host->Acquisition().nIntegrationTime,
                                                          m_adWave.data(), m_adValue.data(), count);
  m_nPoints = read ? std::clamp(count, 0, MAX_SPECTRUM_POINTS) : 0;
}

void CColorView::ShowLine(const std::wstring& text) {
  if (text == m_strLine) return;  // written once while it stands
  m_strLine = text;
  if (!text.empty())
    if (IViewHost* host = Host()) host->RunLog().WriteRunLog(-1, text);
  if (!m_pErrorText) return;
  m_pErrorText->Show(!text.empty());
  // The strip of the line comes or goes: the list and the diagram are laid out again.
  if (wxWindow* window = GetViewWindow()) LayOutOwnWindows(window->GetClientSize().x, window->GetClientSize().y);
}

std::wstring CColorView::GetErrorText() const {
  return m_strLine;
}

void CColorView::RefreshParameterList() {
  if (!m_pList) return;
  // Without a colour the list still names the observer and the illuminant.
  m_list = m_result.m_bValid ? BuildColorList(m_result, m_options) : ColorOptionRows(m_options);
  // Only the cells whose text or colour changed are set, each repainting its own cell: a repaint
  // of the whole table measures the text of every cell, most of which stay as they were.
  const auto setText = [this](int row, int column, const std::wstring& text) {
    if (m_pList->GetItemText(row, column) != text) (void)m_pList->SetItemText(row, column, text);
  };
  const auto setBackground = [this](int row, int column, ChartColor color) {
    if (m_pList->OnGetCellBkColor(row, column) != color) m_pList->SetCellBkColor(row, column, color);
  };
  for (int row = 0; row < kColorListRows; ++row) {
    const auto at = static_cast<std::size_t>(row);
    const bool left = at < m_list.quantities.size();
    setText(row, 0, left ? m_list.quantities[at].name : kBlankCell);
    setText(row, 1, left ? m_list.quantities[at].value : L"");
    // A row no longer filled (the colour went) is white again.
    setBackground(row, 0, left ? kColorListNameBackground : kUnfilledBackground);
    setBackground(row, 1, left ? kColorListValueBackground : kUnfilledBackground);
  }
  // The window system repaints the box around all that was invalidated: the quantities are
  // repainted first, so that the box of both value columns does not take in the names between.
  m_pList->GetGridWindow()->Update();
  for (int row = 0; row < kColorListRows; ++row) {
    const auto at = static_cast<std::size_t>(row);
    const bool right = at < m_list.renderingIndices.size();
    const bool left = at < m_list.quantities.size();
    setText(row, 2, right ? m_list.renderingIndices[at].name : L"");
    setText(row, 3, right ? m_list.renderingIndices[at].value : L"");
    setBackground(row, 2, left ? kColorListNameBackground : kUnfilledBackground);
    setBackground(row, 3, left ? kColorListValueBackground : kUnfilledBackground);
  }
  FitValueColumns();
}

void CColorView::FitValueColumns() {
  if (!m_pList) return;
  wxClientDC dc(m_pList->GetGridWindow());
  dc.SetFont(m_pList->GetDefaultCellFont());
  const auto widest = [&dc](const std::vector<ColorListEntry>& entries) {
    int width = 0;
    for (const ColorListEntry& entry : entries)
      if (!entry.value.empty()) width = std::max(width, dc.GetTextExtent(ToWx(entry.value)).GetWidth());
    return width == 0 ? 0 : width + kValueTextMarginPx;
  };
  const int values = std::max(m_nValueColumnMin, widest(m_list.quantities));
  const int indices = std::max(m_nRenderingValueColumnMin, widest(m_list.renderingIndices));
  if (m_pList->GetColSize(1) == values && m_pList->GetColSize(3) == indices) return;
  m_pList->BeginUpdate();
  m_pList->SetColSize(1, values);
  m_pList->SetColSize(3, indices);
  m_pList->EndUpdate();
}

// ---- painting ---------------------------------------------------------------------------------

void CColorView::OnPaint(wxPaintEvent&) {
  wxWindow* window = GetViewWindow();
  if (!window) return;
  wxPaintDC dc(window);
  dc.SetBackground(wxBrush(window->GetBackgroundColour()));
  dc.Clear();
  // A repaint of list cells repaints the view under them too: the diagram is drawn only when the
  // repaint reaches it.
  if (ShowsDiagram() && window->GetUpdateRegion().Contains(DiagramArea()) != wxOutRegion) DrawDiagram(dc);
}
