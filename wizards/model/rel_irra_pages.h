#pragma once

#include <string>
#include <vector>

// The rules of the two relative-irradiance pages. Platform-free.

// What follows the first page for a calibration method (0 create, 1 load) and a wizard kind
// (8: a colour measurement, which ends with the colour options).
enum class RelIrraStep { ReferenceTemp, Background, CalFilePage, ColorOptions };
std::vector<RelIrraStep> RelIrraSequence(int createMethod, int wizardKind);

// A path from the calibration file dialog: ".cal" appended when the file name has no extension.
std::wstring WithCalExtension(const std::wstring& path);

// The second page's controls and done flag. In the create sequence it asks whether the new
// calibration is written to a file (NO and YES, kept exclusive: a click on either chooses it, so
// a ticked one stays ticked; the file controls show with YES); in the load sequence it only asks
// for the file. Complete when the answer is no or a file is known; typing a path does not
// complete it (the typed text is taken when the page is left).
//
// What the page still owes before it may be left: in the load sequence, a check of the file
// chosen, unless it is the file last checked; in the create sequence, with YES, the question
// before an existing file is replaced, unless the file is the one the save dialog returned (which
// asked about it) or the user already said Yes to it.
class CRelIrraCalFileState {
 public:
  // `exportMode`: the create sequence; `exportOn`: the answer offered first.
  CRelIrraCalFileState(bool exportMode, bool exportOn, std::wstring calFile);

  // A click on YES (`yes`) or on NO.
  void Answer(bool yes);
  // A path the file dialog returned (empty: cancelled); the chosen path after the extension rule.
  void Browsed(const std::wstring& path);
  // Text typed into the path edit, taken when the page is left or finished.
  void Typed(const std::wstring& path) { m_strCalFile = path; }
  // The file `path` was read and its calibration taken (load sequence).
  void Checked(const std::wstring& path) { m_strChecked = path; }
  // The user said Yes to replacing the file now chosen (create sequence).
  void ReplaceConfirmed() { m_strConfirmed = m_strCalFile; }

  bool IsExportOn() const { return m_bExportOn; }
  bool IsNoChecked() const { return m_bExportMode && !m_bExportOn; }
  bool IsYesChecked() const { return m_bExportMode && m_bExportOn; }
  bool AreAnswersShown() const { return m_bExportMode; }
  bool AreFileControlsShown() const { return !m_bExportMode || m_bExportOn; }
  bool IsDone() const { return m_bDone; }
  const std::wstring& CalFile() const { return m_strCalFile; }
  // The load sequence's file is still to be checked.
  bool NeedsCheck() const { return !m_bExportMode && m_strCalFile != m_strChecked; }
  // The create sequence writes its file, and replacing one there is still to be asked about.
  bool NeedsReplaceQuestion() const {
    return IsYesChecked() && !m_strCalFile.empty() && m_strCalFile != m_strConfirmed;
  }

 private:
  bool m_bExportMode;
  bool m_bExportOn;
  bool m_bDone;
  std::wstring m_strCalFile;
  std::wstring m_strChecked;    // the file last checked (load)
  std::wstring m_strConfirmed;  // the file the user agreed to replace (create)
};
