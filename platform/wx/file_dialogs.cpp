#include "platform/wx/file_dialogs.h"

#include <wx/filedlg.h>

#include "platform/wx/wx_text.h"

namespace {

// The library's dialog that also remembers a path set on it: GTK's own dialog reports only what
// the user chose in it, so a path set before it is shown (or by a test answering it) would be lost.
class CFileDialog final : public wxFileDialog {
 public:
  using wxFileDialog::wxFileDialog;
  void SetPath(const wxString& path) override {
    m_strSetPath = path;
    wxFileDialog::SetPath(path);
  }
  wxString GetPath() const override {
    const wxString chosen = wxFileDialog::GetPath();
    return chosen.empty() ? m_strSetPath : chosen;
  }

 private:
  wxString m_strSetPath;
};

std::optional<std::wstring> AskFilePath(wxWindow* parent, const std::wstring& title, const std::wstring& filter,
                                        const std::wstring& folder, long style) {
  CFileDialog dialog(parent, ToWx(title), ToWx(folder), wxString(), ToWx(filter), style);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  const wxString path = dialog.GetPath();
  if (path.empty()) return std::nullopt;
  return FromWx(path);
}

}  // namespace

std::optional<std::wstring> AskOpenFilePath(wxWindow* parent, const std::wstring& title, const std::wstring& filter,
                                            const std::wstring& folder) {
  return AskFilePath(parent, title, filter, folder, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
}

std::optional<std::wstring> AskSaveFilePath(wxWindow* parent, const std::wstring& title, const std::wstring& filter,
                                            const std::wstring& folder) {
  return AskFilePath(parent, title, filter, folder, wxFD_SAVE);
}
