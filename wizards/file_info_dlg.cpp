/*
 * Lets the user inspect a saved spectrum file and import it as background or reference. The
 * constructor lays out a property grid beside a chart. The init-dialog handler fills the grid from
 * the header of the file at m_strPath, sizes the name column, sets up the chart and plots the
 * file. Editing the path row rereads the header and replots it. PlotFile keeps m_bRecordOfPath and
 * the OK button in step, and OnOK hands the record to ImportSpectrumRecord, closing only when the
 * import succeeds; failures go to the run log and a note box.
 */
#include "wizards/file_info_dlg.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>

#include "chart/chart_axis.h"
#include "chart/chart_drag_line_cursor.h"
#include "chart/chart_standard_axis.h"
#include "chart/wx/tw_chart_ctrl.h"
#include "core/spectrometer.h"
#include "core/spectrum_store.h"
#include "platform/base/log_sink.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "platform/wx/app_message_box.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "wizards/model/file_filter.h"
#include "wizards/model/wizard_host.h"

namespace {

constexpr int kGridId = 1134;
// The DLU sizes pass through wxDLG_UNIT, so the grid and chart scale with the dialog font.
constexpr int kGridWidthDlu = 156;
constexpr int kGridHeightDlu = 133;
constexpr int kChartWidthDlu = 194;
constexpr int kChartHeightDlu = 149;
constexpr int kFirstColumnPx = 120;
// Room around a name in its column.
constexpr int kNamePaddingPx = 16;
constexpr int kBorderPx = 8;
// The chart's axes start at these ranges until a file's points replace them.
constexpr double kStartXMin = 100.0;
constexpr double kStartXMax = 900.0;
constexpr double kStartYMin = 0.0;
constexpr double kStartYMax = 1000.0;
constexpr double kCursorPosition = 100.0;
constexpr ChartColor kCursorColor = ChartRgb(0, 100, 100);
// Index of the path row in m_apRows; rows 0 to 4 hold the header values, in the order
// OnPropertyChanged refreshes them.
constexpr int kPathRow = 5;
constexpr wchar_t kBackgroundSerie[] = L"BackGround";
constexpr wchar_t kReferenceSerie[] = L"Reference Spectrum";
constexpr wchar_t kUnknownTypeText[] = L"Unkown file type!";
constexpr wchar_t kNoteCaption[] = L"Note";

}  // namespace

CFileInfoDlg::CFileInfoDlg(IWizardHost& host, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Dialog", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_host(host) {
  m_pGrid = new wxPropertyGridManager(this, kGridId, wxDefaultPosition,
                                      wxDLG_UNIT(this, wxSize(kGridWidthDlu, kGridHeightDlu)),
                                      wxPGMAN_DEFAULT_STYLE | wxPG_BOLD_MODIFIED);
  m_pGrid->AddPage();
  m_pGrid->ShowHeader();
  m_pGrid->SetColumnTitle(0, ToWx(LoadResString(IDS_PROPERTY)));
  m_pGrid->SetColumnTitle(1, ToWx(LoadResString(IDS_VALUE)));
  // Every grid change arrives here, but OnPropertyChanged acts only on the path row.
  m_pGrid->Bind(wxEVT_PG_CHANGED, &CFileInfoDlg::OnPropertyChanged, this);

  m_chart = new CTWChartCtrl();
  // A chart that fails to create is dropped, and layout and plotting go on without it; every later
  // use of the chart checks m_chart first.
  if (m_chart->Create(this, wxRect(), kChartId)) {
    m_chart->SetMinSize(wxDLG_UNIT(this, wxSize(kChartWidthDlu, kChartHeightDlu)));
  } else {
    delete m_chart;  // never parented
    m_chart = nullptr;
  }

  auto* content = new wxBoxSizer(wxHORIZONTAL);
  content->Add(m_pGrid, 0, wxEXPAND | wxRIGHT, kBorderPx);
  if (m_chart) content->Add(m_chart, 1, wxEXPAND);
  auto* buttons = new wxStdDialogButtonSizer();
  auto* ok = new wxButton(this, wxID_OK);
  // OK is bound to OnOK so that it can keep the dialog open; Cancel keeps the dialog's default
  // handling.
  ok->Bind(wxEVT_BUTTON, &CFileInfoDlg::OnOK, this);
  buttons->AddButton(ok);
  buttons->AddButton(new wxButton(this, wxID_CANCEL));
  buttons->Realize();
  auto* main = new wxBoxSizer(wxVERTICAL);
  main->Add(content, 1, wxEXPAND | wxALL, kBorderPx);
  main->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kBorderPx);
  SetSizerAndFit(main);

  // The grid is filled at init-dialog time rather than here, because the caller sets m_strPath and
  // m_nMode after construction.
  Bind(wxEVT_INIT_DIALOG, &CFileInfoDlg::OnInitDialog, this);
}

CFileInfoDlg::~CFileInfoDlg() = default;

