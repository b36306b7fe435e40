// The main frame's file commands: the data-file header, Import Data, Export Data, Save Background
// Light and Save Reference Light, and the alert that confirms an export.

#include <optional>
#include <string>

#include <wx/msgdlg.h>

#include "core/export_path.h"
#include "core/file_header.h"
#include "core/spectrometer.h"
#include "platform/base/profile.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "platform/wx/app_message_box.h"
#include "platform/wx/file_dialogs.h"
#include "res/string_ids.h"
#include "shell/desktop_alert.h"
#include "shell/lumvia_app.h"
#include "shell/main_frame.h"
#include "views/base_view.h"

namespace {

constexpr wchar_t kNoteCaption[] = L"Note";
constexpr wchar_t kAlertTitle[] = L"Message";
// The alert's text is framed by line breaks and padded, as the program has always shown it.
constexpr int kAlertPadding = 41;
constexpr wchar_t kImportSection[] = L"ImportFile";
constexpr wchar_t kWhiteBoardFolderKey[] = L"WhiteBoardFile";
constexpr size_t kWhiteBoardFolderLength = 256;
constexpr wchar_t kBackgroundFile[] = L"BK.txt";
constexpr wchar_t kReferenceFile[] = L"REF.txt";
constexpr wchar_t kNetReferenceFile[] = L"NetREF.txt";

std::wstring InFolder(const std::wstring& folder, const wchar_t* name) {
  if (folder.empty() || folder.back() == L'/') return folder + name;
  return folder + L'/' + name;
}

// The folder part of a path (up to its last separator), empty when it has none.
std::wstring FolderOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L'/');
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

}  // namespace

std::wstring CMainFrame::BuildFileHeader(SpectrumDataType type) {
  FileHeaderFields fields;
  if (IsSpectrumDataType(ToIndex(type)))
    fields.m_strTypeName = m_store.m_astrTypeName[static_cast<size_t>(ToIndex(type))];
  if (m_devManager) {
    fields.m_strModel = Connection().GetInfo().m_strModel;
    fields.m_strSerial = Connection().GetInfo().m_strSN;
  }
  fields.m_time = LocalTimeNow();
  const AcquisitionSettings& acquisition = Acquisition();
  fields.m_nIntegrationTime = acquisition.nIntegrationTime;
  fields.m_nAverage = acquisition.nAverage;
  fields.m_nBoxcar = acquisition.nBoxcar;
  if (const auto* view = dynamic_cast<const CBaseView*>(GetActiveView()))
    fields.m_xUnitName = view->GetXUnitName(view->m_nXUnit);
  if (type == SpectrumDataType::Concentration) fields.m_concentration = m_store.m_conc;
  fields.m_strAppName = m_app.m_strAppName;
  fields.m_strVersion = m_app.m_strVersion;
  m_store.m_nHeaderMode = m_settings.m_nFileFormat == static_cast<int>(FileFormat::WithHeader) ? 1 : 0;
  return ComposeFileHeader(fields);
}

void CMainFrame::ShowDesktopAlert(const std::wstring& text) {
  if (m_alert) m_alert->Destroy();
  const std::wstring shown = L"\r\n" + text + L"\r\n" + std::wstring(kAlertPadding, L' ');
  m_alert = new CDesktopAlert(this, kAlertTitle, shown, m_app.m_strAppIconFile);
}

CDesktopAlert* CMainFrame::GetDesktopAlert() const {
  return m_alert;
}

void CMainFrame::OnImportData(wxCommandEvent&) {
  int code = ToIndex(SpectrumDataType::Spectrum);
  if (const auto* view = dynamic_cast<const CBaseView*>(GetActiveView())) code = view->m_nDataType;
  if (m_nImportType != kImportTypeNone) {
    code = m_nImportType;
    m_nImportType = kImportTypeNone;
  }
  if (!IsSpectrumDataType(code)) return;
  const auto type = static_cast<SpectrumDataType>(code);
  const std::wstring& name = m_store.m_astrTypeName[static_cast<size_t>(code)];
  const std::wstring& ext = m_store.m_astrTypeExt[static_cast<size_t>(code)];
  const std::filesystem::path& configIni = m_app.Profile().configIni;
  const std::wstring folder = type == SpectrumDataType::WhiteBoard
                                  ? platform::GetPrivateProfileString(kImportSection, kWhiteBoardFolderKey, L"",
                                                                      kWhiteBoardFolderLength, configIni)
                                  : m_settings.m_strTargetDir;
  const std::optional<std::wstring> path = AskOpenFilePath(
      this, platform::FormatW(L"%s %s", LoadResString(IDS_IMPORT), name), ImportFileFilter(name, ext), folder);
  if (!path) return;

  // A file is read as having a header exactly when the file format says so.
  m_store.m_nHeaderMode = m_settings.m_nFileFormat == static_cast<int>(FileFormat::WithHeader) ? 1 : 0;
  const SpectrumFileResult result = type == SpectrumDataType::Concentration ? m_store.LoadSpectrumList(*path, type)
                                                                            : m_store.LoadSpectrumFile(*path, type);
  // The store has logged its message; the user sees it here, with how much of a file read in
  // part was read. A file that was read but holds nothing of the type is named too, so the
  // import never fails without a word.
  std::wstring message = SpectrumFileMessage(result);
  if (const std::wstring partly = SpectrumFilePartReadNote(result); !partly.empty())
    message += (message.empty() ? L"" : L"\n") + partly;
  if (!message.empty()) {
    AppMessageBox(this, kNoteCaption, message, wxOK | wxICON_WARNING);
  } else if (!result.IsOk()) {
    AppMessageBox(nullptr, kNoteCaption, platform::FormatW(LoadResString(IDS_IMPORT_REFUSED), *path, name),
                  wxOK | wxICON_WARNING);
  }
  if (std::error_code cause;
      type == SpectrumDataType::WhiteBoard && result.IsOk() &&
      !platform::WritePrivateProfileString(kImportSection, kWhiteBoardFolderKey, FolderOf(*path), configIni, &cause))
    NoteSettingsWrite(false, cause);
}

