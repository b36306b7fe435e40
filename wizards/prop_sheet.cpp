/*
 * Builds the wizard dialog and runs its page sequence. The constructor lays out the page panel
 * over the button row, sets the member pages' modes and loads the RelIrradiance settings. Pages
 * join m_pages through AddPage, AddMemberPage or AdoptPage, and leave through RemovePagesAfter,
 * which destroys their windows. Back and Next move m_nActive by one only when the active page
 * agrees. Pages post button states through CallAfter into m_buttons, which Back, Next and Finish
 * check. Finish and Cancel end the run through EndWizard.
 */
#include "wizards/prop_sheet.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include "platform/base/string_table.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "views/model/rel_irra_settings.h"
#include "wizards/model/wizard_host.h"
#include "wizards/run_pages.h"

namespace {

// The page area's smallest size, in dialog units: the size of the program's page templates.
constexpr int kPageAreaWidthDlu = 300;
constexpr int kPageAreaHeightDlu = 200;
// Gap in pixels around the page area, the separator and the button row; Back gets half of it (4
// px) on its right, and Cancel gets twice it (16 px) before it.
constexpr int kBorderPx = 8;

}  // namespace

CPropSheet::CPropSheet(IWizardHost& host, const std::wstring& caption, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ToWx(caption), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_host(host) {
  m_pPageArea = new wxPanel(this, wxID_ANY);
  m_pPageArea->SetSizer(new wxBoxSizer(wxVERTICAL));
  // wxDLG_UNIT converts to pixels with this dialog's font, so the minimum page area scales with
  // the font.
  m_pPageArea->SetMinSize(wxDLG_UNIT(this, wxSize(kPageAreaWidthDlu, kPageAreaHeightDlu)));

  m_pBack = new wxButton(this, kBackId, wxEmptyString);
  m_pNext = new wxButton(this, kNextId, wxEmptyString);
  m_pFinish = new wxButton(this, kFinishId, wxEmptyString);
  m_pCancel = new wxButton(this, wxID_CANCEL, wxEmptyString);
  m_pBack->Bind(wxEVT_BUTTON, &CPropSheet::OnBack, this);
  m_pNext->Bind(wxEVT_BUTTON, &CPropSheet::OnNext, this);
  m_pFinish->Bind(wxEVT_BUTTON, &CPropSheet::OnFinish, this);
  // The close box and Escape come here too: the dialog turns both into a Cancel click.
  m_pCancel->Bind(wxEVT_BUTTON, &CPropSheet::OnCancelButton, this);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  // Next and Finish sit side by side with no gap, because ApplyWizardButtons shows only one of
  // them at a time.
  buttons->Add(m_pBack, 0, wxRIGHT, kBorderPx / 2);
  buttons->Add(m_pNext, 0);
  buttons->Add(m_pFinish, 0);
  buttons->AddSpacer(kBorderPx * 2);
  buttons->Add(m_pCancel, 0);

  auto* main = new wxBoxSizer(wxVERTICAL);
  main->Add(m_pPageArea, 1, wxEXPAND | wxALL, kBorderPx);
  main->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND | wxLEFT | wxRIGHT, kBorderPx);
  main->Add(buttons, 0, wxEXPAND | wxALL, kBorderPx);
  SetSizer(main);

  // Modes are set before any page window exists: CSaveBkPage::OnInitDialog reads m_nDataType and
  // m_bSaveCalFile when ShowPage first makes the window.
  m_pageReferenceTemp.m_bColorTemp = true;
  m_pageWhiteBoard.m_nDataType = SpectrumDataType::WhiteBoard;
  m_pageStandardLamp.m_nDataType = SpectrumDataType::StandardLamp;
  m_pageCalFile.m_nDataType = SpectrumDataType::CalibrationResult;
  m_pageCalResult.m_nDataType = SpectrumDataType::CalibrationResult;
  m_pageCalResult.m_bSaveCalFile = true;

  SetWizardButtonTexts();
  // Applied at once, not posted, so Next or Finish is already hidden when SetSizeHints sizes the
  // dialog.
  ApplyWizardButtons(m_buttons);
  LoadRelIrraSettings();
  main->SetSizeHints(this);
}

CPropSheet::~CPropSheet() {
  // Every page leaves the sequence (and its window goes) before any page object is destroyed.
  RemovePagesAfter(-1);
  // Windows go while every page object still lives; m_pages, declared after the member pages, is
  // destroyed before them.
  for (const auto& page : m_pages.OwnedPages()) page->DestroyWindow();
}

CWizardPage& CPropSheet::AddPage(CWizardPage& page) {
  page.AttachTo(*this);
  return m_pages.Add(page);
}

CWizardPage* CPropSheet::MemberPage(WizardPageId id) {
  switch (id) {
    case WizardPageId::Background:
      return &m_pageBackground;
    case WizardPageId::Reference:
      return &m_pageReference;
    case WizardPageId::ReferenceTemp:
      return &m_pageReferenceTemp;
    case WizardPageId::ColorOptions:
      return &m_pageColorOptions;
    case WizardPageId::WhiteBoard:
      return &m_pageWhiteBoard;
    case WizardPageId::StandardLamp:
      return &m_pageStandardLamp;
    case WizardPageId::CalFile:
      return &m_pageCalFile;
    case WizardPageId::CalResult:
      return &m_pageCalResult;
    default:
      return nullptr;
  }
}

// Member pages come first; only ids with no member page reach MakeRunPage, and false means neither
// knows the id.
bool CPropSheet::AddMemberPage(WizardPageId id) {
  CWizardPage* page = MemberPage(id);
  if (!page) {
    // Pages made for the run (power, Raman, relative irradiance) are adopted by the sheet.
    std::unique_ptr<CWizardPage> made = MakeRunPage(id);
    if (!made) return false;
    AdoptPage(std::move(made));
    return true;
  }
  AddPage(*page);
  return true;
}

