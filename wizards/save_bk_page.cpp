#include "wizards/save_bk_page.h"

#include <array>
#include <filesystem>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "chart/wx/tw_chart_ctrl.h"
#include "core/irradiance_calibration.h"
#include "core/spectrometer.h"
#include "core/spectrum_file_result.h"
#include "core/spectrum_store.h"
#include "core/trigger_pulses.h"
#include "platform/base/log_sink.h"
#include "platform/base/profile.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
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

constexpr wchar_t kBackgroundFile[] = L"BK.txt";
constexpr wchar_t kNetReferenceFile[] = L"NetREF.txt";
constexpr wchar_t kSaveAsFilter[] = L"Background file (*.txt)|*.txt|All Files (*.*)|*.*|";
constexpr wchar_t kSaveAsTitle[] = L"Set file name";
constexpr wchar_t kLoadFilterTail[] = L"(*.txt)|*.txt|All Files (*.*)|*.*|";
constexpr wchar_t kSaveFileErrorText[] = L"Save file '%s ' error !";
constexpr wchar_t kNoteCaption[] = L"Note";
constexpr wchar_t kImportFileSection[] = L"ImportFile";
constexpr size_t kImportFolderBuffer = 256;
constexpr int kGapPx = 6;
// The flat white board used without a white-board table: reflectivity 1 from 1 to 2000 nm.
constexpr std::array<double, 5> kFlatBoardNm{1.0, 500.0, 1000.0, 1500.0, 2000.0};
constexpr std::array<double, 5> kFlatBoardValues{1.0, 1.0, 1.0, 1.0, 1.0};

std::wstring InRecordDir(const std::wstring& recordDir, const wchar_t* name) {
  return (std::filesystem::path(recordDir) / name).wstring();
}

}  // namespace

CSaveBkPage::CSaveBkPage() : CWizardPage(LoadResString(IDS_PAGE_BACKGROUND_CAPTION)) {}

CSaveBkPage::~CSaveBkPage() {
  DestroyWindow();
}

// ---- set-up ------------------------------------------------------------------------------------

