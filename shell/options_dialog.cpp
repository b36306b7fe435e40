/*
 * Builds the Options dialog from the frame's settings, which are first reloaded from config.ini,
 * and keeps the user's edits in m_choice as they happen (colour, suffix, base name, folder),
 * refreshing the export-name preview whenever the base name or suffix changes. m_start keeps the
 * choice as it opened, so that ApplyChoice can write back the original value of any list the user
 * did not touch. OK runs ApplyChoice: it makes the target folder, passes the colour to the frame,
 * then writes the choice to config.ini and records whether that write failed. The dialog ends only
 * when ApplyChoice returns true.
 */
#include "shell/options_dialog.h"

#include <system_error>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/dirdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/spectrum_file_result.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "platform/wx/app_message_box.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "shell/main_frame.h"

namespace {

// The grids use half of this padding as their row gap; the boxes and buttons use all of it.
constexpr int kPaddingPx = 10;
constexpr int kEditWidthPx = 260;
// The lists' entries and the folder browser's title are the same in every language.
const wchar_t* const kLanguages[] = {L"英文(English)", L"简体中文(Simplified Chinese)", L"繁體中文(Traditional Chinese)"};
const wchar_t* const kFileFormats[] = {L"ASCII", L"ASCII ( with header data )"};
const wchar_t* const kFileSuffixes[] = {L"Timestamp", L"File Count", L"Customised"};
constexpr const wchar_t* kBrowseTitle = L"从下面选择文件或文件夹：";

// Keeps only the low three bytes as the RGB value given to SetRGB, masking off the top byte; the
// colour picker's change handler and ApplyChoice mask GetRGB's result the same way.
wxColour ToColour(ColorRef color) {
  wxColour colour;
  colour.SetRGB(color & 0xFFFFFF);
  return colour;
}

// Entries are appended in order, so selection index i is entries[i]; the parent window owns the
// new control.
wxChoice* NewList(wxWindow* parent, int id, std::initializer_list<const wchar_t*> entries) {
  auto* list = new wxChoice(parent, id);
  for (const wchar_t* entry : entries) list->Append(ToWx(entry));
  return list;
}

// An index outside the list, such as one the Index helpers give for a stored value that no entry
// matches, leaves the list with no selection instead of selecting something.
void Select(wxChoice* list, int index) {
  if (index >= 0 && index < static_cast<int>(list->GetCount())) list->SetSelection(index);
}

}  // namespace

