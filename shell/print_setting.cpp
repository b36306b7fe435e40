/*
 * Builds the Print setting dialog: a one-line title edit filled with the spectrum view's name and
 * a multi-line notes edit. Print copies both texts into the public strings through KeepTexts and
 * ends with wxID_OK; Cancel empties the strings and ends with wxID_CANCEL.
 */
#include "shell/print_setting.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/base/string_table.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"

namespace {

constexpr int kPaddingPx = 10;
const wxSize kTitleSize(420, -1);
const wxSize kNotesSize(420, 100);

}  // namespace

CPrintSetting::CPrintSetting(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ToWx(LoadResString(IDS_PRINT_CAPTION))) {
  m_titleEdit = new wxTextCtrl(this, kIdTitleEdit, ToWx(LoadResString(IDS_SPECTRUM_VIEW)), wxDefaultPosition, kTitleSize);
  m_notesEdit = new wxTextCtrl(this, kIdNotesEdit, wxString(), wxDefaultPosition, kNotesSize,
                               wxTE_MULTILINE | wxVSCROLL);
  auto* grid = new wxFlexGridSizer(2, kPaddingPx / 2, kPaddingPx);
  grid->AddGrowableCol(1);
  // Row 1 (notes) and column 1 (the edits) take any extra height and width, so the labels keep
  // their size.
  grid->AddGrowableRow(1);
  grid->Add(new wxStaticText(this, wxID_ANY, ToWx(LoadResString(IDS_PRINT_TITLE))), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(m_titleEdit, 1, wxEXPAND);
  // Aligned to the top, beside the first line of the multi-line notes.
  grid->Add(new wxStaticText(this, wxID_ANY, ToWx(LoadResString(IDS_PRINT_NOTES))), 0, wxALIGN_TOP);
  grid->Add(m_notesEdit, 1, wxEXPAND);

  auto* print = new wxButton(this, wxID_OK, ToWx(LoadResString(IDS_PRINT_BUTTON)));
  print->SetDefault();
  auto* cancel = new wxButton(this, wxID_CANCEL, ToWx(LoadResString(IDS_DLG_CANCEL)));
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(print, 0, wxRIGHT, kPaddingPx);
  buttons->Add(cancel);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 1, wxEXPAND | wxALL, kPaddingPx);
  top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kPaddingPx);
  SetSizerAndFit(top);
  SetEscapeId(wxID_CANCEL);
  CentreOnParent();

  // Texts are copied before EndModal, while the edits still hold them.
  print->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    KeepTexts();
    EndModal(wxID_OK);
  });
  // Both strings are emptied, so a caller reading them after Cancel sees no title and no notes.
  cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    m_strTitle.clear();
    m_strNotes.clear();
    EndModal(wxID_CANCEL);
  });
}

void CPrintSetting::KeepTexts() {
  m_strTitle = FromWx(m_titleEdit->GetValue());
  m_strNotes = FromWx(m_notesEdit->GetValue());
}
