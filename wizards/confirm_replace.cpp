/*
 * Asks before an existing file is overwritten; a path with no file on disk passes without a
 * question.
 */
#include "wizards/confirm_replace.h"

#include <wx/msgdlg.h>

#include "core/export_path.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "platform/wx/app_message_box.h"
#include "res/string_ids.h"

bool ConfirmReplace(const std::wstring& path, wxWindow* parent) {
  if (!FileExistsOnDisk(path)) return true;
  // Any answer other than Yes gives false.
  return AppMessageBox(parent, L"Note", platform::FormatW(LoadResString(IDS_EXPORT_REPLACE_FILE), path),
                       wxYES_NO | wxICON_WARNING) == wxYES;
}
