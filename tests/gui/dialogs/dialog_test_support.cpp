/*
 * Helpers for the dialog tests: choosing a list entry with its choice event sent by hand,
 * picturing a dialog once it has drawn, and reading a whole file.
 */
#include "tests/gui/dialogs/dialog_test_support.h"

#include <fstream>
#include <sstream>

#include <wx/choice.h>
#include <wx/dialog.h>

using namespace std::chrono_literals;

void Choose(wxChoice& list, int index) {
  list.SetSelection(index);
  wxCommandEvent event(wxEVT_CHOICE, list.GetId());
  event.SetInt(index);
  event.SetEventObject(&list);
  list.ProcessWindowEvent(event);
}

void SnapshotDialog(wxDialog& dialog, std::string_view fileName) {
  dialog.Show();
  dialog.Raise();
  RunEventLoopFor(300ms);
  EXPECT_TRUE(SaveWindowScreenshot(&dialog, ArtifactPath(fileName))) << fileName;
  dialog.Hide();
}

std::string FileText(const std::filesystem::path& file) {
  // Opened in binary, so the bytes come back unchanged.
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
