/*
 * Samples a concentration from the shared spectrum store on a timer of its own, plots the samples
 * as a time curve in a chart it builds itself, and draws the latest value with its maximum,
 * minimum and average above the chart. Each sample tick checks that the device reaches the
 * set-up's wavelengths, asks the run whether a sample is wanted, computes the concentration
 * against the view's own reference, and appends it to the run and the chart. An automatic save
 * writes the unsaved samples and starts a new run. A second, repaint timer refreshes the colours,
 * the read-out, the concentration lists loaded in the store and the cursor read-out, and repaints
 * only the parts whose text changed. An export, the Reset button and the set-up pages hold the
 * sampling back through the flags the tick and the save check.
 */
#include "views/concentration_view.h"

#include <algorithm>
#include <span>
#include <utility>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/window.h>

#include "chart/chart_axis.h"
#include "chart/chart_axis_label.h"
#include "chart/chart_drag_line_cursor.h"
#include "chart/chart_title.h"
#include "chart/chart_xy_serie.h"
#include "chart/wx/chart_wx_colour.h"
#include "chart/wx/tw_chart_ctrl.h"
#include "core/spectrum_store.h"
#include "platform/base/log_sink.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "views/model/concentration_file.h"
#include "views/model/concentration_number.h"
#include "views/model/concentration_wave_range.h"
#include "views/model/view_host.h"

// Registers the class with wxWidgets' run-time type information, so it can be created from its
// class name.
wxIMPLEMENT_DYNAMIC_CLASS(CConcentrationView, CBaseView);

