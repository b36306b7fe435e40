/*
 * Runs the standard-curve page of the concentration wizard: OnInitDialog builds a points table,
 * entry edits, a regression panel and a chart, then shows the host's points and fits them. Every
 * change to the points (add, delete, load) runs ShowPoints and then Fit. Fit recomputes the curve
 * from the host's points and the current fit choice. It then refreshes the coefficients, the chart
 * and the residuals, and hands the three coefficients to the store's concentration settings when
 * the fit holds. Fit-method and zero-intercept changes are saved to the config and refitted.
 * TakeTexts copies the compound, unit and note texts into both the page fields and the store on
 * leaving, finishing and saving.
 */
#include "wizards/concentration_curve_page.h"

#include <algorithm>
#include <span>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "chart/chart_axis.h"
#include "chart/chart_axis_label.h"
#include "chart/chart_drag_line_cursor.h"
#include "chart/chart_points_serie.h"
#include "chart/chart_standard_axis.h"
#include "chart/chart_title.h"
#include "chart/wx/tw_chart_ctrl.h"
#include "core/spectrum_store.h"
#include "platform/base/log_sink.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "platform/wx/app_message_box.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "wizards/confirm_replace.h"
#include "wizards/model/concentration_file.h"
#include "wizards/model/concentration_number.h"
#include "wizards/model/wizard_host.h"
#include "wizards/prompt_file_path.h"
#include "wizards/prop_sheet.h"

namespace {

// Name of the chart serie that holds the fitted curve; BuildChart creates it and Fit refills it
// through SetSeriePoints by this name.
constexpr wchar_t kCurveSerie[] = L"CURVE";
constexpr wchar_t kNoteCaption[] = L"Note";
// wx wildcard pairs, each a description then its pattern, shared by the load and the save dialog.
constexpr wchar_t kFilter[] = L"Concentration(*.con)|*.con|All Files(*.*)|*.*|";
constexpr wchar_t kLoadTitle[] = L"Load concentration data";
constexpr wchar_t kSaveTitle[] = L"Save concentration data";
constexpr int kSpareRows = 8;  // data rows of an empty table
// One coefficient row per order 0, 1 and 2; ShowCoefficients writes exactly this many rows.
constexpr int kCoefficientRows = 3;
constexpr int kGapPx = 4;
constexpr int kEditWidthPx = 90;
// The widths below are minimums: FitColumns widens any column whose heading needs more.
constexpr int kIndexColumnPx = 36;
constexpr int kColumnPx = 104;
// Added to a table's summed column widths so a vertical scroll bar does not cover the last column.
constexpr int kScrollBarPx = 18;
constexpr int kTableHeightPx = 230;
constexpr int kCoefficientHeightPx = 110;
constexpr int kChartWidthPx = 360;
constexpr int kChartHeightPx = 210;
constexpr ChartColor kCursorColor = ChartRgb(255, 255, 255);

// Text of an edit as a std::wstring.
std::wstring Text(const wxTextCtrl* edit) { return FromWx(edit->GetValue()); }

// A fixed-width single-line edit; readOnly gives wxTE_READONLY, used for the sample count and R^2
// that the page computes.
wxTextCtrl* NewEdit(wxWindow* parent, int id, bool readOnly = false) {
  return new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(kEditWidthPx, -1),
                        readOnly ? wxTE_READONLY : 0);
}

// A button with a string-table caption; the handler is moved into the bound lambda and is called
// without the event.
wxButton* NewButton(wxWindow* parent, int id, int text, std::function<void()> handler) {
  auto* button = new wxButton(parent, id, ToWx(LoadResString(text)));
  button->Bind(wxEVT_BUTTON, [handler = std::move(handler)](wxCommandEvent&) { handler(); });
  return button;
}

