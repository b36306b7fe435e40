// The view base's export: the current curve as a spectrum file, and the naming and writing that
// the views with an export of their own share.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/msgdlg.h>

#include "core/export_path.h"
#include "core/file_header.h"
#include "core/spectrum_store.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "platform/wx/app_message_box.h"
#include "platform/wx/file_dialogs.h"
#include "res/string_ids.h"
#include "views/base_view.h"
#include "views/model/curve_export.h"
#include "views/model/view_host.h"

namespace {

constexpr wchar_t kNoteCaption[] = L"Note";

// The main window, owner of the export's boxes and dialogs.
wxWindow* MainWindow() {
  return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

}  // namespace

bool CBaseView::ExportData() {
  IViewHost* host = Host();
  if (!host || !m_pStore || !IsSpectrumDataType(m_nDataType)) return false;
  const auto type = static_cast<SpectrumDataType>(m_nDataType);
  const int count = std::clamp(m_nPoints, 0, MAX_SPECTRUM_POINTS);
  if (count == 0) {
    AppMessageBox(nullptr, kNoteCaption, LoadResString(IDS_EXPORT_NO_DATA), wxOK | wxICON_INFORMATION);
    return false;
  }
  // The file gets the X values in the unit shown, not the wavelengths.
  const std::vector<double> x = ExportXValues(m_adWave, count, m_nXUnit, m_pStore->m_dIncidentWavelength);
  if (!m_pStore->SetSaveData(x.data(), m_adValue.data(), count)) return false;

  const std::optional<std::wstring> path = ChooseExportPath(type);
  if (!path) return false;
  const std::wstring header = host->BuildFileHeader(type);
  const SpectrumFileResult result = m_pStore->SaveSpectrumFile(*path, header, type, ExportXDecimals(m_nXUnit));
  if (!result.IsOk()) {
    ReportExportFailure(result);
    return false;
  }
  return true;
}

namespace {

// The automatic path of the export, or in the customised mode the path the user chooses in the
// save dialog of that title and filter, completed with ".txt" and confirmed when that file exists.
std::optional<std::wstring> ChooseTypePath(const FileSettings& settings, const std::wstring& name,
                                           const std::wstring& title, const std::wstring& filter) {
  if (std::optional<std::wstring> automatic = ::BuildExportPath(settings, name, LocalTimeNow(), FileExistsOnDisk))
    return automatic;
  const std::optional<std::wstring> chosen = AskSaveFilePath(MainWindow(), title, filter, settings.m_strTargetDir);
  if (!chosen) return std::nullopt;
  // The question is about the name that is written, ".txt" included.
  const std::wstring path = CompleteChosenExportPath(*chosen);
  if (FileExistsOnDisk(path) &&
      AppMessageBox(MainWindow(), kNoteCaption, platform::FormatW(LoadResString(IDS_EXPORT_REPLACE_FILE), path),
                    wxYES_NO | wxICON_WARNING) != wxYES)
    return std::nullopt;
  return path;
}

}  // namespace

std::optional<std::wstring> CBaseView::ChooseExportPath(SpectrumDataType type) {
  IViewHost* host = Host();
  if (!host || !m_pStore) return std::nullopt;
  const std::wstring& name = m_pStore->m_astrTypeName[static_cast<size_t>(ToIndex(type))];
  const std::wstring& ext = m_pStore->m_astrTypeExt[static_cast<size_t>(ToIndex(type))];
  return ChooseTypePath(host->GetFileSettings(), name, platform::FormatW(L"%s %s", LoadResString(IDS_EXPORT), name),
                        ExportFileFilter(name, ext));
}

std::optional<std::wstring> CBaseView::ChooseReportExportPath(SpectrumDataType type) {
  IViewHost* host = Host();
  if (!host || !m_pStore) return std::nullopt;
  const std::wstring& name = m_pStore->m_astrTypeName[static_cast<size_t>(ToIndex(type))];
  const std::wstring& ext = m_pStore->m_astrTypeExt[static_cast<size_t>(ToIndex(type))];
  return ChooseTypePath(host->GetFileSettings(), name, ReportExportTitle(name), ReportExportFileFilter(name, ext));
}

std::wstring CBaseView::AutomaticSavePath(SpectrumDataType type) const {
  IViewHost* host = Host();
  if (!host || !m_pStore) return {};
  return BuildAutomaticSavePath(host->GetFileSettings(), m_pStore->m_astrTypeName[static_cast<size_t>(ToIndex(type))],
                                LocalTimeNow(), FileExistsOnDisk);
}

bool CBaseView::WriteExportText(const std::wstring& path, std::wstring_view body, SpectrumDataType type) {
  if (!Host() || !m_pStore) return false;
  if (const SpectrumFileResult result = WriteExportFile(path, body, type); !result.IsOk()) {
    ReportExportFailure(result);
    return false;
  }
  return true;
}

SpectrumFileResult CBaseView::WriteExportFile(const std::wstring& path, std::wstring_view body,
                                              SpectrumDataType type) {
  IViewHost* host = Host();
  if (!host || !m_pStore) {
    SpectrumFileResult refused;
    refused.m_status = SpectrumFileStatus::CannotWrite;
    refused.m_strPath = path;
    return refused;
  }
  std::wstring text;
  if (host->GetFileSettings().m_nFileFormat == static_cast<int>(FileFormat::WithHeader)) {
    text = host->BuildFileHeader(type);
    text += body;
    text += kSpectrumEndMarker;
  } else {
    text = body;
  }
  return m_pStore->WriteTextFile(path, text);
}

std::wstring CBaseView::ExportFailureText(const SpectrumFileResult& result) {
  return WithCause(platform::FormatW(L"Save file '%s ' error !", result.m_strPath), result.m_cause);
}

void CBaseView::ReportExportFailure(const SpectrumFileResult& result) {
  // Without an owner the box writes the text to the run log first.
  AppMessageBox(nullptr, kNoteCaption, ExportFailureText(result), wxOK | wxICON_ERROR);
}