void CPropSheet::AdoptPage(std::unique_ptr<CWizardPage> page) {
  page->AttachTo(*this);
  m_pages.Adopt(std::move(page));
}

void CPropSheet::RemovePagesAfter(int index) {
  for (CWizardPage* page : m_pages.RemoveAfter(index)) page->DestroyWindow();
  // With five pages and m_nActive 3, RemovePagesAfter(1) keeps indexes 0 and 1, so m_nActive
  // becomes -1 and Back, Next and Finish do nothing.
  if (m_nActive > m_pages.LastIndex()) m_nActive = -1;
}

int CPropSheet::RunWizard() {
  if (m_pages.Count() == 0) return wxID_CANCEL;
  ShowPage(0);
  return ShowModal();
}

void CPropSheet::ShowPage(int index) {
  CWizardPage* page = m_pages.At(index);
  if (!page) return;
  // Showing the same page again keeps its window visible; only a different page's existing window
  // is hidden.
  if (CWizardPage* shown = GetActivePage(); shown && shown != page && shown->HasWindow()) shown->GetWindow()->Hide();
  m_nActive = index;
  if (!page->HasWindow()) {
    page->CreateWindow(m_pPageArea);
    // OnInitDialog may have changed the sequence; the page still counts only when it is in it.
    if (!page->HasWindow()) return;
    m_pPageArea->GetSizer()->Add(page->GetWindow(), 1, wxEXPAND);
  }
  page->GetWindow()->Show();
  page->OnSetActive();
  // The sheet grows to hold its largest page, and never shrinks while it runs.
  Layout();
  const wxSize needed = GetSizer()->ComputeFittingClientSize(this);
  const wxSize now = GetClientSize();
  // Each side grows on its own: needing 500×400 with 600×350 now gives 600×400.
  if (needed.x > now.x || needed.y > now.y) SetClientSize(std::max(needed.x, now.x), std::max(needed.y, now.y));
  m_pPageArea->Layout();
}

void CPropSheet::UpdateWizardButtons(bool done, const CWizardPage& page) {
  PostWizardButtons(m_pages.ButtonsFor(done, page));
}

void CPropSheet::PostWizardButtons(const WizardButtons& buttons) {
  CallAfter([this, buttons] { ApplyWizardButtons(buttons); });
}

void CPropSheet::ApplyWizardButtons(const WizardButtons& buttons) {
  m_buttons = buttons;
  m_pBack->Enable(buttons.back);
  // Finish takes the place of Next when it is enabled.
  m_pNext->Show(!buttons.finish);
  m_pNext->Enable(buttons.next);
  m_pFinish->Show(buttons.finish);
  m_pFinish->Enable(buttons.finish);
  Layout();
}

void CPropSheet::SetWizardButtonTexts() {
  m_pFinish->SetLabel(ToWx(LoadResString(IDS_WIZARD_FINISH)));
  m_pBack->SetLabel(ToWx(LoadResString(IDS_WIZARD_BACK)));
  m_pNext->SetLabel(ToWx(LoadResString(IDS_WIZARD_NEXT)));
  m_pCancel->SetLabel(ToWx(LoadResString(IDS_WIZARD_CANCEL)));
}

void CPropSheet::SetCaption(const std::wstring& caption) {
  SetTitle(ToWx(caption));
}

void CPropSheet::LoadRelIrraSettings() {
  const RelIrraSettings settings = ReadRelIrraSettings(m_host.ConfigIni());
  m_nRelIrraMethod = settings.nCreateMethod;
  m_strCalFile = settings.strCalFile;
  m_bExportCalFile = settings.bExportCalFile;
}

bool CPropSheet::SaveRelIrraSettings(std::error_code* cause) const {
  return WriteRelIrraSettings(m_host.ConfigIni(), {m_nRelIrraMethod, m_strCalFile, m_bExportCalFile}, cause);
}

void CPropSheet::EndWizard(int code) {
  // EndModal applies only to a modal run; a sheet shown modelessly keeps the code and is hidden.
  if (IsModal())
    EndModal(code);
  else {
    SetReturnCode(code);
    Hide();
  }
}

void CPropSheet::OnBack(wxCommandEvent&) {
  CWizardPage* page = GetActivePage();
  if (!page || !m_buttons.back || m_nActive <= 0) return;
  // A nonzero OnWizardBack vetoes the move before OnKillActive runs; OnKillActive false keeps the
  // page, as CSaveBkPage does while a save waits or a typed value is refused.
  if (page->OnWizardBack() != 0 || !page->OnKillActive()) return;
  ShowPage(m_nActive - 1);
}

void CPropSheet::OnNext(wxCommandEvent&) {
  CWizardPage* page = GetActivePage();
  if (!page || !m_buttons.next || m_nActive >= m_pages.LastIndex()) return;
  if (page->OnWizardNext() != 0 || !page->OnKillActive()) return;
  ShowPage(m_nActive + 1);
}

void CPropSheet::OnFinish(wxCommandEvent&) {
  CWizardPage* page = GetActivePage();
  if (!page || !m_buttons.finish) return;
  // A false OnWizardFinish keeps the wizard open on this page.
  if (!page->OnWizardFinish()) return;
  EndWizard(wxID_OK);
}

void CPropSheet::OnCancelButton(wxCommandEvent&) {
  // Only pages whose window exists hear OnCancel: those shown at least once and still in the
  // sequence.
  for (int i = 0; i < m_pages.Count(); ++i)
    if (CWizardPage* page = m_pages.At(i); page->HasWindow()) page->OnCancel();
  EndWizard(wxID_CANCEL);
}