namespace {

// Both timers send their events to this view; the constructor binds each handler to one of these
// ids, which is how the two timers' events are told apart.
constexpr int kSampleTimerId = 11;
constexpr int kRepaintTimerId = 12;

// Layout: the read-out and the buttons above the chart, the cursor read-out under it.
constexpr int kChartTopGapPx = 110;
// The room under the chart for the cursor read-out; the standing lines start this far below the
// chart, and the layout adds one line height per line on top of it.
constexpr int kChartBottomGapPx = 30;
constexpr int kButtonWidthPx = 100;
constexpr int kButtonHeightPx = 50;
// The buttons are placed from the client's right edge: with a width of 1000 the Setting button
// covers 740 to 839 and the Reset button 850 to 949.
constexpr int kSettingButtonFromRightPx = 260;
constexpr int kResetButtonFromRightPx = 150;
constexpr int kReadoutLeftPx = 10;
// With the chart's top at 110, the read-out's room runs from y 10 to 99 and from x 10 to at most
// 799.
constexpr int kReadoutRightPx = 800;
constexpr int kReadoutTopAboveChartPx = 100;
constexpr int kReadoutBottomAboveChartPx = 10;
constexpr int kReadoutTextIndentPx = 20;
constexpr int kCursorTextOffsetPx = 5;
constexpr int kReadoutButtonGapPx = 10;  // between the read-out's room and the Setting button
constexpr int kNoteLineGapPx = 2;
// The start button size before the first layout.
constexpr int kStartButtonSizePx = 20;

// The read-out fonts: the interface font with the menu font's height and weight scaled.
constexpr double kLargeFontScale = 4.0;
constexpr double kMediumFontScale = 1.5;
// Caps the scaled font weight: the large scale of 4 on a weight of 400 would give 1600, so it
// becomes 1000.
constexpr int kHeaviestWeight = 1000;

constexpr double kStartYMax = 5000.0;
constexpr ChartColor kValueColor = ChartRgb(0, 0, 255);
constexpr ChartColor kTextColor = kChartBlack;
constexpr ChartColor kNoteColor = ChartRgb(192, 0, 0);
// The read-out's fonts shrink no further than this share of their size.
constexpr double kSmallestFontScale = 0.2;
// Leading blanks in front of the value; they are dropped first when the value and unit do not fit
// the read-out's width.
constexpr wchar_t kValueLead[] = L"       ";
constexpr wchar_t kValueGap[] = L"    ";
// Where the statistics break into two lines; the text after the break skips this marker's four
// leading blanks, so the second line starts with "Avg: ".
constexpr wchar_t kAverageSplit[] = L"    Avg: ";

// Scales the point size and the numeric weight by the same factor, the weight capped at 1000 (a
// factor of 0.5 turns weight 400 into 200); italic is kept and any other style becomes normal.
wxFont ScaledFont(const wxFont& base, double factor) {
  wxFont font = base;
  font.SetFractionalPointSize(base.GetFractionalPointSize() * factor);
  font.SetNumericWeight(std::min(kHeaviestWeight, static_cast<int>(base.GetNumericWeight() * factor)));
  font.SetStyle(base.GetStyle() == wxFONTSTYLE_ITALIC ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
  return font;
}

// The view's description for the base view: it makes its own windows and keeps no periodic refresh
// of the base.
CBaseView::ViewSpec ConcentrationViewSpec() {
  CBaseView::ViewSpec spec;
  spec.kind = MeasureKind::Concentration;
  spec.dataType = SpectrumDataType::Concentration;
  spec.viewName = L"Concentration View";
  spec.titleId = IDS_CONCENTRATION;
  spec.chartTitleId = IDS_CONCENTRATION;
  spec.windows = CBaseView::ViewWindows::Own;
  spec.refreshPeriodMs = 0;  // its own two timers
  return spec;
}

}  // namespace

// The timers are only bound here; CreateOwnWindows starts them once the windows exist.
CConcentrationView::CConcentrationView() : CBaseView(ConcentrationViewSpec()) {
  m_sampleTimer.SetOwner(this, kSampleTimerId);
  m_repaintTimer.SetOwner(this, kRepaintTimerId);
  Bind(wxEVT_TIMER, &CConcentrationView::OnSampleTimer, this, kSampleTimerId);
  Bind(wxEVT_TIMER, &CConcentrationView::OnRepaintTimer, this, kRepaintTimerId);
}

// Stops both timers so that no tick reaches a view being destroyed.
CConcentrationView::~CConcentrationView() {
  m_sampleTimer.Stop();
  m_repaintTimer.Stop();
}

// When the base refuses to close, the timers keep running and nothing changes.
bool CConcentrationView::OnClose(bool deleteWindow) {
  if (!CBaseView::OnClose(deleteWindow)) return false;
  // Nothing touches the windows once they go.
  m_sampleTimer.Stop();
  m_repaintTimer.Stop();
  if (!GetViewWindow()) {  // the windows went with the frame
    // The buttons were children of the view's window, so their pointers are cleared once that
    // window is gone.
    m_pSettingButton = nullptr;
    m_pResetButton = nullptr;
  }
  return true;
}

// ---- creation -------------------------------------------------------------------------------

void CConcentrationView::CreateOwnWindows() {
  // The buttons start at 20 by 20 at the origin until the first layout sizes them; the timers are
  // started last, once the buttons, fonts and chart exist.
  wxWindow* window = GetViewWindow();
  window->Bind(wxEVT_PAINT, &CConcentrationView::OnPaint, this);
  const wxSize start(kStartButtonSizePx, kStartButtonSizePx);
  m_pSettingButton = new wxButton(window, kSettingButtonId, ToWx(LoadResString(IDS_SETTING)), wxPoint(0, 0), start);
  m_pResetButton = new wxButton(window, kResetButtonId, ToWx(LoadResString(IDS_RESET)), wxPoint(0, 0), start);
  m_pSettingButton->Bind(wxEVT_BUTTON, &CConcentrationView::OnSetting, this);
  m_pResetButton->Bind(wxEVT_BUTTON, &CConcentrationView::OnReset, this);
  // The set-up pages may not exist in this build: then there is nothing to set up again.
  IViewHost* host = Host();
  m_pSettingButton->Enable(host && host->HasSetupWizard(MeasureKind::Concentration));
  CreateFonts();
  CreateChart();
  // The reference is taken from the store only here; afterwards only RenewReference and
  // RenewBackground change it.
  if (m_pStore) m_reference = m_pStore->CurrentRatioReference();
  StartSampling();
  m_repaintTimer.Start(kRepaintPeriodMs);
}

// The net reference is computed against the background the view holds, so it follows a later
// RenewBackground only if it is called again afterwards.
void CConcentrationView::RenewReference() {
  if (m_pStore) m_reference.m_net = m_pStore->NetReferenceAgainst(m_reference.m_background);
}

// Replaces only the background; the net reference stays as it was until RenewReference computes it
// again.
void CConcentrationView::RenewBackground() {
  if (m_pStore) m_reference.m_background = m_pStore->CurrentBackground();
}

void CConcentrationView::CreateFonts() {
  // Both read-out fonts derive from the system's default GUI font: a 9-point font gives 36 points
  // for the value and 13.5 for the statistics.
  const wxFont menuFont = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  m_largeFont = ScaledFont(menuFont, kLargeFontScale);
  m_mediumFont = ScaledFont(menuFont, kMediumFontScale);
}

void CConcentrationView::CreateChart() {
  m_chart = new CTWChartCtrl();
  if (!m_chart->Create(GetViewWindow(), wxRect(), CChartCtrl::kViewControlId)) return;
  // Refreshing stays off while the axes, cursor and curve are built, and is switched on again at
  // the end, so the half-built chart is never drawn.
  m_chart->EnableRefresh(false);
  m_chart->m_pBottomAxis = m_chart->CreateStandardAxis(ChartAxisPosition::Bottom);
  m_chart->m_pLeftAxis = m_chart->CreateStandardAxis(ChartAxisPosition::Left);
  m_chart->m_dYMax = kStartYMax;
  // The left axis starts at the chart's current minimum and 5000; the unzoom range makes unzooming
  // return to that span.
  m_chart->m_pLeftAxis->SetMinMax(m_chart->m_dYMin, m_chart->m_dYMax);
  m_chart->m_pLeftAxis->SetUnzoomRange(m_chart->m_dYMin, m_chart->m_dYMax);
  // The cursor takes only a position on the axis.
  SetTimeAxis(0.0, kStartTimeAxisMax);
  m_chart->m_pCursor = m_chart->CreateDragLineCursor();
  m_chart->m_pCursor->SetPosition(kStartCursorPosition);
  m_chart->m_pCursor->SetColor(kCursorColor);
  m_chart->m_pBottomAxis->GetLabel()->SetText(platform::FormatW(L"%s(s)", LoadResString(IDS_TIME)));
  ApplySetUpTitles();

  (void)m_chart->AddSerie(m_strViewName);
  IViewHost* host = Host();
  // The host's view background colour is used when there is a host, otherwise the view's own.
  ApplyColors(host ? host->ViewBackgroundColor() : m_crBack, kStartGridColor);
  m_chart->EnableRefresh(true);
}

// Builds the titles from the store's concentration settings ("<compound> <Concentration>" and
// "<Concentration> (<unit>)"); it runs again after the set-up pages so that the titles follow a
// new compound or unit.
void CConcentrationView::ApplySetUpTitles() {
  const ConcentrationSettings& conc = m_pStore->m_conc;
  const std::wstring name = LoadResString(IDS_CONCENTRATION);
  m_chart->SetTitle(platform::FormatW(L"%s %s", conc.m_strCompound, name));
  m_chart->GetTitle()->SetColor(m_crFore);
  m_chart->m_pLeftAxis->GetLabel()->SetText(platform::FormatW(L"%s (%s)", name, conc.m_strUnit));
  m_chart->m_pLeftAxis->GetLabel()->SetColor(m_crFore);
  m_chart->m_pBottomAxis->GetLabel()->SetColor(m_crFore);
}

void CConcentrationView::StartSampling() {
  // The period comes from the set-up's sampling interval; wxTimer::Start on a running timer
  // restarts it with the new period.
  m_sampleTimer.Start(SamplingPeriodMs(m_pStore->m_conc.m_nSamplingInterval));
}

// ---- operations the frame calls -------------------------------------------------------------

bool CConcentrationView::ToggleDataList() {
  // Flips the flag and lays the windows out again; the return is the new state.
  m_bShowList = !m_bShowList;
  if (wxWindow* window = GetViewWindow()) LayOutOwnWindows(window->GetClientSize().x, window->GetClientSize().y);
  return m_bShowList;
}

bool CConcentrationView::ExportData() {
  // One export at a time: its dialog and boxes are modal, so only a call from inside one of them
  // could ask for another.
  if (m_bExporting) return false;
  // The samples asked for are those of the run now. The dialog and the boxes run event loops of
  // their own, in which the sampling timer goes on adding samples; none of them is written here,
  // and the run is not cleared under the export (the automatic save waits for it).
  const int count = m_run.Count();
  m_bExporting = true;
  bool written = false;
  if (const std::optional<std::wstring> path = ChooseReportExportPath(SpectrumDataType::Concentration)) {
    // Only the samples counted before the dialog opened are written, even though the run has grown
    // while it was open.
    const std::span<const ConcentrationSample> asked = std::span(m_run.Samples()).first(static_cast<size_t>(count));
    written = WriteExportText(*path, ConcentrationDataLines(asked), SpectrumDataType::Concentration);
    if (written) {
      // Marks the first count samples as saved, so the next automatic save starts after them.
      m_autoSave.Saved(count);
      NoteLinesChanged();
    }
  }
  // Cleared before the deferred save runs, so later ticks save directly again.
  m_bExporting = false;
  // A save that fell due meanwhile writes every sample the export did not (all of them when it
  // failed or was cancelled).
  if (std::exchange(m_bAutoSaveWaiting, false) && m_chart) AutoSave();
  return written;
}

// ---- sampling -------------------------------------------------------------------------------

void CConcentrationView::OnSampleTimer(wxTimerEvent&) {
  SampleTick();
}

void CConcentrationView::SampleTick() {
  IViewHost* host = Host();
  // While the set-up pages are open no sample is taken, because the settings may be half
  // rewritten.
  if (!host || !m_pStore || !m_chart || m_bWizardOpen) return;
  // A Beer-Lambert wavelength the device does not reach gives no concentration: the view says so
  // and records nothing, rather than a 0.
  SetWaveLine(ConcWaveRangeLine(m_pStore->m_conc, DeviceWaveRange(host->Connection())));
  // A standing wave-range line means no sample; SetWaveLine has already redrawn or re-laid out the
  // notes when the line changed.
  if (!m_strWaveLine.empty()) return;
  const std::uint64_t spectrumCount = m_pStore->GetSpectrumCount();
  // Whether a sample is due is decided by the run from the run state and the store's spectrum
  // count; that count is also kept in the sample.
  if (!m_run.WantsSample(host->GetRunState(), spectrumCount)) return;
  double concentration = 0.0;
  // A failed computation is recorded as a sample of 0.
  if (!m_pStore->ComputeConcentration(m_reference, concentration)) concentration = 0.0;
  const ConcentrationSample sample = m_run.Add(concentration, spectrumCount, m_pClock->NowMs());

  if (auto* serie = dynamic_cast<CChartXYSerie*>(m_chart->FindSerie(m_strViewName)))
    serie->AddPoint(sample.time, sample.value);
  CChartAxis* timeAxis = m_chart->m_pBottomAxis;
  // A new maximum comes back only when the sample's time outgrows the axis; the axis minimum is
  // kept and the chart is redrawn only then.
  if (const std::optional<double> grown = GrownTimeAxisMax(timeAxis->GetMaxValue(), sample.time)) {
    SetTimeAxis(timeAxis->GetMinValue(), *grown);
    m_chart->RefreshCtrl();
  }
  m_nPoints = m_run.Count();
  // The save is due by the run's sample count; during an export it is only flagged, and ExportData
  // runs it afterwards.
  if (!m_autoSave.IsDue(m_run.Count())) return;
  if (m_bExporting)
    m_bAutoSaveWaiting = true;  // the export still needs the run as it was asked for
  else
    AutoSave();
}

// Writes the samples from the first unsaved one to the end and then starts a new run; when every
// sample is already saved, the run is reset without writing.
void CConcentrationView::AutoSave() {
  IViewHost* host = Host();
  if (!host) return;
  const int count = m_run.Count();
  const int first = m_autoSave.FirstUnsaved();
  if (first < count) {
    const std::wstring path = AutomaticSavePath(SpectrumDataType::Concentration);
    // After an export that saved 40 of 100 samples, this writes samples 40 to 99 only.
    const std::span<const ConcentrationSample> unsaved = std::span(m_run.Samples()).subspan(static_cast<size_t>(first));
    if (const SpectrumFileResult written =
            WriteExportFile(path, ConcentrationDataLines(unsaved), SpectrumDataType::Concentration);
        !written.IsOk()) {
      // No box: an unattended run goes on, and the next limit tries again with every sample.
      host->RunLog().WriteRunLog(-1, ExportFailureText(written));
      // The failure is recorded with the path and count, and the run is not reset, so the samples
      // stay for the next limit.
      m_autoSave.Failed(path, count);
      NoteLinesChanged();
      return;
    }
  }
  ResetRun();
}

// The failed-save line comes before the wave-range line; the number of lines sets how much room
// the layout leaves under the chart.
std::vector<std::wstring> CConcentrationView::GetNoteLines() const {
  std::vector<std::wstring> lines;
  if (m_autoSave.HasFailed()) lines.push_back(m_autoSave.FailureLine());
  if (!m_strWaveLine.empty()) lines.push_back(m_strWaveLine);
  return lines;
}

void CConcentrationView::SetWaveLine(std::wstring line) {
  // Unchanged text returns at once, so a line that stands on every tick does not cause a repaint
  // each time.
  if (line == m_strWaveLine) return;
  m_strWaveLine = std::move(line);
  NoteLinesChanged();
}

void CConcentrationView::NoteLinesChanged() {
  wxWindow* window = GetViewWindow();
  if (!window || !m_chart) return;
  // A change in the number of lines needs a new layout, because the chart shrinks or grows by one
  // line height per line; otherwise only the strip under the chart is repainted.
  if (GetNoteLines().size() != m_nLaidOutNotes)
    LayOutOwnWindows(window->GetClientSize().x, window->GetClientSize().y);
  else
    window->RefreshRect(CursorStripRect());
}

// The character height plus a 2-pixel gap; only the gap without a window.
int CConcentrationView::NoteLineHeight() const {
  const wxWindow* window = GetViewWindow();
  return (window ? window->GetCharHeight() : 0) + kNoteLineGapPx;
}

// ---- buttons --------------------------------------------------------------------------------

void CConcentrationView::OnSetting(wxCommandEvent&) {
  IViewHost* host = Host();
  if (!host || !m_chart) return;
  // The pages rewrite the settings the samples are computed from.
  m_sampleTimer.Stop();
  m_bWizardOpen = true;
  (void)host->RunSetupWizard(MeasureKind::Concentration);
  m_bWizardOpen = false;
  if (!m_chart) return;  // the view went while the pages were open
  // A new set-up: a failed automatic save no longer stands (the samples stay for the next limit).
  m_autoSave.ClearFailure();
  // The failed-save line has just been cleared, so the notes are laid out again before the titles
  // are rebuilt from the new settings.
  NoteLinesChanged();
  ApplySetUpTitles();
  m_chart->RefreshCtrl();
  // The pages store no reference: the samples go on against the view's own.
  StartSampling();
}

void CConcentrationView::OnReset(wxCommandEvent&) {
  // An export under way writes the run's first samples after its dialog: they must stay.
  if (!m_chart || m_bExporting) return;
  ResetRun();
}

// Needs the chart: both callers check it. Only the view's own curve is cleared; loaded lists stay
// on the chart.
void CConcentrationView::ResetRun() {
  m_run.Reset();
  m_autoSave.NewRun();
  NoteLinesChanged();
  m_nPoints = 0;
  // Clearing the read-out makes OnDraw skip it until a new sample arrives during Run.
  m_readout = Readout{};
  if (CChartSerie* serie = m_chart->FindSerie(m_strViewName)) serie->ClearSerie();
  SetTimeAxis(0.0, kStartTimeAxisMax);
  m_chart->RefreshCtrl();
  if (GetViewWindow()) GetViewWindow()->RefreshRect(m_rcReadout);
}

// The chart's stored limits mirror the axis, and the unzoom range makes unzooming return to this
// span.
void CConcentrationView::SetTimeAxis(double lo, double hi) {
  m_chart->m_dXMin = lo;
  m_chart->m_dXMax = hi;
  m_chart->m_pBottomAxis->SetMinMax(lo, hi);
  m_chart->m_pBottomAxis->SetUnzoomRange(lo, hi);
}

// ---- drawing --------------------------------------------------------------------------------

void CConcentrationView::OnRepaintTimer(wxTimerEvent&) {
  RepaintTick();
}

void CConcentrationView::RepaintTick() {
  wxWindow* window = GetViewWindow();
  if (!window || !m_chart || !m_pStore) return;
  // The first tick applies the colours unconditionally and redraws the chart; later ticks change
  // them only when they differ.
  if (!m_bDrawnOnce) {
    ApplyColors(m_crBack, m_crGrid);
    m_chart->RefreshCtrl();
    m_bDrawnOnce = true;
  } else {
    ApplyColorsIfChanged();
  }
  const Readout before = m_readout;
  UpdateReadoutTexts();
  // The read-out and the strip under the chart are invalidated only when their text changed, so an
  // idle view does not repaint.
  if (!(m_readout == before)) window->RefreshRect(m_rcReadout);
  SyncLoadedLists();
  const std::wstring cursorBefore = m_strCursorText;
  UpdateCursorText();
  if (m_strCursorText != cursorBefore) window->RefreshRect(CursorStripRect());
}

void CConcentrationView::UpdateReadoutTexts() {
  // Outside Run the read-out keeps what it showed.
  IViewHost* host = Host();
  // The read-out is renewed only during Run and only when the run has samples.
  if (!host || host->GetRunState() != RunState::Run || m_run.IsEmpty()) return;
  const std::wstring& unit = m_pStore->m_conc.m_strUnit;
  m_readout.value = FormatConcentration(m_run.Samples().back().value);
  m_readout.unit = unit;
  // This text must keep four blanks before "Avg: ", as kAverageSplit expects, for DrawReadout to
  // break it into two lines.
  m_readout.statistics =
      platform::FormatW(L"Max: %s %s    Min: %s %s    Avg: %s %s", FormatConcentration(m_run.Maximum()), unit,
                        FormatConcentration(m_run.Minimum()), unit, FormatConcentration(m_run.Average()), unit);
}

void CConcentrationView::UpdateCursorText() {
  if (!m_chart->m_pCursor) return;
  const double x = m_chart->m_pCursor->GetPosition();
  // The time text and each visible XY curve's value at the cursor's x are kept apart for OnDraw to
  // draw in their colours; the joined text serves only to tell RepaintTick whether anything
  // changed.
  m_strCursorTime =
      platform::FormatW(L"  %s:%.2fs    %s:", LoadResString(IDS_TIME), x, LoadResString(IDS_CONCENTRATION));
  std::wstring text = m_strCursorTime;
  m_cursorValues.clear();
  for (const CChartSerie* serie : m_chart->GetSeries()) {
    const auto* points = dynamic_cast<const CChartSerieBase<SChartXYPoint>*>(serie);
    if (!points || !serie->IsVisible()) continue;
    m_cursorValues.push_back(
        {FormatConcentration(CTWChartCtrl::GetSerieValueAtX(x, *points)) + L"  ", serie->GetColor()});
    text += m_cursorValues.back().text;
  }
  m_strCursorText = std::move(text);
}

void CConcentrationView::SyncLoadedLists() {
  const std::uint64_t revision = m_pStore->GetRevision(StoreSlot::Loaded);
  // Runs on the first call and then only when the store's loaded-list revision moves.
  if (m_bListsSynced && revision == m_nListsRevision) return;
  m_bListsSynced = true;
  m_nListsRevision = revision;
  bool changed = false;
  std::set<std::wstring> shown;
  for (SpectrumListRecord& record : m_pStore->m_vecSpectrumLists) {
    // Only other concentration lists are plotted; the view's own curve has the view's name.
    if (record.m_nType != SpectrumDataType::Concentration || record.m_strName == m_strViewName) continue;
    const bool visible = record.m_bValid && record.m_nCount > 0;
    CChartSerie* serie = m_chart->FindSerie(record.m_strName);
    if (!visible) continue;
    if (!serie) {
      if (!m_chart->AddSerie(record.m_strName)) continue;
      serie = m_chart->FindSerie(record.m_strName);
    }
    auto* xy = dynamic_cast<CChartXYSerie*>(serie);
    if (!xy) continue;
    // Points are loaded only into an empty curve, as many as the shortest of the x list, the y
    // list and the record's count.
    if (xy->GetPointsCount() == 0) {
      const size_t n = std::min({record.m_lstX.size(), record.m_lstY.size(), static_cast<size_t>(record.m_nCount)});
      (void)xy->SetPoints(std::span<const double>(record.m_lstX.data(), n),
                          std::span<const double>(record.m_lstY.data(), n));
      changed = true;
    }
    // The curve's colour and id are written back to the store's record.
    record.m_crColor = xy->GetColor();
    record.m_nSerieId = static_cast<int>(xy->GetSerieId());
    shown.insert(record.m_strName);
  }
  // Hidden, deleted and removed lists lose their curve.
  for (const std::wstring& name : m_plottedLists) {
    if (shown.count(name)) continue;
    (void)m_chart->RemoveSerie(name);
    changed = true;
  }
  m_plottedLists = std::move(shown);
  if (changed) m_chart->RefreshCtrl();
}

wxRect CConcentrationView::CursorStripRect() const {
  const wxWindow* window = GetViewWindow();
  // From just under the chart to the window's bottom; the whole window when there is no chart.
  const int top = m_chart ? m_chart->GetRect().GetBottom() + 1 : 0;
  return wxRect(0, top, window->GetClientSize().x, std::max(0, window->GetClientSize().y - top));
}

void CConcentrationView::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(GetViewWindow());
  OnDraw(&dc);
}