bool CSaveBkPage::OnInitDialog() {
  wxPanel* window = GetWindow();
  IWizardHost& host = Host();
  m_preview = std::make_unique<CPagePreviewChart>(host);
  m_controls = std::make_unique<CPageAcquisitionRow>(host);
  auto* sizer = new wxBoxSizer(wxVERTICAL);

  // The file modes' controls, hidden until the mode shows them.
  m_pNoWhiteBoard = new wxCheckBox(window, kNoWhiteBoardId, ToWx(LoadResString(IDS_PAGE_NO_USE_WHITE_BOARD)));
  m_pNoWhiteBoard->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) { OnNoUseWhiteBoard(event.IsChecked()); });
  m_pPathLabel = new wxStaticText(window, kPathLabelId, wxEmptyString);
  // Return in the path does nothing: the edit does not take it and the sheet has no default button.
  m_pPath = new wxTextCtrl(window, kPathEditId, wxEmptyString);
  m_pBrowse = new wxButton(window, kBrowseId, ToWx(LoadResString(IDS_PAGE_BROWSE)));
  m_pBrowse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); });
  // On the white-board page the check box shows and hides the path controls; their room stays,
  // so that nothing on the page moves and a second click at the same place finds the check box.
  const int keepRoom = m_nDataType == SpectrumDataType::WhiteBoard ? wxRESERVE_SPACE_EVEN_IF_HIDDEN : 0;
  auto* pathRow = new wxBoxSizer(wxHORIZONTAL);
  pathRow->Add(m_pPath, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT | keepRoom, kGapPx);
  pathRow->Add(m_pBrowse, 0, wxALIGN_CENTER_VERTICAL | keepRoom);

  m_pSave = new wxButton(window, kSaveId, ToWx(LoadResString(IDS_PAGE_SAVE)));
  m_pSaveAs = new wxButton(window, kSaveAsId, ToWx(LoadResString(IDS_PAGE_SAVE_AS)));
  m_pLoadFile = new wxButton(window, kLoadFileId, ToWx(LoadResString(IDS_PAGE_LOAD_FILE)));
  m_pSave->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSave(); });
  m_pSaveAs->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSaveAs(); });
  m_pLoadFile->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnLoadFile(); });
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  for (wxButton* button : {m_pSave, m_pSaveAs, m_pLoadFile}) buttons->Add(button, 0, wxRIGHT, kGapPx);

  if (!IsFileMode()) {
    if (CTWChartCtrl* chart = m_preview->Create(window)) sizer->Add(chart, 1, wxEXPAND | wxLEFT | wxTOP | wxRIGHT, 1);
  } else {
    sizer->AddStretchSpacer(1);
  }
  sizer->Add(m_pNoWhiteBoard, 0, wxALL, kGapPx);
  sizer->Add(m_pPathLabel, 0, wxLEFT | wxRIGHT | wxTOP | keepRoom, kGapPx);
  sizer->Add(pathRow, 0, wxEXPAND | wxALL, kGapPx);
  sizer->Add(m_controls->Create(window, false), 0, wxALL, kGapPx);
  sizer->Add(buttons, 0, wxALL, kGapPx);
  if (IsFileMode()) sizer->AddStretchSpacer(1);
  window->SetSizer(sizer);

  ShowAcquisitionControls(m_bShowAcqControls);
  m_pNoWhiteBoard->SetValue(host.NoUseWhiteBoard() == 1);
  // Trigger output: the pulses stop while the page is set up; the time is then the pulses'.
  const bool triggerOutput = host.Connection().GetTriggerMode() == ToCode(TriggerMode::TriggerOutput);
  if (triggerOutput) SetPulses(0);
  m_controls->EnableTime(!triggerOutput);

  m_pNoWhiteBoard->Hide();
  ShowPathControls(false);
  const bool fileMode = IsFileMode();
  for (wxButton* button : {m_pSave, m_pSaveAs, m_pLoadFile}) button->Show(!fileMode);
  switch (m_nDataType) {
    case SpectrumDataType::WhiteBoard:
      m_pNoWhiteBoard->Show();
      m_pPathLabel->SetLabel(ToWx(LoadResString(IDS_TYPE_WHITE_BOARD_FILE)));
      ShowPathControls(!m_pNoWhiteBoard->GetValue());
      m_strFileTitle = LoadResString(IDS_SELECT_WHITE_BOARD_FILE);
      break;
    case SpectrumDataType::CalibrationResult:
      ShowPathControls(true);
      m_strFileTitle = LoadResString(m_bSaveCalFile ? IDS_STORE_CAL_RESULT_FILE : IDS_SELECT_CAL_RESULT_FILE);
      m_pPathLabel->SetLabel(
          ToWx(LoadResString(m_bSaveCalFile ? IDS_TYPE_CAL_RESULT_FILE : IDS_SELECT_CAL_RESULT_FILE)));
      break;
    case SpectrumDataType::StandardLamp:
      ShowPathControls(true);
      m_pPathLabel->SetLabel(ToWx(LoadResString(IDS_TYPE_STANDARD_LAMP_FILE)));
      m_strFileTitle = LoadResString(IDS_SELECT_STANDARD_LAMP_FILE);
      break;
    default:
      break;
  }
  window->Layout();
  if (m_nDataType == SpectrumDataType::WhiteBoard && host.NoUseWhiteBoard() == 1) {
    m_bStored = true;
    Sheet().UpdateWizardButtons(true, *this);
  }
  return true;
}

void CSaveBkPage::ShowAcquisitionControls(bool show) {
  if (m_controls) m_controls->Show(show);
  if (GetWindow()) GetWindow()->Layout();
}

void CSaveBkPage::ShowPathControls(bool show) {
  for (wxWindow* window : std::initializer_list<wxWindow*>{m_pPathLabel, m_pPath, m_pBrowse})
    if (window) window->Show(show);
  if (GetWindow()) GetWindow()->Layout();
}

// ---- page changes ------------------------------------------------------------------------------

bool CSaveBkPage::OnSetActive() {
  if (IsFileMode() && !m_captionTimer.IsRunning()) m_captionTimer.StartOnce(kCaptionTimerMs);
  Sheet().UpdateWizardButtons(m_bStored, *this);
  Sheet().SetWizardButtonTexts();
  if (!IsFileMode() && m_preview) m_preview->StartTimer();
  return true;
}

void CSaveBkPage::CaptionTimer::Notify() {
  // The caption stays on the following pages and when the user goes back.
  if (CPropSheet* sheet = m_page.GetSheet()) sheet->SetCaption(m_page.m_strFileTitle);
}

