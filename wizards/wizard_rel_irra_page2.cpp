#include "wizards/wizard_rel_irra_page2.h"

#include <initializer_list>
#include <utility>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/irradiance_calibration.h"
#include "platform/base/string_table.h"
#include "platform/wx/app_message_box.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "wizards/confirm_replace.h"
#include "wizards/model/wizard_host.h"
#include "wizards/prompt_file_path.h"
#include "wizards/prop_sheet.h"

namespace {

constexpr int kGapPx = 6;
constexpr wchar_t kSaveFilter[] = L"Calibrate file (*.cal)|*.cal";
constexpr wchar_t kOpenFilter[] = L"Calibrate file (*.cal)|*.cal|";
constexpr wchar_t kNoteCaption[] = L"Note";

}  // namespace

CWizardRelIrraPage2::CWizardRelIrraPage2(bool exportMode)
    : CWizardPage(LoadResString(IDS_REL_IRRA_PAGE_CAPTION)), m_bExportMode(exportMode) {}

CWizardRelIrraPage2::~CWizardRelIrraPage2() {
  DestroyWindow();
}

bool CWizardRelIrraPage2::OnInitDialog() {
  wxPanel* window = GetWindow();
  CPropSheet& sheet = Sheet();
  m_pQuestion = new wxStaticText(window, kQuestionId, ToWx(LoadResString(IDS_REL_IRRA_EXPORT_QUESTION)));
  m_pNo = new wxCheckBox(window, kNoId, ToWx(LoadResString(IDS_REL_IRRA_NO)));
  m_pYes = new wxCheckBox(window, kYesId, ToWx(LoadResString(IDS_REL_IRRA_YES)));
  m_pPrompt = new wxStaticText(window, kPromptId,
                               ToWx(LoadResString(m_bExportMode ? IDS_SPECIFY_REL_CAL_FILE : IDS_SELECT_REL_CAL_FILE)));
  m_pPath = new wxTextCtrl(window, kPathId, ToWx(sheet.m_strCalFile));
  m_pBrowse = new wxButton(window, kBrowseId, ToWx(LoadResString(IDS_PAGE_BROWSE)));
  // A click on a box chooses its answer, whether it was ticked or not.
  m_pNo->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnAnswerClicked(false); });
  m_pYes->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnAnswerClicked(true); });
  m_pBrowse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); });

  // Hidden controls keep their room, so the others stay where they are when an answer shows or
  // hides the file controls (a second click at the same place meets the same control).
  constexpr int kKeep = wxRESERVE_SPACE_EVEN_IF_HIDDEN;
  auto* answers = new wxBoxSizer(wxHORIZONTAL);
  answers->Add(m_pNo, 0, wxRIGHT | kKeep, kGapPx * 4);
  answers->Add(m_pYes, 0, kKeep);
  auto* pathRow = new wxBoxSizer(wxHORIZONTAL);
  pathRow->Add(m_pPath, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT | kKeep, kGapPx);
  pathRow->Add(m_pBrowse, 0, wxALIGN_CENTER_VERTICAL | kKeep);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->AddStretchSpacer(1);
  sizer->Add(m_pQuestion, 0, wxALL | kKeep, kGapPx * 2);
  sizer->Add(answers, 0, wxLEFT | wxRIGHT | wxBOTTOM | kKeep, kGapPx * 4);
  sizer->Add(m_pPrompt, 0, wxLEFT | wxRIGHT | wxTOP | kKeep, kGapPx * 2);
  sizer->Add(pathRow, 0, wxEXPAND | wxALL | kKeep, kGapPx * 2);
  sizer->AddStretchSpacer(2);
  window->SetSizer(sizer);

  // The frame's flag starts from the answer the sheet offers.
  Host().SetExportCalFile(sheet.m_bExportCalFile);
  m_state.emplace(m_bExportMode, sheet.m_bExportCalFile, sheet.m_strCalFile);
  ShowState();
  return true;
}

bool CWizardRelIrraPage2::OnSetActive() {
  Sheet().UpdateWizardButtons(m_bDone, *this);
  Sheet().SetWizardButtonTexts();
  return true;
}