void CMainFrame::OnExportData(wxCommandEvent&) {
  auto* view = dynamic_cast<CBaseView*>(GetActiveView());
  if (!view) return;
  // The exported data must not change while they are written; the concentration view samples on.
  const RunState before = m_nRunState.Get();
  if (view->m_nKind != MeasureKind::Concentration) m_nRunState.Set(RunState::Pause);
  const bool written = view->ExportData();
  if (written) ShowDesktopAlert(LoadResString(IDS_EXPORT_SUCCEEDED));
  m_nRunState.Set(before);
}

void CMainFrame::OnSaveBackground(wxCommandEvent&) {
  SaveWhenSettled(true);
}

void CMainFrame::OnSaveReference(wxCommandEvent&) {
  SaveWhenSettled(false);
}

void CMainFrame::SaveWhenSettled(bool background) {
  (void)m_settledSave.Start(
      Connection(), m_store, [this] { return m_nRunState.Get(); }, {},
      [this, background] { SaveRecordSpectrum(background); },
      [this](const std::wstring& reason) {
        m_app.WriteRunLog(-1, L"%s", reason);
        AppMessageBox(this, kNoteCaption, reason, wxOK | wxICON_WARNING);
      });
}

void CMainFrame::SaveRecordSpectrum(bool background) {
  const bool saved = background ? m_store.m_bBackgroundSaved : m_store.m_bReferenceSaved;
  if (saved) {
    const std::wstring question = LoadResString(background ? IDS_OVERWRITE_BACKGROUND : IDS_OVERWRITE_REFERENCE);
    m_app.WriteRunLog(-1, L"%s", question);
    if (AppMessageBox(this, kNoteCaption, question, wxYES_NO | wxICON_WARNING) != wxYES) return;
  }
  const bool ok = background ? m_store.SaveBackground() : m_store.SaveReference();
  if (!ok) {
    const std::wstring message = LoadResString(background ? IDS_SAVE_BACKGROUND_FAILED : IDS_SAVE_REFERENCE_FAILED);
    m_app.WriteRunLog(-1, L"%s", message);
    AppMessageBox(this, kNoteCaption, message, wxOK | wxICON_ERROR);
    return;
  }
  // What is saved is the measurement in front's, if it keeps one of its own; every other view
  // keeps its own. A new background renews that view's background alone (its reference stays as it
  // was taken); a new reference renews its net reference, against its own background (it keeps
  // its white board).
  if (auto* front = dynamic_cast<CBaseView*>(GetActiveView())) {
    if (background)
      front->RenewBackground();
    else
      front->RenewReference();
  }

  // The files first: the user hears of success only when they were written, and otherwise only
  // of the failure (which the store has written to the run log). The save buffer holds the new
  // spectrum even when the net reference could not be computed.
  const std::wstring& folder = m_app.m_strRecordDir;
  std::wstring failure;
  auto noteFailure = [&failure](const SpectrumFileResult& result) {
    if (const std::wstring text = SpectrumFileMessage(result); !text.empty() && failure.empty()) failure = text;
  };
  noteFailure(m_store.SaveSpectrumFile(InFolder(folder, background ? kBackgroundFile : kReferenceFile), L"",
                                       SpectrumDataType::Spectrum));
  if (m_store.m_bNetReference && m_store.m_netReference.UsableCount() > 0 &&
      m_store.SetSaveData(m_store.m_netReference.m_pX.data(), m_store.m_netReference.m_pY.data(),
                          m_store.m_netReference.UsableCount())) {
    const std::wstring header = BuildFileHeader(SpectrumDataType::Spectrum);
    noteFailure(m_store.SaveSpectrumFile(InFolder(folder, kNetReferenceFile), header, SpectrumDataType::Spectrum));
  }
  if (!failure.empty()) {
    AppMessageBox(this, kNoteCaption, failure, wxOK | wxICON_ERROR);
    return;
  }
  const std::wstring message = LoadResString(background ? IDS_SAVE_BACKGROUND_SUCCEEDED : IDS_SAVE_REFERENCE_SUCCEEDED);
  m_app.WriteRunLog(-1, L"%s", message);
  AppMessageBox(this, kNoteCaption, message, wxOK | wxICON_INFORMATION);
}