// A read-only grid with no row labels and one column per heading, in the order given; the caller
// chooses the row count.
wxGrid* NewTable(wxWindow* parent, int rows, std::initializer_list<std::wstring> headings) {
  auto* table = new wxGrid(parent, wxID_ANY);
  table->CreateGrid(rows, static_cast<int>(headings.size()));
  table->EnableEditing(false);
  table->SetRowLabelSize(0);
  int column = 0;
  for (const std::wstring& heading : headings) table->SetColLabelValue(column++, ToWx(heading));
  return table;
}

// Each column at least its width and wide enough for its heading; the table's width.
int FitColumns(wxGrid* table, std::initializer_list<int> widths) {
  int column = 0;
  int total = 0;
  // For each column in order, the heading auto-size runs first and the larger of it and the asked
  // width is kept; e.g. widths {36, 104} with a heading that needs 50 px in column 0 give 50 + 104
  // = 154.
  for (const int width : widths) {
    table->AutoSizeColLabelSize(column);
    table->SetColSize(column, std::max(width, table->GetColSize(column)));
    total += table->GetColSize(column++);
  }
  return total;
}

}  // namespace

// Only the caption is set here; the controls are made in OnInitDialog once the page has a window.
CWizardConPage4::CWizardConPage4() : CWizardPage(LoadResString(IDS_CONC_WIZARD_CAPTION)) {}

// The page's window is destroyed together with the page object.
CWizardConPage4::~CWizardConPage4() {
  DestroyWindow();
}

// Drops the chart, the points serie and the two tables with the window; BuildChart, OnInitDialog,
// ShowPoints and Fit test the chart and serie pointers for null.
void CWizardConPage4::OnDestroyWindow() {
  m_pChart = nullptr;
  m_pPointsSerie = nullptr;
  m_pPoints = nullptr;
  m_pCoefficients = nullptr;
}

// ---- set-up ------------------------------------------------------------------------------------

void CWizardConPage4::BuildChart(wxWindow* parent) {
  auto* chart = new CTWChartCtrl();
  // On a failed Create the control has no parent to delete it, so it is deleted here and m_pChart
  // stays null; OnInitDialog and Fit then skip the chart.
  if (!chart->Create(parent, wxRect(), kChartId)) {
    delete chart;  // never parented
    return;
  }
  m_pChart = chart;
  chart->m_bMouseLocked = true;
  // Refresh stays off while axes, cursor and series are set up and is turned on at the end, so the
  // set-up is drawn once.
  chart->EnableRefresh(false);
  chart->m_pBottomAxis = chart->CreateStandardAxis(ChartAxisPosition::Bottom);
  chart->m_pLeftAxis = chart->CreateStandardAxis(ChartAxisPosition::Left);
  // The axes start at the chart's own X and Y limits; Fit moves them to the fit's ranges only when
  // a fit holds.
  chart->m_pBottomAxis->SetMinMax(chart->m_dXMin, chart->m_dXMax);
  chart->m_pLeftAxis->SetMinMax(chart->m_dYMin, chart->m_dYMax);
  chart->m_pCursor = chart->CreateDragLineCursor();
  chart->m_pCursor->SetPosition(100.0);
  chart->m_pCursor->SetColor(kCursorColor);
  chart->GetTitle()->SetVisible(false);
  (void)chart->AddSerie(kCurveSerie);
  // The measured points go into a separate points serie drawn as 6x6 triangles; if it comes back
  // null, ShowPoints leaves it out.
  m_pPointsSerie = chart->CreatePointsSerie();
  if (m_pPointsSerie) {
    m_pPointsSerie->SetPointType(PointShape::Triangle);
    m_pPointsSerie->SetPointSize(6, 6);
  }
  chart->SetBackColor(kChartWhite);
  chart->EnableRefresh(true);
}