void CConcentrationView::OnDraw(wxDC* dc) {
  if (!dc || !m_chart) return;
  dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

  // Nothing is drawn in the read-out's room until a value has been set during Run.
  if (!m_readout.value.empty()) DrawReadout(*dc);

  // Under the chart: the cursor's time in the window's text colour, each curve's value in its own.
  dc->SetFont(GetViewWindow()->GetFont());
  const wxRect chart = m_chart->GetRect();
  int x = chart.GetLeft() + kCursorTextOffsetPx;
  const int y = chart.GetBottom() + 1 + kCursorTextOffsetPx;
  const wxString time = ToWx(m_strCursorTime);
  dc->SetTextForeground(GetViewWindow()->GetForegroundColour());
  dc->DrawText(time, x, y);
  x += dc->GetTextExtent(time).x;
  for (const CursorValue& value : m_cursorValues) {
    const wxString text = ToWx(value.text);
    dc->SetTextForeground(ToWxColour(value.color));
    dc->DrawText(text, x, y);
    x += dc->GetTextExtent(text).x;
  }
  // The standing lines under the cursor read-out.
  int noteY = chart.GetBottom() + 1 + kChartBottomGapPx;
  dc->SetTextForeground(ToWxColour(kNoteColor));
  for (const std::wstring& line : GetNoteLines()) {
    dc->DrawText(ToWx(line), chart.GetLeft() + kCursorTextOffsetPx, noteY);
    noteY += NoteLineHeight();
  }
}

