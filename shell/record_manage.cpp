/*
 * Fills a CMyLIST grid with one row per record of the data type: a show check box, the record's
 * name and its colour cell. A 500 ms timer then runs CheckRows, which passes each row's check
 * state to the store through ApplyRowCheck and repaints the colour cell when the returned colour
 * differs. Row selection is followed through grid range-select events, so Delete acts on the row
 * last selected.
 */
#include "shell/record_manage.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/sizer.h>

#include "core/spectrum_store.h"
#include "platform/base/string_table.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "shell/escape_close.h"
#include "shell/model/record_manager_model.h"
#include "views/my_list.h"

namespace {

constexpr int kPaddingPx = 10;
constexpr int kCheckedColumnPx = 60;
// Room left and right of a header's text.
constexpr int kHeaderMarginPx = 8;
constexpr int kRecordColumnPx = 300;
constexpr int kColorColumnPx = 100;
constexpr int kRecordColumn = 1;
constexpr int kColorColumn = 2;
// Besides the columns: the list's borders and scroll bar.
constexpr int kListExtraWidthPx = 20;
constexpr int kListHeightPx = 220;

}  // namespace

CRecordManage::CRecordManage(wxWindow* parent, CSpectrumStore* store, int dataType)
    : wxDialog(parent, wxID_ANY, ToWx(LoadResString(IDS_RECORDS_CAPTION)), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_nDataType(dataType),
      m_pStore(store) {
  m_list = new CMyLIST(this, kIdList);
  // The check-box column is at least its usual width and always as wide as its header.
  const std::wstring checked = LoadResString(IDS_RECORD_COLUMN_CHECKED);
  int headerWidth = 0;
  const wxFont labelFont = m_list->GetLabelFont();
  m_list->GetTextExtent(ToWx(checked), &headerWidth, nullptr, nullptr, nullptr, &labelFont);
  // A 70 px header gives max(60, 70 + 16) = 86 px; a 40 px header gives 56, so the column stays 60
  // px.
  const int checkedWidth = std::max(kCheckedColumnPx, headerWidth + 2 * kHeaderMarginPx);
  // The minimum width is the three columns plus 20 px for borders and scroll bar, so no horizontal
  // scrolling is needed at first.
  m_list->SetMinSize(wxSize(checkedWidth + kRecordColumnPx + kColorColumnPx + kListExtraWidthPx, kListHeightPx));
  m_list->AppendColumn(checked, checkedWidth);
  m_list->AppendColumn(LoadResString(IDS_RECORD_COLUMN_RECORD), kRecordColumnPx);
  m_list->AppendColumn(LoadResString(IDS_COLOR), kColorColumnPx);
  m_list->EnableCheckBoxes();
  // A long path is cut at its cell instead of running into the colour cell.
  m_list->SetDefaultCellOverflow(false);
  // Range-select events are the only way m_nSelectionMark is set.
  m_list->Bind(wxEVT_GRID_RANGE_SELECTED, &CRecordManage::OnRangeSelected, this);

  auto* remove = new wxButton(this, kIdDeleteButton, ToWx(LoadResString(IDS_RECORDS_DELETE)));
  remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DeleteSelected(); });
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(m_list, 1, wxEXPAND | wxALL, kPaddingPx);
  top->Add(remove, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, kPaddingPx);
  SetSizerAndFit(top);
  CloseWithEscape(*this);
  CentreOnParent();

  // Without a store, construction stops before the timer is bound or started.
  if (!m_pStore) return;
  m_list->BeginUpdate();
  for (const RecordRow& row : ListRecordRows(*m_pStore, m_nDataType)) {
    // The check column's text stays empty; the record's name goes in column 1, where CheckRows and
    // DeleteSelected read it back.
    const int r = m_list->AppendItem(L"");
    m_list->SetItemText(r, kRecordColumn, row.name);
    m_list->SetCellBkColor(r, kColorColumn, row.color);
    m_list->SetCheck(r, row.shown);
  }
  m_list->EndUpdate();
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { CheckRows(); });
  m_timer.Start(kCheckPeriodMs);
}

CRecordManage::~CRecordManage() { m_timer.Stop(); }

void CRecordManage::CheckRows() {
  if (!m_pStore) return;
  for (int r = 0; r < m_list->GetItemCount(); ++r) {
    // Each row is matched to its record by the text in the record column.
    const std::optional<std::uint32_t> cell = ApplyRowCheck(*m_pStore, m_list->GetItemText(r, kRecordColumn), m_list->GetCheck(r));
    // The cell is set only when its colour changes, so it is not repainted on every tick.
    if (cell && m_list->OnGetCellBkColor(r, kColorColumn) != *cell) m_list->SetCellBkColor(r, kColorColumn, *cell);
  }
}

void CRecordManage::DeleteSelected() {
  const int r = m_nSelectionMark;
  // A mark of -1, or one past the current rows, does nothing.
  if (!m_pStore || r < 0 || r >= m_list->GetItemCount()) return;
  DeleteRecord(*m_pStore, m_nDataType, m_list->GetItemText(r, kRecordColumn));
  m_list->DeleteItem(r);
  m_list->ClearSelection();
  // The mark is reset, so a second Delete does nothing until a row is selected again.
  m_nSelectionMark = -1;
}

void CRecordManage::OnRangeSelected(wxGridRangeSelectEvent& event) {
  // Deselection events leave the mark as it is; Skip lets the grid carry on handling the
  // selection.
  if (event.Selecting()) m_nSelectionMark = event.GetTopRow();
  event.Skip();
}