void CWizardRelIrraPage2::ShowState() {
  if (!m_state || !m_pNo) return;
  m_pNo->SetValue(m_state->IsNoChecked());
  m_pYes->SetValue(m_state->IsYesChecked());
  for (wxWindow* answer : std::initializer_list<wxWindow*>{m_pQuestion, m_pNo, m_pYes})
    answer->Show(m_state->AreAnswersShown());
  for (wxWindow* file : std::initializer_list<wxWindow*>{m_pPrompt, m_pPath, m_pBrowse})
    file->Show(m_state->AreFileControlsShown());
  m_bDone = m_state->IsDone();
  GetWindow()->Layout();
}

void CWizardRelIrraPage2::OnAnswerClicked(bool yes) {
  if (!m_state) return;
  m_state->Answer(yes);
  // The answer is kept in the frame and in the sheet, which writes it to config.ini.
  Host().SetExportCalFile(m_state->IsExportOn());
  Sheet().m_bExportCalFile = m_state->IsExportOn();
  ShowState();
  OnSetActive();
}

void CWizardRelIrraPage2::OnBrowse() {
  if (!m_state) return;
  const std::wstring chosen =
      m_bExportMode ? PromptFilePath(kSaveFilter, SaveDialogTitle(), L"", false, GetWindow())
                    : PromptFilePath(kOpenFilter, LoadResString(IDS_SELECT_REL_CAL_FILE), L"", true, GetWindow());
  if (chosen.empty()) {
    if (!m_bExportMode) return;
    m_strPath.clear();
    OnSetActive();
    return;
  }
  // A file to load is judged here, where it is chosen: a refused one leaves the page as it was.
  if (!m_bExportMode && !TakeCalibrationFile(WithCalExtension(chosen))) return;
  m_state->Browsed(chosen);
  m_strPath = m_state->CalFile();
  m_pPath->ChangeValue(ToWx(m_strPath));
  Sheet().m_strCalFile = m_strPath;
  ShowState();
  OnSetActive();
}

std::wstring CWizardRelIrraPage2::SaveDialogTitle() {
  // The prompt's text ends in a line break, which a title does not.
  std::wstring title = LoadResString(IDS_SPECIFY_REL_CAL_FILE);
  while (!title.empty() && (title.back() == L'\n' || title.back() == L'\r')) title.pop_back();
  return title;
}

bool CWizardRelIrraPage2::TakeCalibrationFile(const std::wstring& path) {
  IWizardHost& host = Host();
  CIrradianceCalibration calibration(host.Store(), host.RunLog());
  CalibrationResult read = calibration.ReadRelCalFile(path);
  // A refusal with its reason, or the wavelengths the file leaves uncalibrated (logged already).
  if (!read.m_strMessage.empty()) (void)AppMessageBox(GetWindow(), kNoteCaption, read.m_strMessage, wxOK);
  if (!read.IsCalibrated()) return false;
  // The views of this set-up measure with the calibration checked here, and read no file again.
  host.SetSetupCalibration(std::move(read.m_factors));
  m_state->Checked(path);
  return true;
}

bool CWizardRelIrraPage2::IsReadyToLeave() {
  TakeTypedPath();
  if (!m_state) return true;
  if (m_state->NeedsCheck()) return TakeCalibrationFile(m_state->CalFile());
  if (m_state->NeedsReplaceQuestion()) {
    // No keeps the file and the page.
    if (!ConfirmReplace(m_state->CalFile(), GetWindow())) return false;
    m_state->ReplaceConfirmed();
  }
  return true;
}

void CWizardRelIrraPage2::TakeTypedPath() {
  if (!m_pPath) return;
  const std::wstring typed = FromWx(m_pPath->GetValue());
  Sheet().m_strCalFile = typed;
  if (m_state) m_state->Typed(typed);
}

int CWizardRelIrraPage2::OnWizardNext() {
  return IsReadyToLeave() ? 0 : -1;
}

bool CWizardRelIrraPage2::OnKillActive() {
  TakeTypedPath();
  return true;
}

bool CWizardRelIrraPage2::OnWizardFinish() {
  if (!IsReadyToLeave()) return false;
  Sheet().m_bFinished = m_bDone;
  return true;
}

void CWizardRelIrraPage2::OnDestroyWindow() {
  m_pQuestion = m_pPrompt = nullptr;
  m_pNo = m_pYes = nullptr;
  m_pPath = nullptr;
  m_pBrowse = nullptr;
}