bool CWizardConPage4::OnInitDialog() {
  wxPanel* window = GetWindow();
  IWizardHost& host = Host();

  // Left: the points and their entry.
  auto* datas = new wxStaticBoxSizer(wxVERTICAL, window, ToWx(LoadResString(IDS_CONC_DATAS)));
  // Children of a wxStaticBoxSizer are parented to its static box, so every control of this group
  // takes datasBox as its parent.
  wxWindow* datasBox = datas->GetStaticBox();
  // The table starts with kSpareRows empty rows; ShowPoints appends rows once the points need
  // more. Columns 1 to 3 take concentration, absorbance and residual.
  m_pPoints = NewTable(datasBox, kSpareRows,
                       {L"#", LoadResString(IDS_CONCENTRATION), LoadResString(IDS_ABSORBANCE), LoadResString(IDS_RESIDUAL), L"Note"});
  const int pointsWidth = FitColumns(m_pPoints, {kIndexColumnPx, kColumnPx, kColumnPx, kColumnPx, kColumnPx});
  // The minimum width is the fitted column total plus room for a scroll bar, so the layout never
  // squeezes the columns below their fitted widths.
  m_pPoints->SetMinSize(wxSize(pointsWidth + kScrollBarPx, kTableHeightPx));
  datas->Add(m_pPoints, 1, wxEXPAND | wxALL, kGapPx);
  // Four columns per row: label, edit, label, edit.
  auto* entry = new wxFlexGridSizer(4, kGapPx, kGapPx);
  m_pConcentration = NewEdit(datasBox, kConcentrationEditId);
  m_pAbsorbance = NewEdit(datasBox, kAbsorbanceEditId);
  m_pCompound = NewEdit(datasBox, kCompoundId);
  m_pUnit = NewEdit(datasBox, kUnitId);
  m_pNote = NewEdit(datasBox, kNoteId);
  auto label = [datasBox](int text) { return new wxStaticText(datasBox, wxID_ANY, ToWx(LoadResString(text))); };
  entry->Add(label(IDS_CONCENTRATION), 0, wxALIGN_CENTER_VERTICAL);
  entry->Add(m_pConcentration);
  entry->Add(label(IDS_CONC_COMPOUND), 0, wxALIGN_CENTER_VERTICAL);
  entry->Add(m_pCompound);
  entry->Add(label(IDS_ABSORBANCE), 0, wxALIGN_CENTER_VERTICAL);
  entry->Add(m_pAbsorbance);
  entry->Add(label(IDS_CONC_UNITS_SHORT), 0, wxALIGN_CENTER_VERTICAL);
  entry->Add(m_pUnit);
  // The two spacers fill the left pair of the third row, so the note label and edit sit under the
  // unit.
  entry->AddSpacer(0);
  entry->AddSpacer(0);
  entry->Add(label(IDS_CONC_NOTE), 0, wxALIGN_CENTER_VERTICAL);
  entry->Add(m_pNote);
  datas->Add(entry, 0, wxALL, kGapPx);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(NewButton(datasBox, kGetAbsorbanceId, IDS_CONC_GET_ABSORBANCE, [this] { OnGetAbsorbance(); }), 0, wxRIGHT, kGapPx);
  buttons->Add(NewButton(datasBox, kAddPointId, IDS_CONC_ADD_POINT, [this] { OnAddPoint(); }), 0, wxRIGHT, kGapPx);
  buttons->Add(NewButton(datasBox, kDeletePointId, IDS_CONC_DELETE_POINT, [this] { OnDeletePoint(); }), 0, wxRIGHT, kGapPx);
  buttons->Add(NewButton(datasBox, kLoadFileId, IDS_CONC_LOAD_FILE, [this] { OnLoadFile(); }), 0, wxRIGHT, kGapPx);
  buttons->Add(NewButton(datasBox, kSaveFileId, IDS_CONC_SAVE_FILE, [this] { OnSaveFile(); }), 0);
  datas->Add(buttons, 0, wxALL, kGapPx);

  // Right: the regression above the chart.
  auto* regression = new wxStaticBoxSizer(wxVERTICAL, window, ToWx(LoadResString(IDS_CONC_REGRESSION)));
  wxWindow* regressionBox = regression->GetStaticBox();
  auto* choices = new wxFlexGridSizer(4, kGapPx, kGapPx);
  m_pFitMethod = new wxChoice(regressionBox, kFitMethodId);
  // Fixed order in every language: the entry index is the fit method.
  m_pFitMethod->Append(ToWx(LoadResString(IDS_FIT_CURVE)));
  m_pFitMethod->Append(ToWx(LoadResString(IDS_FIT_LINEAR)));
  // OnFitMethod stores the raw selection index in m_choice.
  m_pFitMethod->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) { OnFitMethod(event.GetSelection()); });
  m_pZeroIntercept = new wxCheckBox(regressionBox, kZeroInterceptId, ToWx(LoadResString(IDS_CONC_ZERO_INTERCEPT)));
  m_pZeroIntercept->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) { OnZeroIntercept(event.IsChecked()); });
  // Sample count and R^2 are written only by ShowPoints and ShowCoefficients, so their edits are
  // read-only.
  m_pSamples = NewEdit(regressionBox, kSamplesId, true);
  m_pGoodness = NewEdit(regressionBox, kGoodnessId, true);
  auto boxLabel = [regressionBox](int text) {
    return new wxStaticText(regressionBox, wxID_ANY, ToWx(LoadResString(text)));
  };
  choices->Add(boxLabel(IDS_ORDER), 0, wxALIGN_CENTER_VERTICAL);
  choices->Add(m_pFitMethod);
  choices->Add(boxLabel(IDS_CONC_SAMPLES), 0, wxALIGN_CENTER_VERTICAL);
  choices->Add(m_pSamples);
  choices->AddSpacer(0);
  // The spacer under the order label puts the zero-intercept box under the fit-method choice,
  // beside the R^2 row.
  choices->Add(m_pZeroIntercept, 0, wxALIGN_CENTER_VERTICAL);
  choices->Add(boxLabel(IDS_CONC_R2), 0, wxALIGN_CENTER_VERTICAL);
  choices->Add(m_pGoodness);
  regression->Add(choices, 0, wxALL, kGapPx);
  m_pCoefficients = NewTable(regressionBox, kCoefficientRows, {LoadResString(IDS_ORDER), LoadResString(IDS_COEFFICIENT)});
  // The order column gets at least 72 px and the coefficient column at least 208 px.
  const int coefficientsWidth = FitColumns(m_pCoefficients, {kIndexColumnPx * 2, kColumnPx * 2});
  m_pCoefficients->SetMinSize(wxSize(coefficientsWidth + kScrollBarPx, kCoefficientHeightPx));
  regression->Add(m_pCoefficients, 0, wxEXPAND | wxALL, kGapPx);

  auto* curveBox = new wxStaticBoxSizer(wxVERTICAL, window, ToWx(LoadResString(IDS_CONC_FIT_CURVE)));
  // BuildChart can leave m_pChart null; the curve box then stays empty and the rest of the page
  // still works.
  BuildChart(curveBox->GetStaticBox());
  if (m_pChart) {
    m_pChart->SetMinSize(wxSize(kChartWidthPx, kChartHeightPx));
    curveBox->Add(m_pChart, 1, wxEXPAND | wxALL, kGapPx);
  }

  auto* right = new wxBoxSizer(wxVERTICAL);
  right->Add(regression, 0, wxEXPAND | wxBOTTOM, kGapPx);
  right->Add(curveBox, 1, wxEXPAND);
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(datas, 1, wxEXPAND | wxALL, kGapPx);
  sizer->Add(right, 1, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, kGapPx);
  window->SetSizer(sizer);

  // The fit choice comes from the config before anything is fitted; the texts come from the store,
  // where TakeTexts left them.
  m_choice = LoadConcFitChoice(host.ConfigIni());
  const ConcentrationSettings& settings = host.Store().m_conc;
  m_strCompound = settings.m_strCompound;
  m_strUnit = settings.m_strUnit;
  m_strNote = settings.m_strNote;
  // ChangeValue sets the text without sending a text-change event.
  m_pCompound->ChangeValue(ToWx(m_strCompound));
  m_pUnit->ChangeValue(ToWx(m_strUnit));
  m_pNote->ChangeValue(ToWx(m_strNote));
  // Any stored method other than kConcFitCurve selects the linear entry.
  m_pFitMethod->SetSelection(m_choice.m_nFitMethod == kConcFitCurve ? 0 : 1);
  m_pZeroIntercept->SetValue(m_choice.m_bZeroIntercept);
  // Table and serie first, then Fit: Fit writes residuals into the rows ShowPoints has made and
  // sets m_bDone from the host's points.
  ShowPoints();
  Fit();
  return true;
}

