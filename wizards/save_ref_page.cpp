#include "wizards/save_ref_page.h"

#include <filesystem>

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "chart/wx/tw_chart_ctrl.h"
#include "core/spectrometer.h"
#include "core/spectrum_file_result.h"
#include "core/spectrum_store.h"
#include "platform/base/log_sink.h"
#include "core/trigger_pulses.h"
#include "platform/base/string_table.h"
#include "platform/wx/app_message_box.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "wizards/confirm_replace.h"
#include "wizards/file_info_dlg.h"
#include "wizards/model/page_files.h"
#include "wizards/model/wizard_host.h"
#include "wizards/prompt_file_path.h"
#include "wizards/prop_sheet.h"

namespace {

constexpr wchar_t kReferenceFile[] = L"REF.txt";
constexpr wchar_t kSaveAsFilter[] = L"Reference spectrum file (*.txt)|*.txt|All Files (*.*)|*.*|";
constexpr wchar_t kSaveAsTitle[] = L"Set file name";
constexpr wchar_t kLoadFilterTail[] = L"(*.txt)|*.txt|All Files (*.*)|*.*|";
constexpr wchar_t kNoteCaption[] = L"Note";
constexpr int kGapPx = 6;
// The gap between the preview's bottom edge and the buttons.
constexpr int kChartGapPx = 25;

}  // namespace

CSaveRefPage::CSaveRefPage() : CWizardPage(LoadResString(IDS_PAGE_REFERENCE_CAPTION)) {}

CSaveRefPage::~CSaveRefPage() {
  DestroyWindow();
}

bool CSaveRefPage::OnInitDialog() {
  wxPanel* window = GetWindow();
  IWizardHost& host = Host();
  m_preview = std::make_unique<CPagePreviewChart>(host);
  m_controls = std::make_unique<CPageAcquisitionRow>(host);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  if (CTWChartCtrl* chart = m_preview->Create(window))
    sizer->Add(chart, 1, wxEXPAND | wxLEFT | wxTOP | wxRIGHT, 1);
  else
    sizer->AddStretchSpacer(1);
  sizer->AddSpacer(kChartGapPx - kGapPx);
  sizer->Add(m_controls->Create(window, true), 0, wxALL, kGapPx);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  const struct {
    int id;
    int textId;
    void (CSaveRefPage::*command)();
  } kButtons[] = {{kSaveId, IDS_PAGE_SAVE, &CSaveRefPage::OnSave},
                  {kSaveAsId, IDS_PAGE_SAVE_AS, &CSaveRefPage::OnSaveAs},
                  {kLoadFileId, IDS_PAGE_LOAD_FILE, &CSaveRefPage::OnLoadFile}};
  for (const auto& entry : kButtons) {
    auto* button = new wxButton(window, entry.id, ToWx(LoadResString(entry.textId)));
    button->Bind(wxEVT_BUTTON, [this, command = entry.command](wxCommandEvent&) { (this->*command)(); });
    buttons->Add(button, 0, wxRIGHT, kGapPx);
  }
  sizer->Add(buttons, 0, wxALL, kGapPx);
  window->SetSizer(sizer);

  // The acquisition controls are always shown here; in trigger-output mode the time is the
  // pulses', which this page leaves alone.
  m_controls->Show(true);
  m_controls->ShowColorTemp(m_bColorTemp);
  m_controls->EnableTime(host.Connection().GetTriggerMode() != ToCode(TriggerMode::TriggerOutput));
  window->Layout();
  m_preview->StartTimer();
  return true;
}

bool CSaveRefPage::OnSetActive() {
  Sheet().UpdateWizardButtons(m_bStored, *this);
  Sheet().SetWizardButtonTexts();
  if (m_preview) m_preview->StartTimer();
  return true;
}

bool CSaveRefPage::OnKillActive() {
  // A save that waits keeps the page; a value typed and not taken yet is taken first, and a
  // refused one keeps the page.
  if (m_settledSave.IsWaiting() || !TakeTypedValues()) return false;
  if (m_preview) m_preview->StopTimer();
  return true;
}

bool CSaveRefPage::OnWizardFinish() {
  if (m_settledSave.IsWaiting() || !TakeTypedValues()) return false;
  Sheet().m_bFinished = m_bStored;
  if (m_preview) m_preview->StopTimer();
  return true;
}