CViewOptions::CViewOptions(wxWindow* parent, CMainFrame& frame)
    : wxDialog(parent, wxID_ANY, ToWx(LoadResString(IDS_OPT_CAPTION))), m_frame(frame) {
  // The frame's settings as config.ini holds them.
  m_frame.LoadSettings();
  // m_start is a copy taken before any edit, and ApplyChoice compares the lists against it.
  m_choice = OptionsStartChoice(m_frame.Settings(), m_frame.ConfigIni());
  m_start = m_choice;

  const auto label = [](wxWindow* parent, int textId) {
    return new wxStaticText(parent, wxID_ANY, ToWx(LoadResString(textId)));
  };
  const auto grid = [] {
    // Two columns, a row gap of 5 px and a column gap of 10 px; column 1 grows, so the controls
    // stretch and the labels keep their width.
    auto* g = new wxFlexGridSizer(2, kPaddingPx / 2, kPaddingPx);
    g->AddGrowableCol(1);
    return g;
  };

  // Display
  auto* display = new wxStaticBoxSizer(wxVERTICAL, this, ToWx(LoadResString(IDS_OPT_DISPLAY)));
  wxWindow* displayBox = display->GetStaticBox();
  m_colorButton = new wxColourPickerCtrl(displayBox, kIdColorButton, ToColour(m_choice.m_crBkColor));
  m_languageList = NewList(displayBox, kIdLanguageList, {kLanguages[0], kLanguages[1], kLanguages[2]});
  // The stored language value is turned into a list position; Select skips it when there is no
  // matching entry.
  Select(m_languageList, LanguageListIndex(m_choice.m_nLanguage));
  auto* displayGrid = grid();
  displayGrid->Add(label(displayBox, IDS_OPT_BK_COLOR), 0, wxALIGN_CENTER_VERTICAL);
  displayGrid->Add(m_colorButton, 0);
  displayGrid->Add(label(displayBox, IDS_OPT_LANGUAGE), 0, wxALIGN_CENTER_VERTICAL);
  displayGrid->Add(m_languageList, 1, wxEXPAND);
  display->Add(displayGrid, 1, wxEXPAND | wxALL, kPaddingPx / 2);
  // Two boxes that are never shown: they only carry the frame's values.
  m_bigIconBox = new wxCheckBox(displayBox, kIdBigIconBox, ToWx(LoadResString(IDS_OPT_BIG_ICON)));
  m_legendBox = new wxCheckBox(displayBox, kIdLegendBox, ToWx(LoadResString(IDS_OPT_LEGEND)));
  // The stored flags are ints, and any nonzero value shows as checked.
  m_bigIconBox->SetValue(m_choice.m_bBigIcon != 0);
  m_legendBox->SetValue(m_choice.m_bShowLegend != 0);
  // The boxes are never added to a sizer, so hiding them keeps them out of the layout; ApplyChoice
  // still reads m_bigIconBox back.
  m_bigIconBox->Hide();
  m_legendBox->Hide();

  // File Options
  auto* files = new wxStaticBoxSizer(wxVERTICAL, this, ToWx(LoadResString(IDS_OPT_FILE_OPTIONS)));
  wxWindow* filesBox = files->GetStaticBox();
  m_fileFormatList = NewList(filesBox, kIdFileFormatList, {kFileFormats[0], kFileFormats[1]});
  Select(m_fileFormatList, FileFormatListIndex(m_choice.m_nFileFormat));
  // A width of 260 px keeps a long path readable; -1 leaves the height at the control's default.
  m_targetDirEdit = new wxTextCtrl(filesBox, kIdTargetDirEdit, ToWx(m_choice.m_strTargetDir), wxDefaultPosition,
                                   wxSize(kEditWidthPx, -1));
  auto* browse = new wxButton(filesBox, kIdBrowseButton, ToWx(LoadResString(IDS_OPT_BROWSE)));
  auto* target = new wxBoxSizer(wxHORIZONTAL);
  target->Add(m_targetDirEdit, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, kPaddingPx / 2);
  target->Add(browse, 0);
  m_baseNameEdit = new wxTextCtrl(filesBox, kIdBaseNameEdit, ToWx(m_choice.m_strBaseName));
  m_fileSuffixList = NewList(filesBox, kIdFileSuffixList, {kFileSuffixes[0], kFileSuffixes[1], kFileSuffixes[2]});
  Select(m_fileSuffixList, FileSuffixListIndex(m_choice.m_nFileSuffix));
  // Read-only, and computed at start from the base name and the suffix's list position, using the
  // same call OnBaseNameText makes.
  m_previewEdit = new wxTextCtrl(filesBox, kIdPreviewEdit,
                                 ToWx(OptionsPreview(m_choice.m_strBaseName, FileSuffixListIndex(m_choice.m_nFileSuffix))),
                                 wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  auto* filesGrid = grid();
  // nullptr marks the target-folder row, which gets the edit-plus-Browse sizer instead of a single
  // control; the array's order sets the rows from top to bottom.
  const std::pair<int, wxWindow*> fileRows[] = {{IDS_OPT_FILE_FORMATS, m_fileFormatList},
                                                {IDS_OPT_TARGET_DIR, nullptr},
                                                {IDS_OPT_BASE_NAME, m_baseNameEdit},
                                                {IDS_OPT_FILE_SUFFIX, m_fileSuffixList},
                                                {IDS_OPT_PREVIEW, m_previewEdit}};
  for (const auto& [textId, control] : fileRows) {
    filesGrid->Add(label(filesBox, textId), 0, wxALIGN_CENTER_VERTICAL);
    if (control)
      filesGrid->Add(control, 1, wxEXPAND);
    else
      filesGrid->Add(target, 1, wxEXPAND);
  }
  files->Add(filesGrid, 1, wxEXPAND | wxALL, kPaddingPx / 2);

  // OK keeps the standard id, but its own handler (bound below) does not skip the event, so the
  // dialog closes only when ApplyChoice succeeds; Cancel relies on the default handling and writes
  // nothing.
  auto* ok = new wxButton(this, wxID_OK, ToWx(LoadResString(IDS_DLG_OK)));
  ok->SetDefault();
  auto* cancel = new wxButton(this, wxID_CANCEL, ToWx(LoadResString(IDS_DLG_CANCEL)));
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(ok, 0, wxRIGHT, kPaddingPx);
  buttons->Add(cancel);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(display, 0, wxEXPAND | wxALL, kPaddingPx);
  top->Add(files, 0, wxEXPAND | wxLEFT | wxRIGHT, kPaddingPx);
  top->Add(buttons, 0, wxEXPAND | wxALL, kPaddingPx);
  SetSizerAndFit(top);
  // Esc acts like Cancel.
  SetEscapeId(wxID_CANCEL);
  CentreOnParent();

  ok->Bind(wxEVT_BUTTON, &CViewOptions::OnOK, this);
  browse->Bind(wxEVT_BUTTON, &CViewOptions::OnBrowse, this);
  m_fileSuffixList->Bind(wxEVT_CHOICE, &CViewOptions::OnSuffixChoice, this);
  m_baseNameEdit->Bind(wxEVT_TEXT, &CViewOptions::OnBaseNameText, this);
  // The picked colour goes into m_choice at once; ApplyChoice reads the picker again before
  // applying it.
  m_colorButton->Bind(wxEVT_COLOURPICKER_CHANGED, [this](wxColourPickerEvent& event) {
    m_choice.m_crBkColor = event.GetColour().GetRGB() & 0xFFFFFF;
  });
}

void CViewOptions::OnSuffixChoice(wxCommandEvent&) {
  // The list's position is stored as the suffix here, so until OK m_nFileSuffix holds a position
  // rather than the value read from config.ini.
  m_choice.m_nFileSuffix = m_fileSuffixList->GetSelection();
  m_previewEdit->ChangeValue(ToWx(OptionsPreviewAfterSuffixChoice(m_choice.m_strBaseName, m_choice.m_nFileSuffix)));
}

void CViewOptions::OnBaseNameText(wxCommandEvent&) {
  // Runs on every keystroke. The suffix still goes through FileSuffixListIndex, because
  // m_nFileSuffix may hold the opening config value.
  m_choice.m_strBaseName = FromWx(m_baseNameEdit->GetValue());
  m_previewEdit->ChangeValue(ToWx(OptionsPreview(m_choice.m_strBaseName, FileSuffixListIndex(m_choice.m_nFileSuffix))));
}

void CViewOptions::OnBrowse(wxCommandEvent&) {
  // The browser starts at the folder currently typed, and cancelling it changes nothing.
  wxDirDialog browser(this, ToWx(kBrowseTitle), m_targetDirEdit->GetValue(), wxDD_DEFAULT_STYLE);
  if (browser.ShowModal() != wxID_OK) return;
  // ChangeValue sets the text without sending a text event; the choice is updated on the next
  // line.
  m_targetDirEdit->ChangeValue(browser.GetPath());
  m_choice.m_strTargetDir = FromWx(browser.GetPath());
}

bool CViewOptions::ApplyChoice() {
  // The folder exports go to comes first: one that cannot be made is noted (and the note logged)
  // and the field is selected for another choice; nothing is applied or written.
  const std::wstring target = FromWx(m_targetDirEdit->GetValue());
  // The reason MakeTargetFolder reports, which WithCause appends to the note.
  std::error_code why;
  if (!MakeTargetFolder(target, &why)) {
    (void)AppMessageBox(nullptr, L"Note", WithCause(platform::FormatW(LoadResString(IDS_OPT_FOLDER_FAIL), target), why),
                        wxOK | wxICON_WARNING);
    // The field gets focus with its text selected, so typing replaces the bad folder at once.
    m_targetDirEdit->SetFocus();
    m_targetDirEdit->SelectAll();
    return false;
  }
  // The colour reaches the frame before config.ini is written, so the active view is recoloured
  // even if the write then fails.
  m_choice.m_crBkColor = m_colorButton->GetColour().GetRGB() & 0xFFFFFF;
  m_frame.SetBkColor(m_choice.m_crBkColor);
  m_choice.m_bBigIcon = m_bigIconBox->GetValue() ? 1 : 0;
  // A list the user left as it was writes back the value config.ini held, also one outside the list.
  m_choice.m_nLanguage = WrittenListValue(m_start.m_nLanguage, LanguageListIndex(m_start.m_nLanguage),
                                          m_languageList->GetSelection());
  m_choice.m_nFileFormat = WrittenListValue(m_start.m_nFileFormat, FileFormatListIndex(m_start.m_nFileFormat),
                                            m_fileFormatList->GetSelection());
  m_choice.m_nFileSuffix = WrittenListValue(m_start.m_nFileSuffix, FileSuffixListIndex(m_start.m_nFileSuffix),
                                            m_fileSuffixList->GetSelection());
  // The folder that was just made, taken from the field as typed.
  m_choice.m_strTargetDir = target;
  m_choice.m_strBaseName = FromWx(m_baseNameEdit->GetValue());
  // The cause is cleared so that a reason from an earlier attempt does not outlive a successful
  // write.
  m_writeCause.clear();
  // True is returned even when the write fails, so the dialog closes and the frame checks
  // IsWriteFailed and WriteCause.
  m_bWriteFailed = !SaveOptionsChoice(m_frame.ConfigIni(), m_choice, &m_writeCause);
  return true;
}

void CViewOptions::OnOK(wxCommandEvent&) {
  // On false the dialog stays open, with the target field selected.
  if (ApplyChoice()) EndModal(wxID_OK);
}