void CFileInfoDlg::OnInitDialog(wxInitDialogEvent& event) {
  m_header = ReadFileInfoHeader(m_strPath);
  // Each header row is a string property labelled by a resource string plus an optional suffix;
  // for example, the integration-time label gets "(us)" appended.
  const auto row = [](int id, const std::wstring& value, const wchar_t* suffix = L"") {
    return new wxStringProperty(ToWx(LoadResString(id) + suffix), wxPG_LABEL, ToWx(value));
  };
  m_apRows[0] = row(IDS_SPECTROMETER, m_header.strDevice);
  m_apRows[1] = row(IDS_FILE_INFO_INTEGRATION_TIME, m_header.strIntegrationTime, L"(us)");
  m_apRows[2] = row(IDS_FILE_INFO_BOXCAR, m_header.strBoxcar);
  m_apRows[3] = row(IDS_FILE_INFO_AVERAGE, m_header.strAverage);
  m_apRows[4] = row(IDS_FILE_INFO_DATE, m_header.strDate);
  auto* path = new wxFileProperty(ToWx(LoadResString(IDS_FILE_INFO_DIRECTORY)), wxPG_LABEL, ToWx(m_strPath));
  // The wildcard is written in pipe-separated form and passed through ToolkitFileFilter before the
  // grid gets it.
  path->SetAttribute(wxPG_FILE_WILDCARD,
                     ToWx(ToolkitFileFilter(LoadResString(IDS_BACKGROUND) + L"(*.txt)|*.txt|All Files(*.*)|*.*||")));
  path->SetAttribute(wxPG_DIALOG_TITLE, ToWx(LoadResString(IDS_SELECT_BACKGROUND_FILE)));
  path->SetAttribute(wxPG_FILE_DIALOG_STYLE, static_cast<long>(wxFD_OPEN));
  path->SetAttribute(wxPG_FILE_SHOW_FULL_PATH, true);
  m_apRows[kPathRow] = path;
  for (wxPGProperty* property : m_apRows) m_pGrid->Append(property);
  // The name column is as wide as the longest name.
  wxPropertyGrid* grid = m_pGrid->GetGrid();
  int widest = 0;
  for (const wxPGProperty* property : m_apRows) widest = std::max(widest, grid->GetTextExtent(property->GetLabel()).x);
  // For example, a 10 px margin, a widest name of 110 px and 16 px of padding give 136 px, which
  // is over 120, so the grid grows by 16 px.
  const int nameColumn = std::max(kFirstColumnPx, grid->GetMarginWidth() + widest + kNamePaddingPx);
  if (nameColumn > kFirstColumnPx) {
    // The values keep the room they had: the grid grows by what the names took more.
    const wxSize size = m_pGrid->GetSize();
    m_pGrid->SetMinSize(wxSize(size.x + nameColumn - kFirstColumnPx, size.y));
    GetSizer()->SetSizeHints(this);
  }
  grid->SetSplitterPosition(nameColumn);

  SetupChart();
  // A file that cannot be read is named once the dialog shows (the dialog stays empty then).
  if (!PlotFile()) CallAfter([this] { ReportReadError(ReadFailureCause()); });
  // A mode outside these two cases leaves the caption "Dialog".
  switch (static_cast<FileInfoMode>(m_nMode)) {
    case FileInfoMode::Reference:
      SetTitle(ToWx(LoadResString(IDS_SELECT_REFERENCE_FILE)));
      break;
    case FileInfoMode::Background:
      SetTitle(ToWx(LoadResString(IDS_SELECT_BACKGROUND_FILE)));
      break;
  }
  event.Skip();  // the dialog's own initialisation (data transfer to the controls)
}

void CFileInfoDlg::SetupChart() {
  if (!m_chart) return;
  // Refresh is suspended while the axes and cursor are created, so the chart redraws once.
  m_chart->EnableRefresh(false);
  m_chart->m_pBottomAxis = m_chart->CreateStandardAxis(ChartAxisPosition::Bottom);
  m_chart->m_pLeftAxis = m_chart->CreateStandardAxis(ChartAxisPosition::Left);
  m_chart->m_pBottomAxis->SetMinMax(kStartXMin, kStartXMax);
  m_chart->m_pLeftAxis->SetMinMax(kStartYMin, kStartYMax);
  m_chart->SetBackColor(kChartWhite);
  m_chart->m_pCursor = m_chart->CreateDragLineCursor();
  m_chart->m_pCursor->SetPosition(kCursorPosition);
  m_chart->m_pCursor->SetColor(kCursorColor);
  m_chart->EnableRefresh(true);
}