// ---- the page's part of the wizard -------------------------------------------------------------

bool CWizardConPage4::OnSetActive() {
  // The page needs more room than the sheet's standard page area: the sheet grows to hold it.
  if (wxWindow* area = GetWindow()->GetParent()) {
    // The page's best size is compared with the client area its parent gives it, and only the
    // shortfall in each direction is added to the sheet; e.g. best 700x450 against 600x480 grows
    // the sheet by 100x0.
    const wxSize best = GetWindow()->GetBestSize();
    const wxSize have = area->GetClientSize();
    const wxSize grow(std::max(best.x - have.x, 0), std::max(best.y - have.y, 0));
    if (grow.x > 0 || grow.y > 0) Sheet().SetClientSize(Sheet().GetClientSize() + grow);
  }
  // m_bFinished is cleared on each entry; only OnWizardFinish sets it.
  Sheet().m_bFinished = false;
  // The buttons follow m_bDone from the last Fit.
  Sheet().UpdateWizardButtons(m_bDone, *this);
  Sheet().SetWizardButtonTexts();
  return true;
}

void CWizardConPage4::TakeTexts() {
  // Without a window there are no edits to read, and the page and store keep their last texts.
  if (!HasWindow()) return;
  // The same cleaned texts go into the page fields, which SetAxisLabels and OnSaveFile use, and
  // into the store's settings.
  m_strUnit = ConcSingleLine(Text(m_pUnit));
  m_strCompound = ConcSingleLine(Text(m_pCompound));
  m_strNote = ConcSingleLine(Text(m_pNote));
  ConcentrationSettings& settings = Host().Store().m_conc;
  settings.m_strUnit = m_strUnit;
  settings.m_strCompound = m_strCompound;
  settings.m_strNote = m_strNote;
}