void CSaveRefPage::OnCancel() {
  // A save that waits saves nothing.
  m_settledSave.Cancel();
}

void CSaveRefPage::OnDestroyWindow() {
  m_settledSave.Cancel();
  if (m_preview) m_preview->ForgetWindow();
  if (m_controls) m_controls->ForgetWindows();
}

bool CSaveRefPage::TakeTypedValues() {
  return !m_controls || m_controls->TakeTypedValues();
}

void CSaveRefPage::OnSave() {
  // The reference is measured with what the acquisition controls show (a value typed is taken
  // first, and the spectrum stored is one measured wholly under the settings then in force), and
  // the lamp's colour temperature is the one shown. Without a device the preview holds the last
  // spectrum it had, which is no reference.
  if (!TakeTypedValues()) return;
  IWizardHost& host = Host();
  const bool waits = m_settledSave.Start(
      host.Connection(), host.Store(), [&host] { return host.GetRunState(); }, {GetWindow()},
      [this] { SaveReferenceNow(); },
      [this](const std::wstring& reason) {
        ReportNote(reason);
        Sheet().UpdateWizardButtons(m_bStored, *this);
      });
  if (waits) Sheet().PostWizardButtons({false, false, false});
}

void CSaveRefPage::SaveReferenceNow() {
  IWizardHost& host = Host();
  CSpectrumStore& store = host.Store();
  if (!store.SaveReference()) {
    Sheet().UpdateWizardButtons(m_bStored, *this);
    return;
  }
  const std::wstring path = (std::filesystem::path(host.RecordDir()) / kReferenceFile).wstring();
  ShowFileResult(store.SaveSpectrumFile(path, L"", SpectrumDataType::Spectrum));
  // The reference is stored whether or not its file could be written.
  m_bStored = true;
  Sheet().UpdateWizardButtons(true, *this);
}

void CSaveRefPage::OnSaveAs() {
  // The file's header gives the acquisition settings the controls show.
  if (!TakeTypedValues()) return;
  const std::wstring chosen = PromptFilePath(kSaveAsFilter, kSaveAsTitle, L"", false, GetWindow());
  if (chosen.empty()) return;
  IWizardHost& host = Host();
  CSpectrumStore& store = host.Store();
  // The reference itself, whatever the save buffer held last.
  const SpectrumSlot& reference = store.m_reference;
  if (!store.m_bReferenceSaved ||
      !store.SetSaveData(reference.m_pX.data(), reference.m_pY.data(), reference.UsableCount())) {
    ReportNote(LoadResString(IDS_PAGE_NO_REFERENCE));
    return;
  }
  const std::wstring path = WithDefaultExtension(chosen, L".txt");
  // The save dialog asked about the name it returned; the name completed with ".txt" is asked
  // about here. No writes nothing.
  if (path != chosen && !ConfirmReplace(path, GetWindow())) return;
  const std::wstring header = host.BuildFileHeader(SpectrumDataType::Spectrum);
  ShowFileResult(store.SaveSpectrumFile(path, header, SpectrumDataType::Spectrum));
}

void CSaveRefPage::OnLoadFile() {
  const std::wstring path = PromptFilePath(LoadResString(IDS_REFERENCE_SPECTRUM) + kLoadFilterTail,
                                           LoadResString(IDS_SELECT_REFERENCE_FILE), L"", true, GetWindow());
  if (path.empty()) return;
  CFileInfoDlg dialog(Host(), GetWindow());
  dialog.m_strPath = path;
  dialog.m_nMode = static_cast<int>(FileInfoMode::Reference);
  // A cancelled import leaves the step and the stored reference as they were.
  if (dialog.ShowModal() != wxID_OK) return;
  m_bStored = true;
  Sheet().UpdateWizardButtons(true, *this);
}

void CSaveRefPage::ReportNote(const std::wstring& text) {
  Host().RunLog().WriteRunLog(-1, text);
  (void)AppMessageBox(GetWindow(), kNoteCaption, text, wxOK);
}

void CSaveRefPage::ShowFileResult(const SpectrumFileResult& result) {
  // The store has logged the message already; the box only shows it.
  const std::wstring message = SpectrumFileMessage(result);
  if (!message.empty()) (void)AppMessageBox(GetWindow(), kNoteCaption, message, wxOK);
}