bool CSaveBkPage::OnKillActive() {
  // A save that waits keeps the page; a value typed and not taken yet is taken first, and a
  // refused one keeps the page.
  if (m_settledSave.IsWaiting() || !TakeTypedValues()) return false;
  SetPulses(1);
  InstallFlatWhiteBoard();
  // The preview goes on while other pages are shown.
  return true;
}

bool CSaveBkPage::OnWizardFinish() {
  if (m_settledSave.IsWaiting() || !TakeTypedValues()) return false;
  Sheet().m_bFinished = m_bStored;
  if (m_preview) m_preview->StopTimer();
  InstallFlatWhiteBoard();
  SetPulses(1);
  return true;
}

void CSaveBkPage::OnCancel() {
  // A save that waits saves nothing.
  m_settledSave.Cancel();
  SetPulses(1);
}

void CSaveBkPage::OnDestroyWindow() {
  m_settledSave.Cancel();
  m_captionTimer.Stop();
  if (m_preview) m_preview->ForgetWindow();
  if (m_controls) m_controls->ForgetWindows();
  m_pNoWhiteBoard = nullptr;
  m_pPathLabel = nullptr;
  m_pPath = nullptr;
  m_pBrowse = m_pSave = m_pSaveAs = m_pLoadFile = nullptr;
}

void CSaveBkPage::SetPulses(int flag) {
  CSpectrometer& connection = Host().Connection();
  if (connection.GetTriggerMode() != ToCode(TriggerMode::TriggerOutput)) return;
  // Only pulses this page stopped are started again.
  if (flag != 0 && !m_bPulsesOff) return;
  if (SendTriggerPulses(connection, connection.GetPulseHigh(), connection.GetPulseLow(), connection.GetPulseCount(),
                        flag))
    m_bPulsesOff = flag == 0;
}

void CSaveBkPage::InstallFlatWhiteBoard() {
  if (!m_bStored || m_nDataType != SpectrumDataType::WhiteBoard || Host().NoUseWhiteBoard() != 1) return;
  (void)Host().Store().LoadWhiteBoard(kFlatBoardNm.data(), kFlatBoardValues.data(),
                                      static_cast<int>(kFlatBoardNm.size()));
}

// ---- background mode ---------------------------------------------------------------------------

bool CSaveBkPage::TakeTypedValues() {
  return !m_controls || m_controls->TakeTypedValues();
}

void CSaveBkPage::OnSave() {
  // The background is measured with what the acquisition controls show: a value typed is taken
  // first, and the spectrum stored is one measured wholly under the settings then in force.
  // Without a device the preview holds the last spectrum it had, which is no background.
  if (!TakeTypedValues()) return;
  IWizardHost& host = Host();
  const bool waits = m_settledSave.Start(
      host.Connection(), host.Store(), [&host] { return host.GetRunState(); }, {GetWindow()},
      [this] { SaveBackgroundNow(); },
      [this](const std::wstring& reason) {
        ReportNote(reason);
        Sheet().UpdateWizardButtons(m_bStored, *this);
      });
  if (waits) Sheet().PostWizardButtons({false, false, false});
}

void CSaveBkPage::SaveBackgroundNow() {
  IWizardHost& host = Host();
  CSpectrumStore& store = host.Store();
  if (!store.SaveBackground()) {
    Sheet().UpdateWizardButtons(m_bStored, *this);
    return;
  }
  ShowFileResult(
      store.SaveSpectrumFile(InRecordDir(host.RecordDir(), kBackgroundFile), L"", SpectrumDataType::Spectrum));
  if (store.m_bNetReference && store.SetSaveData(store.m_netReference.m_pX.data(), store.m_netReference.m_pY.data(),
                                                 store.m_netReference.UsableCount())) {
    const std::wstring header = host.BuildFileHeader(SpectrumDataType::Spectrum);
    ShowFileResult(
        store.SaveSpectrumFile(InRecordDir(host.RecordDir(), kNetReferenceFile), header, SpectrumDataType::Spectrum));
  }
  // The background is stored whether or not its files could be written.
  m_bStored = true;
  Sheet().UpdateWizardButtons(true, *this);
}