bool CFileInfoDlg::PlotFile() {
  SpectrumSlot read;
  // The read goes into a local slot, so a read that gives no points leaves m_record as it was;
  // m_lastRead keeps the status for ReadFailureCause.
  m_lastRead = m_host.Store().ReadSpectrumFile(m_strPath, read);
  const bool ok = m_lastRead.IsOk() && read.UsableCount() > 0;
  // A file that gives no points leaves the record and the plot as they were; they are then not
  // the chosen file's, so OK stays disabled until a file is read.
  m_bRecordOfPath = ok;
  if (wxWindow* button = FindWindow(wxID_OK)) button->Enable(ok);
  if (!ok || !m_chart) return ok;
  m_record = std::move(read);
  const std::wstring serie =
      static_cast<FileInfoMode>(m_nMode) == FileInfoMode::Background ? kBackgroundSerie : kReferenceSerie;
  m_chart->EnableRefresh(false);
  // The series is named by the mode and is created on the first plot; later reads replace its
  // points.
  if (!m_chart->FindSerie(serie)) (void)m_chart->AddSerie(serie);
  const int count = m_record.UsableCount();
  // Only the first UsableCount points are plotted, as spans over the slot's arrays.
  const std::span<const double> x(m_record.m_pX.data(), static_cast<size_t>(count));
  const std::span<const double> y(m_record.m_pY.data(), static_cast<size_t>(count));
  if (m_chart->SetSeriePoints(serie, x, y)) {
    // The axes follow the data only when the points were accepted: x runs from the first to the
    // last point, and y covers the padded span of the values.
    const ValueSpan span = PaddedValueSpan(y);
    m_chart->m_pBottomAxis->SetMinMax(x.front(), x.back());
    m_chart->m_pLeftAxis->SetMinMax(span.lo, span.hi);
  }
  m_chart->EnableRefresh(true);
  m_chart->RefreshCtrl();
  return ok;
}

std::wstring CFileInfoDlg::GetRowValue(int row) const {
  // A row out of range, or one not yet created before init, gives an empty string.
  if (row < 0 || row >= static_cast<int>(m_apRows.size()) || !m_apRows[static_cast<size_t>(row)]) return {};
  return FromWx(m_apRows[static_cast<size_t>(row)]->GetValueAsString());
}

void CFileInfoDlg::ChoosePath(const std::wstring& path) {
  // ChangePropertyValue sends wxEVT_PG_CHANGED, so a choice made here takes the same path as a
  // user edit.
  if (m_apRows[kPathRow]) m_pGrid->GetGrid()->ChangePropertyValue(m_apRows[kPathRow], ToWx(path));
}

void CFileInfoDlg::OnPropertyChanged(wxPropertyGridEvent& event) {
  wxPGProperty* property = event.GetProperty();
  // The path row is recognised by its label, compared with the same resource string it was created
  // with.
  if (!property || property->GetLabel() != ToWx(LoadResString(IDS_FILE_INFO_DIRECTORY))) return;
  m_strPath = FromWx(property->GetValueAsString());
  m_header = ReadFileInfoHeader(m_strPath);
  const std::wstring* values[] = {&m_header.strDevice, &m_header.strIntegrationTime, &m_header.strBoxcar,
                                  &m_header.strAverage, &m_header.strDate};
  // SetPropertyValue sends no change event, so refreshing the header rows does not re-enter this
  // handler.
  for (size_t i = 0; i < std::size(values); ++i) m_pGrid->SetPropertyValue(m_apRows[i], ToWx(*values[i]));
  // The dialog is already showing here, so the error is reported at once rather than deferred.
  if (!PlotFile()) ReportReadError(ReadFailureCause());
}

void CFileInfoDlg::OnOK(wxCommandEvent&) {
  // Returning without EndModal keeps the dialog open.
  if (!m_bRecordOfPath) return;
  // A count of 0 or less selects the no-device text below instead of the point-count mismatch.
  const int pixels = m_host.Connection().GetInfo().PixelCount();
  switch (ImportSpectrumRecord(m_host.Store(), m_record, m_strPath, m_nMode, pixels)) {
    case RecordImport::Imported:
      EndModal(wxID_OK);
      return;
    case RecordImport::PointsMismatch:
      ReportReadError(pixels > 0 ? platform::FormatW(LoadResString(IDS_FILE_INFO_POINTS_MISMATCH), m_strPath,
                                                     m_record.UsableCount(), pixels)
                                 : platform::FormatW(LoadResString(IDS_FILE_INFO_NO_DEVICE), m_strPath));
      return;
    case RecordImport::UnknownMode:
      ReportNote(kUnknownTypeText);
      return;
  }
}

std::wstring CFileInfoDlg::ReadFailureCause() const {
  // The reader's own message comes first. A read that succeeded or reported NoPoints, yet gave no
  // usable points, gets the no-points text naming the path; any other failure gets the generic
  // open failure.
  if (std::wstring message = SpectrumFileMessage(m_lastRead); !message.empty()) return message;
  if (m_lastRead.IsOk() || m_lastRead.m_status == SpectrumFileStatus::NoPoints)
    return platform::FormatW(LoadResString(IDS_FILE_INFO_NO_POINTS), m_strPath);
  return LoadResString(IDS_FILE_OPEN_FAILED);
}

void CFileInfoDlg::ReportReadError(const std::wstring& cause) {
  // The fixed heading comes first, with the cause on the next line.
  ReportNote(LoadResString(IDS_READ_FILE_FAILED) + L"\n" + cause);
}

void CFileInfoDlg::ReportNote(const std::wstring& text) {
  // The program's note: the run log first, then the box over the main window.
  m_host.RunLog().WriteRunLog(-1, text);
  (void)AppMessageBox(this, kNoteCaption, text, wxOK);
}