void CConcentrationView::DrawReadout(wxDC& dc) {
  // The read-out keeps to its room left of the buttons: the value's leading blanks go first,
  // then the statistics take two lines, then the fonts shrink until everything fits.
  const int left = m_rcReadout.GetLeft() + kReadoutTextIndentPx;
  // The width starts after the text indent; with a room of x 10 to 729 it is 700.
  const int width = m_rcReadout.GetRight() + 1 - left;
  const int height = m_rcReadout.GetHeight();
  if (width <= 0 || height <= 0) return;
  const auto extent = [&dc](const wxString& text, const wxFont& font) {
    dc.SetFont(font);
    return dc.GetTextExtent(text);
  };
  const auto scaledToWidth = [&](const wxFont& font, int wide) {
    // Shrinks by width over the text's width, never below 0.2: text 500 wide in 400 pixels gives
    // 0.8.
    return wide <= width ? font : ScaledFont(font, std::max(kSmallestFontScale, static_cast<double>(width) / wide));
  };

  wxFont medium = m_mediumFont;
  std::vector<wxString> statistics{ToWx(m_readout.statistics)};
  // The two-line break is tried only when the statistics in the medium font do not fit on one
  // line; the font then shrinks to the wider of the two lines.
  if (extent(statistics[0], medium).x > width) {
    const size_t split = m_readout.statistics.rfind(kAverageSplit);
    if (split != std::wstring::npos)
      statistics = {ToWx(m_readout.statistics.substr(0, split)), ToWx(m_readout.statistics.substr(split + 4))};
    int widest = 0;
    for (const wxString& line : statistics) widest = std::max(widest, extent(line, medium).x);
    medium = scaledToWidth(medium, widest);
  }
  int statisticsHeight = 0;
  for (const wxString& line : statistics) statisticsHeight += extent(line, medium).y;

  const wxString tail = ToWx(m_readout.value + kValueGap);
  const wxString unit = ToWx(m_readout.unit);
  wxString value = ToWx(kValueLead) + tail;
  wxFont large = m_largeFont;
  // The leading blanks go first; the font shrinks only if value and unit still do not fit.
  if (extent(value + unit, large).x > width) value = tail;
  large = scaledToWidth(large, extent(value + unit, large).x);
  // When the value and the statistics are too tall together, the value font shrinks to the height
  // left: a room 90 high with statistics 30 high and a value 75 high gives 0.8.
  if (const int valueHeight = extent(value, large).y; valueHeight + statisticsHeight > height && valueHeight > 0)
    large =
        ScaledFont(large, std::max(kSmallestFontScale, static_cast<double>(height - statisticsHeight) / valueHeight));

  // Clips to the room, since the 0.2 floor can still leave text larger than the room.
  wxDCClipper clip(dc, m_rcReadout);
  const int top = m_rcReadout.GetTop();
  dc.SetFont(large);
  dc.SetTextForeground(ToWxColour(kValueColor));
  dc.DrawText(value, left, top);
  const wxSize valueSize = dc.GetTextExtent(value);
  dc.SetTextForeground(ToWxColour(kTextColor));
  dc.DrawText(unit, left + valueSize.x, top);
  wxRect drawn(left, top, valueSize.x + dc.GetTextExtent(unit).x, valueSize.y);

  dc.SetFont(medium);
  // The statistics are aligned to the bottom of the room, under the value.
  int y = m_rcReadout.GetBottom() + 1 - statisticsHeight;
  for (const wxString& line : statistics) {
    const wxSize size = dc.GetTextExtent(line);
    dc.DrawText(line, left, y);
    drawn.Union(wxRect(left, y, size.x, size.y));
    y += size.y;
  }
  // The area the text actually covers, within the room.
  m_rcReadoutText = drawn.Intersect(m_rcReadout);
}