bool CWizardConPage4::OnKillActive() {
  // Leaving is never refused; only the texts are taken.
  TakeTexts();
  return true;
}

bool CWizardConPage4::OnWizardFinish() {
  // Texts are taken before m_bFinished is set, so the store already holds them when the sheet sees
  // the finish.
  TakeTexts();
  Sheet().m_bFinished = true;
  return true;
}

// ---- points ------------------------------------------------------------------------------------

void CWizardConPage4::ShowPoints() {
  // The points belong to the host, so additions, loads and deletions outlast this page.
  const std::vector<ConcPoint>& points = Host().ConcPoints();
  const int n = static_cast<int>(points.size());
  // One empty row below the points at least, never fewer than the table started with.
  const int rows = std::max(kSpareRows, n + 1);
  // Rows are only appended here; OnDeletePoint's DeleteRows is the only place rows go.
  if (m_pPoints->GetNumberRows() < rows) m_pPoints->AppendRows(rows - m_pPoints->GetNumberRows());
  for (int row = 0; row < m_pPoints->GetNumberRows(); ++row) {
    // Row k shows point k numbered k+1; rows past the points get their first three columns
    // blanked, and the residual column is not touched here.
    if (row < n) {
      const ConcPoint& point = points[static_cast<size_t>(row)];
      m_pPoints->SetCellValue(row, 0, ToWx(platform::FormatW(L"%d", row + 1)));
      m_pPoints->SetCellValue(row, 1, ToWx(FormatConcNumber(point.dConcentration, true)));
      m_pPoints->SetCellValue(row, 2, ToWx(FormatConcNumber(point.dAbsorbance, true)));
    } else {
      for (int column = 0; column < 3; ++column) m_pPoints->SetCellValue(row, column, wxEmptyString);
    }
  }
  m_pPoints->ForceRefresh();
  if (m_pPointsSerie) {
    // The points serie is rebuilt from scratch with absorbance as x and concentration as y,
    // matching the axis labels.
    m_pPointsSerie->ClearSerie();
    for (const ConcPoint& point : points) m_pPointsSerie->AddPoint(point.dAbsorbance, point.dConcentration);
  }
  m_pSamples->ChangeValue(ToWx(platform::FormatW(L"%d", n)));
}

