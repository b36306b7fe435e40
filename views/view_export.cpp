/*
 * Picks the path a view's export writes to and reports a write that failed. In the customised mode
 * a save dialog gives the path; otherwise the automatic name comes from the local time and a test
 * of which files already exist.
 */
#include "views/view_export.h"

#include <ctime>
#include <filesystem>

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/stopwatch.h>

#include "platform/base/log_sink.h"
#include "platform/base/path_text.h"
#include "platform/base/wformat.h"
#include "platform/wx/app_message_box.h"
#include "platform/wx/wx_text.h"
#include "views/model/export_file_name.h"

namespace {

// How long the file chooser may take to report the name chosen.
constexpr long kChooserSettleMs = 50;

}  // namespace

std::optional<std::wstring> ChooseExportFile(const FileSettings& settings, const std::wstring& typeName,
                                             const std::wstring& filter, const std::wstring& title) {
  if (settings.m_nFileSuffix == static_cast<int>(FileSuffixMode::Customised)) {
    wxFileDialog dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, ToWx(title), ToWx(settings.m_strTargetDir),
                        wxEmptyString, ToWx(filter), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    // The GTK chooser hands its name over through the event loop.
    const wxStopWatch watch;
    while (dialog.GetPath().empty() && watch.Time() < kChooserSettleMs) wxTheApp->Yield(true);
    const std::wstring chosen = FromWx(dialog.GetPath());
    // A dialog that gives no name has chosen nothing.
    if (chosen.empty()) return std::nullopt;
    return WithTxtExtension(chosen);
  }
  // The automatic mode hands the local time and an existence test for each candidate path to
  // AutomaticExportPath, which forms the name.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  (void)localtime_r(&now, &local);
  return AutomaticExportPath(settings, typeName, local, [](const std::wstring& path) {
    std::error_code ec;
    return std::filesystem::exists(platform::PathFromWide(path), ec);
  });
}

void NoteExportFailure(ILogSink& log, const std::wstring& path) {
  const std::wstring text = platform::FormatW(kSaveFileErrorFormat, path);
  // Logged at level -1 whether or not a main window exists to show the box.
  log.WriteRunLog(-1, text);
  if (wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr)
    (void)AppMessageBox(main, L"Note", text, wxOK | wxICON_WARNING);
}