void CSaveBkPage::OnSaveAs() {
  // The file's header gives the acquisition settings the controls show.
  if (!TakeTypedValues()) return;
  const std::wstring chosen = PromptFilePath(kSaveAsFilter, kSaveAsTitle, L"", false, GetWindow());
  if (chosen.empty()) return;
  IWizardHost& host = Host();
  CSpectrumStore& store = host.Store();
  // The background itself, whatever the save buffer held last.
  const SpectrumSlot& background = store.m_background;
  if (!store.m_bBackgroundSaved ||
      !store.SetSaveData(background.m_pX.data(), background.m_pY.data(), background.UsableCount())) {
    ReportNote(LoadResString(IDS_PAGE_NO_BACKGROUND));
    return;
  }
  const std::wstring path = WithDefaultExtension(chosen, L".txt");
  // The save dialog asked about the name it returned; the name completed with ".txt" is asked
  // about here. No writes nothing.
  if (path != chosen && !ConfirmReplace(path, GetWindow())) return;
  const std::wstring header = host.BuildFileHeader(SpectrumDataType::Spectrum);
  ShowFileResult(store.SaveSpectrumFile(path, header, SpectrumDataType::Spectrum));
}

void CSaveBkPage::OnLoadFile() {
  const std::wstring path = PromptFilePath(LoadResString(IDS_BACKGROUND) + kLoadFilterTail,
                                           LoadResString(IDS_SELECT_BACKGROUND_FILE), L"", true, GetWindow());
  if (path.empty()) return;
  CFileInfoDlg dialog(Host(), GetWindow());
  dialog.m_strPath = path;
  dialog.m_nMode = static_cast<int>(FileInfoMode::Background);
  // A cancelled import leaves the step and the stored background as they were.
  if (dialog.ShowModal() != wxID_OK) return;
  m_bStored = true;
  Sheet().UpdateWizardButtons(true, *this);
}

// ---- file modes --------------------------------------------------------------------------------

void CSaveBkPage::OnBrowse() {
  IWizardHost& host = Host();
  CSpectrumStore& store = host.Store();
  const auto type = static_cast<size_t>(m_nDataType);
  const std::wstring& name = store.m_astrTypeName[type];
  const std::wstring& ext = store.m_astrTypeExt[type];
  const std::wstring filter = TypeFileFilter(name, ext);
  if (!m_bSaveCalFile) {
    const std::wstring key = ImportFolderKey(m_nDataType);
    const std::wstring folder =
        platform::GetPrivateProfileString(kImportFileSection, key, L"", kImportFolderBuffer, host.ConfigIni());
    const std::wstring title = platform::FormatW(L"%s %s File", LoadResString(IDS_IMPORT), name);
    const std::wstring path = PromptFilePath(filter, title, folder, true, GetWindow());
    if (path.empty()) return;
    // A header is expected exactly when the file options say files carry one.
    store.m_nHeaderMode = host.GetFileSettings().m_nFileFormat;
    if (m_nDataType == SpectrumDataType::CalibrationResult) {
      // Judged here, where it is chosen: a refused file leaves the page and the set-up as they were.
      if (!TakeCalibrationFile(path)) return;
    } else if (const SpectrumFileResult result = store.LoadSpectrumFile(path, m_nDataType); !result.IsOk()) {
      // The page and what was loaded before stay as they were. A file that was read but gives
      // no table (no rows, wavelengths that do not ascend, values out of range) is named too.
      if (SpectrumFileMessage(result).empty())
        ReportNote(platform::FormatW(LoadResString(IDS_IMPORT_REFUSED), path, name));
      else
        ShowFileResult(result);
      return;
    }
    (void)platform::WritePrivateProfileString(kImportFileSection, key, FolderOf(path), host.ConfigIni());
    m_pPath->ChangeValue(ToWx(path));
    m_bStored = true;
    Sheet().UpdateWizardButtons(true, *this);
    return;
  }
  const std::wstring title = platform::FormatW(L" %s", LoadResString(IDS_SELECT_CAL_RESULT_FILE));
  const std::wstring chosen = PromptFilePath(filter, title, L"", false, GetWindow());
  if (chosen.empty()) return;
  store.m_nHeaderMode = host.GetFileSettings().m_nFileFormat;
  const std::wstring path = WithDefaultExtension(chosen, L".cal");
  // The save dialog asked about the name it returned; the name completed with ".cal" is asked
  // about here. No keeps the file and the page as they were.
  if (path != chosen && !ConfirmReplace(path, GetWindow())) return;
  m_pPath->ChangeValue(ToWx(path));
  if (!SaveCalibrationResult(path)) return;
  m_bStored = true;
  Sheet().UpdateWizardButtons(true, *this);
}

