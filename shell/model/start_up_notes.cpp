/*
 * Joins the start-up problems into one message. Each problem that is present adds a paragraph,
 * made from a resource string filled in by platform::FormatW.
 */
#include "shell/model/start_up_notes.h"

#include "platform/base/folder_write_check.h"
#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "res/string_ids.h"

std::wstring StartUpNotesText(const StartUpProblems& problems) {
  std::wstring notes;
  // The separator goes only between notes, so the text neither starts nor ends with a blank line,
  // and no problems give an empty text.
  const auto add = [&](const std::wstring& note) { notes += (notes.empty() ? L"" : L"\n\n") + note; };
  if (problems.refusedAppName)
    add(platform::FormatW(LoadResString(IDS_STARTUP_APP_NAME_REFUSED), *problems.refusedAppName, problems.appName));
  // A default error_code means no problem here. lockError, by contrast, counts as a problem
  // whenever it is present, even with a zero code.
  if (problems.dataFolderError)
    add(platform::FormatW(LoadResString(IDS_STARTUP_DATA_FOLDER_NOT_WRITABLE), problems.dataDir,
                          platform::ErrorText(problems.dataFolderError)));
  if (problems.lockError)
    add(platform::FormatW(LoadResString(IDS_STARTUP_INSTANCE_LOCK_FAILED), problems.dataDir,
                          platform::ErrorText(*problems.lockError), problems.appName));
  return notes;
}