void CWizardConPage4::Tell(const std::wstring& text, long icon) {
  // The box has the page as its owner, so it does not log by itself.
  Host().RunLog().WriteRunLog(-1, text);
  // The caller's icon is combined with a single OK button.
  AppMessageBox(GetWindow(), kNoteCaption, text, wxOK | icon);
}

void CWizardConPage4::OnAddPoint() {
  // Empty fields get an information box and nothing else; the concentration is checked before the
  // absorbance.
  if (m_pConcentration->GetValue().empty()) {
    Tell(LoadResString(IDS_INPUT_CONCENTRATION), wxICON_INFORMATION);
    return;
  }
  if (m_pAbsorbance->GetValue().empty()) {
    Tell(LoadResString(IDS_INPUT_ABSORBANCE), wxICON_INFORMATION);
    return;
  }
  // Only a whole number the fit can work with becomes a point; the field that holds anything
  // else is named, and nothing is added.
  const std::optional<double> concentration = ParseConcEntry(Text(m_pConcentration));
  if (!concentration) {
    Tell(platform::FormatW(LoadResString(IDS_CONC_ADD_CONCENTRATION_REFUSED), Text(m_pConcentration)), wxICON_WARNING);
    return;
  }
  const std::optional<double> absorbance = ParseConcEntry(Text(m_pAbsorbance));
  if (!absorbance) {
    Tell(platform::FormatW(LoadResString(IDS_CONC_ADD_ABSORBANCE_REFUSED), Text(m_pAbsorbance)), wxICON_WARNING);
    return;
  }
  // ConcPoint is built absorbance first, then concentration.
  Host().ConcPoints().push_back({*absorbance, *concentration});
  ShowPoints();
  Fit();
  // The edits are cleared only after a point was added, so a refused entry stays in place for
  // correction.
  m_pConcentration->ChangeValue(wxEmptyString);
  m_pAbsorbance->ChangeValue(wxEmptyString);
}

void CWizardConPage4::OnGetAbsorbance() {
  IWizardHost& host = Host();
  // The store fills at most MAX_SPECTRUM_POINTS values and wavelengths and reports how many in
  // count; a failed read or a count of zero leaves the edit as it is.
  std::vector<double> value(MAX_SPECTRUM_POINTS), wave(MAX_SPECTRUM_POINTS);
  int count = 0;
  if (!host.Store().GetAbsorbance(value.data(), wave.data(), count) || count <= 0) return;
  ConcentrationSettings& settings = host.Store().m_conc;
  (void)LoadConcRange(host.ConfigIni(), settings);
  const std::optional<double> result = ConcDealValue(wave.data(), value.data(), count, settings);
  if (!result) return;  // an averaging band without a point of the grid gives nothing to show
  // Only the absorbance edit changes; the point is added when the user presses Add.
  m_pAbsorbance->ChangeValue(ToWx(platform::FormatW(L"%.4f", *result)));
}