bool CSaveBkPage::SaveCalibrationResult(const std::wstring& path) {
  IWizardHost& host = Host();
  CSpectrumStore& store = host.Store();
  const RunState before = host.GetRunState();
  host.SetRunState(RunState::Pause);
  const std::wstring header = host.BuildFileHeader(SpectrumDataType::CalibrationResult);
  CIrradianceCalibration calibration(store, host.RunLog());
  const CSpectrometer& connection = host.Connection();
  const int timeUs = connection.IsConnected() ? connection.GetIntegrationTime() : host.Acquisition().nIntegrationTime;
  const CalibrationResult calibrated = calibration.CalibrateAbsolute(timeUs);
  if (!calibrated.IsCalibrated()) {
    // Nothing was computed or written: acquisition goes on as before. A refused calibration has
    // logged its message already.
    host.SetRunState(before);
    if (calibrated.m_strMessage.empty())
      ReportNote(LoadResString(IDS_PAGE_CAL_NEEDS_INPUTS));
    else
      (void)AppMessageBox(GetWindow(), kNoteCaption, calibrated.m_strMessage, wxOK);
    return false;
  }
  // The wavelengths a narrow lamp table leaves the calibration (logged already).
  if (!calibrated.m_strMessage.empty()) (void)AppMessageBox(GetWindow(), kNoteCaption, calibrated.m_strMessage, wxOK);
  const CalibrationFactors& factors = calibrated.m_factors;
  // The file first: a calibration that could not be written changes nothing.
  SpectrumFileResult written;
  written.m_status = SpectrumFileStatus::CannotWrite;
  if (store.SetSaveData(factors.GetWave().data(), factors.GetFactors().data(), factors.Count()))
    written = store.SaveSpectrumFile(path, header, SpectrumDataType::CalibrationResult);
  if (!written.IsOk() ||
      !store.SetCalibrationResult(factors.GetWave().data(), factors.GetFactors().data(), factors.Count())) {
    // Acquisition stays paused until the user runs it again.
    ReportNote(WithCause(platform::FormatW(kSaveFileErrorText, path), written.m_cause));
    return false;
  }
  // The views this calibration opens measure with it.
  CalibrationFactors made = factors;
  made.SetFile(path);
  host.SetSetupCalibration(std::move(made));
  host.SetRunState(before);
  return true;
}

bool CSaveBkPage::TakeCalibrationFile(const std::wstring& path) {
  IWizardHost& host = Host();
  CIrradianceCalibration calibration(host.Store(), host.RunLog());
  CalibrationResult taken = calibration.ReadAbsCalFile(path);
  // A refusal, or the wavelengths the file leaves uncalibrated (logged already).
  if (!taken.m_strMessage.empty()) (void)AppMessageBox(GetWindow(), kNoteCaption, taken.m_strMessage, wxOK);
  if (!taken.IsCalibrated()) return false;
  host.SetSetupCalibration(std::move(taken.m_factors));
  return true;
}

void CSaveBkPage::OnNoUseWhiteBoard(bool on) {
  m_bStored = on;
  Host().SetNoUseWhiteBoard(on ? 1 : 0);
  ShowPathControls(!on);
  if (!on) m_pPathLabel->SetLabel(ToWx(LoadResString(IDS_TYPE_WHITE_BOARD_FILE)));
  OnSetActive();
}

// ---- messages ----------------------------------------------------------------------------------

void CSaveBkPage::ReportNote(const std::wstring& text) {
  Host().RunLog().WriteRunLog(-1, text);
  (void)AppMessageBox(GetWindow(), kNoteCaption, text, wxOK);
}

void CSaveBkPage::ShowFileResult(const SpectrumFileResult& result) {
  // The store has logged the message already; the box only shows it.
  const std::wstring message = SpectrumFileMessage(result);
  if (!message.empty()) (void)AppMessageBox(GetWindow(), kNoteCaption, message, wxOK);
}
