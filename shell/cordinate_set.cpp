/*
 * Builds a modal dialog with an X range group and a Y range group, each with a minimum edit and a
 * maximum edit, plus OK and Cancel buttons. TransferDataToWindow writes the four range members
 * into the edits. OnOK reads the edits back and has CheckCoordinateInput judge them against the
 * current ranges and the least spans. It stores the ranges that check returns and closes the
 * dialog only when no message is reported.
 */
#include "shell/cordinate_set.h"

#include <string>

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/base/string_table.h"
#include "platform/wx/app_message_box.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "shell/model/coordinate_input.h"

namespace {

constexpr int kPaddingPx = 10;
constexpr int kEditWidthPx = 120;
// The caption of the dialog's notes, the same in every language.
constexpr const wchar_t* kNoteCaption = L"Note";

}  // namespace

CCordinateSet::CCordinateSet(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ToWx(LoadResString(IDS_COORD_CAPTION))) {
  // Builds one range group. `firstEdit` is 0 for X and 2 for Y, so m_edits keeps the order X min,
  // X max, Y min, Y max that TransferDataToWindow and OnOK rely on.
  const auto group = [&](int captionId, int minId, int maxId, size_t firstEdit) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, ToWx(LoadResString(captionId)));
    // Two columns, label then edit; the edit column takes any extra width.
    auto* grid = new wxFlexGridSizer(2, kPaddingPx / 2, kPaddingPx);
    grid->AddGrowableCol(1);
    const int ids[] = {minId, maxId};
    const int labels[] = {IDS_COORD_MIN, IDS_COORD_MAX};
    for (size_t i = 0; i < 2; ++i) {
      grid->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, ToWx(LoadResString(labels[i]))), 0,
                wxALIGN_CENTER_VERTICAL);
      m_edits[firstEdit + i] =
          new wxTextCtrl(box->GetStaticBox(), ids[i], wxString(), wxDefaultPosition, wxSize(kEditWidthPx, -1));
      grid->Add(m_edits[firstEdit + i], 1, wxEXPAND);
    }
    box->Add(grid, 1, wxEXPAND | wxALL, kPaddingPx / 2);
    return box;
  };

  auto* groups = new wxBoxSizer(wxHORIZONTAL);
  groups->Add(group(IDS_COORD_X_RANGE, kIdXMinEdit, kIdXMaxEdit, 0), 1, wxEXPAND | wxRIGHT, kPaddingPx);
  groups->Add(group(IDS_COORD_Y_RANGE, kIdYMinEdit, kIdYMaxEdit, 2), 1, wxEXPAND);

  auto* ok = new wxButton(this, wxID_OK, ToWx(LoadResString(IDS_COORD_OK)));
  ok->Bind(wxEVT_BUTTON, &CCordinateSet::OnOK, this);
  ok->SetDefault();
  auto* cancel = new wxButton(this, wxID_CANCEL, ToWx(LoadResString(IDS_COORD_CANCEL)));
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(ok, 0, wxRIGHT, kPaddingPx);
  buttons->Add(cancel);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(groups, 0, wxEXPAND | wxALL, kPaddingPx);
  top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kPaddingPx);
  SetSizerAndFit(top);
  // Escape ends the dialog as Cancel, which leaves the range members untouched.
  SetEscapeId(wxID_CANCEL);
  CentreOnParent();
}

bool CCordinateSet::TransferDataToWindow() {
  // In the same order as m_edits.
  const double values[] = {m_dXMin, m_dXMax, m_dYMin, m_dYMax};
  for (size_t i = 0; i < m_edits.size(); ++i) m_edits[i]->ChangeValue(ToWx(CoordinateText(values[i])));
  return true;
}

void CCordinateSet::OnOK(wxCommandEvent&) {
  std::array<std::wstring, 4> texts;
  for (size_t i = 0; i < texts.size(); ++i) texts[i] = FromWx(m_edits[i]->GetValue());
  const CoordinateCheck check =
      CheckCoordinateInput(texts, {m_dXMin, m_dXMax, m_dYMin, m_dYMax}, {m_dXLeastSpan, m_dYLeastSpan});
  // The checked ranges are stored even when a note follows, so the members can change while the
  // dialog stays open.
  m_dXMin = check.ranges.xMin;
  m_dXMax = check.ranges.xMax;
  m_dYMin = check.ranges.yMin;
  m_dYMax = check.ranges.yMax;
  if (check.messageId != 0) {
    // Without an owner the note also goes to the run log.
    (void)AppMessageBox(nullptr, kNoteCaption, CoordinateMessage(check, LoadResString(check.messageId)),
                        wxOK | wxICON_WARNING);
    // Returning without EndModal keeps the dialog open so the operator can correct the input.
    return;
  }
  EndModal(wxID_OK);
}