void CWizardConPage4::OnDeletePoint() {
  // Every row of every selected block; with nothing selected, the row of the grid cursor (a click
  // on a cell selects nothing, it only moves the cursor there). Grid row k shows point k.
  std::vector<int> rows;
  for (const wxGridBlockCoords& block : m_pPoints->GetSelectedBlocks())
    for (int row = block.GetTopRow(); row <= block.GetBottomRow(); ++row) rows.push_back(row);
  if (rows.empty() && m_pPoints->GetGridCursorRow() >= 0) rows.push_back(m_pPoints->GetGridCursorRow());
  // The point count from before the deletion keeps DeleteRows inside the rows that held points.
  const int points = static_cast<int>(Host().ConcPoints().size());
  // The collected rows may repeat or lie past the points; the table is changed only when
  // DeleteConcPoints reports at least one deletion.
  if (DeleteConcPoints(Host().ConcPoints(), rows) > 0) {
    // The table rows go with their points, residual texts included, from the last up.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
      if (*row >= 0 && *row < points) m_pPoints->DeleteRows(*row, 1);
  }
  // Clearing the selection keeps a later delete from using the old blocks.
  m_pPoints->ClearSelection();
  ShowPoints();
  Fit();
}

// ---- files -------------------------------------------------------------------------------------

void CWizardConPage4::OnLoadFile() {
  wxWindow* window = GetWindow();
  const std::wstring chosen = PromptFilePath(kFilter, kLoadTitle, L"", true, window);
  // An empty path ends the load with no message.
  if (chosen.empty()) return;
  const std::optional<ConcCurveRead> file = LoadConcCurveFile(chosen);
  // A file that cannot be read gives a warning naming the path, and nothing on the page changes.
  if (!file) {
    Tell(platform::FormatW(LoadResString(IDS_CONC_LOAD_FAILED), chosen), wxICON_WARNING);
    return;
  }
  // A file the page must not take from is refused whole: the points and texts stay as they are.
  if (const std::wstring refusal = ConcCurveRefusal(*file); !refusal.empty()) {
    Tell(refusal, wxICON_WARNING);
    return;
  }
  // A text the file does not hold stays as the page shows it.
  const auto take = [](const std::optional<std::wstring>& text, std::wstring& field, wxTextCtrl* edit) {
    if (!text) return;
    field = *text;
    edit->ChangeValue(ToWx(field));
  };
  take(file->m_strCompound, m_strCompound, m_pCompound);
  take(file->m_strUnit, m_strUnit, m_pUnit);
  take(file->m_strNote, m_strNote, m_pNote);
  std::vector<ConcPoint>& points = Host().ConcPoints();
  // Loaded points are appended to the existing ones; none are replaced.
  points.insert(points.end(), file->m_points.begin(), file->m_points.end());
  ShowPoints();
  Fit();
  // A note on the read is shown only after the points are in and fitted.
  if (const std::wstring note = ConcCurveReadNote(*file); !note.empty()) Tell(note, wxICON_WARNING);
}

void CWizardConPage4::OnSaveFile() {
  wxWindow* window = GetWindow();
  const std::wstring chosen = PromptFilePath(kFilter, kSaveTitle, L"", false, window);
  if (chosen.empty()) return;
  // ConcFileSavePath can complete the chosen name with ".con".
  const std::filesystem::path path = ConcFileSavePath(chosen);
  // The save dialog asked about the name it returned; the name completed with ".con" is asked
  // about here. No writes nothing.
  if (path != std::filesystem::path(chosen) && !ConfirmReplace(path.wstring(), window)) return;
  // The texts are taken first, so the file holds them as the edits show them and the store matches
  // the file.
  TakeTexts();
  const ConcCurveFile file{m_strCompound, m_strUnit, m_strNote, Host().ConcPoints()};
  // A failed save warns with the path; the page and the points stay as they are.
  if (!SaveConcCurveFile(path, file))
    Tell(platform::FormatW(LoadResString(IDS_CONC_SAVE_FAILED), path.wstring()), wxICON_WARNING);
}

// ---- the fit -----------------------------------------------------------------------------------

void CWizardConPage4::OnFitMethod(int method) {
  // The config save result is not checked; the refit runs either way.
  m_choice.m_nFitMethod = method;
  (void)SaveConcFitChoice(Host().ConfigIni(), m_choice);
  Fit();
}

void CWizardConPage4::OnZeroIntercept(bool on) {
  m_choice.m_bZeroIntercept = on;
  (void)SaveConcFitChoice(Host().ConfigIni(), m_choice);
  Fit();
}