void CConcentrationView::LayOutOwnWindows(int clientWidth, int clientHeight) {
  if (!m_chart) return;
  // The number of lines laid out for is kept so that NoteLinesChanged can tell when a new layout
  // is needed.
  m_nLaidOutNotes = GetNoteLines().size();
  const int bottomGap = kChartBottomGapPx + static_cast<int>(m_nLaidOutNotes) * NoteLineHeight();
  const int chartTop = kChartTopGapPx;
  // A client 600 high with one line of 16 pixels leaves 600 - 110 - 46 = 444 for the chart.
  const int chartHeight = std::max(0, clientHeight - kChartTopGapPx - bottomGap);
  m_chart->SetSize(0, chartTop, clientWidth, chartHeight);
  const int settingLeft = clientWidth - kSettingButtonFromRightPx;
  // Both buttons sit right on top of the chart, 50 high.
  m_pSettingButton->SetSize(settingLeft, chartTop - kButtonHeightPx, kButtonWidthPx, kButtonHeightPx);
  m_pResetButton->SetSize(clientWidth - kResetButtonFromRightPx, chartTop - kButtonHeightPx, kButtonWidthPx,
                          kButtonHeightPx);
  m_pSettingButton->Show();
  m_pResetButton->Show();
  // The read-out's room ends before the Setting button.
  const int readoutRight = std::min(kReadoutRightPx, settingLeft - kReadoutButtonGapPx);
  m_rcReadout = wxRect(wxPoint(kReadoutLeftPx, chartTop - kReadoutTopAboveChartPx),
                       wxPoint(std::max(kReadoutLeftPx, readoutRight) - 1, chartTop - kReadoutBottomAboveChartPx - 1));
  GetViewWindow()->Refresh();
}
