/*
 * Wraps wxFileDialog for the wizard pages: it converts the texts, turns the filter into the
 * toolkit's form, shows the dialog modally and returns its path.
 */
#include "wizards/prompt_file_path.h"

#include <wx/filedlg.h>

#include "platform/wx/wx_text.h"
#include "wizards/model/file_filter.h"

std::wstring PromptFilePath(std::wstring_view filter, std::wstring_view title, std::wstring_view initialFolder,
                            bool open, wxWindow* parent) {
  // ?: binds looser than |, so the save style gets both flags.
  const long style = open ? wxFD_OPEN : wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
  wxFileDialog dialog(parent, ToWx(title), ToWx(initialFolder), wxEmptyString, ToWx(ToolkitFileFilter(filter)), style);
  if (dialog.ShowModal() != wxID_OK) return {};
  return FromWx(dialog.GetPath());
}