void CWizardConPage4::Fit() {
  // Each fit starts from scratch on the host's points and the current choice; m_bDone copies the
  // result's flag and controls Finish.
  m_fit = FitConcCurve(Host().ConcPoints(), m_choice.m_nFitMethod, m_choice.m_bZeroIntercept);
  m_bDone = m_fit.m_bDone;
  ShowCoefficients();
  if (m_pChart) {
    m_pChart->EnableRefresh(false);
    (void)m_pChart->SetSeriePoints(kCurveSerie, m_fit.m_adCurveX, m_fit.m_adCurveY);
    if (m_bDone) {
      m_pChart->m_pBottomAxis->SetMinMax(m_fit.m_dXLo, m_fit.m_dXHi);
      m_pChart->m_pLeftAxis->SetMinMax(m_fit.m_dYLo, m_fit.m_dYHi);
    }
    // The labels are reset on every fit, so a unit taken by TakeTexts or a load shows from the
    // next fit on.
    SetAxisLabels();
    m_pChart->EnableRefresh(true);
  }
  if (m_bDone) {
    // Residuals and coefficients reach the table and the store only for a fit that holds; a failed
    // fit leaves the residual column and the store's K0 to K2 as they were.
    ShowResiduals();
    ConcentrationSettings& settings = Host().Store().m_conc;
    settings.m_dK0 = m_fit.m_c[0];
    settings.m_dK1 = m_fit.m_c[1];
    settings.m_dK2 = m_fit.m_c[2];
  }
  // While the page is not the active page (OnInitDialog included), the sheet's buttons are left
  // alone; OnSetActive sets them from m_bDone later.
  if (GetSheet() && GetSheet()->GetActivePage() == this) Sheet().UpdateWizardButtons(m_bDone, *this);
}

void CWizardConPage4::ShowCoefficients() {
  // With fewer than two fit points, R^2 shows 0 and all six cells hold a space; otherwise orders 0
  // and 1 always show and order 2 only for a quadratic fit, so a linear fit leaves row 2 blank.
  if (m_fit.m_nFitPoints < 2) {
    m_pGoodness->ChangeValue(L"0");
    for (int row = 0; row < kCoefficientRows; ++row)
      for (int column = 0; column < 2; ++column) m_pCoefficients->SetCellValue(row, column, L" ");
  } else {
    m_pGoodness->ChangeValue(ToWx(FormatConcNumber(m_fit.m_dGoodness, false)));
    for (int order = 0; order < kCoefficientRows; ++order) {
      const bool shown = order < 2 || m_fit.m_bQuadratic;
      m_pCoefficients->SetCellValue(order, 0, shown ? ToWx(platform::FormatW(L"%d", order)) : wxString());
      m_pCoefficients->SetCellValue(
          order, 1, shown ? ToWx(FormatConcNumber(m_fit.m_c[static_cast<size_t>(order)], false)) : wxString());
    }
  }
  m_pCoefficients->ForceRefresh();
}

void CWizardConPage4::ShowResiduals() {
  // Residual i goes to row i, column 3; ShowPoints, which runs before each Fit, makes at least one
  // row per point.
  for (size_t i = 0; i < m_fit.m_adResiduals.size(); ++i)
    m_pPoints->SetCellValue(static_cast<int>(i), 3, ToWx(FormatConcNumber(m_fit.m_adResiduals[i], false)));
  m_pPoints->ForceRefresh();
}

void CWizardConPage4::SetAxisLabels() {
  // An empty unit shows as "--"; the left axis is concentration and the bottom axis absorbance in
  // OD, matching the points serie's y and x.
  const std::wstring unit = m_strUnit.empty() ? L"--" : m_strUnit;
  m_pChart->m_pLeftAxis->GetLabel()->SetText(platform::FormatW(L"%s (%s)", LoadResString(IDS_CONCENTRATION), unit));
  m_pChart->m_pBottomAxis->GetLabel()->SetText(platform::FormatW(L"%s (OD)", LoadResString(IDS_ABSORBANCE)));
}
