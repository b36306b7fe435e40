/*
 * Builds the About box: a row with the program icon and the version text, above a standard OK
 * button, sized to fit its content and centred on its parent.
 */
#include "kivra/wx/kivra_about_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "kivra/wx/kivra_icon.h"
#include "platform/base/string_table.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"

namespace {

constexpr int kIconSizePx = 32;
constexpr int kPaddingPx = 12;

}  // namespace

CKivraAboutDlg::CKivraAboutDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ToWx(LoadResString(IDS_KIVRA_ABOUT_CAPTION))) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  // The icon has proportion 0, so it takes no spare width and keeps a gap before the text; the
  // text has proportion 1 and takes the rest.
  row->Add(new wxStaticBitmap(this, wxID_ANY, KivraIconBitmap(kIconSizePx)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
           kPaddingPx);
  row->Add(new wxStaticText(this, wxID_ANY, ToWx(LoadResString(IDS_KIVRA_ABOUT_VERSION))), 1,
           wxALIGN_CENTER_VERTICAL);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(row, 0, wxEXPAND | wxALL, kPaddingPx);
  top->Add(CreateStdDialogButtonSizer(wxOK), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kPaddingPx);
  SetSizerAndFit(top);
  SetIcons(KivraIcons());
  CentreOnParent();
}
