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
// calibration is written to a file (NO and YES, kept exclusive; the file controls show with YES);
// in the load sequence it only asks for the file. Complete when the answer is no or a file is
// known; typing a path does not complete it (the typed text is taken when the page is left).
class CRelIrraCalFileState {
 public:
  // `exportMode`: the create sequence; `exportOn`: the answer offered first.
  CRelIrraCalFileState(bool exportMode, bool exportOn, std::wstring calFile);

  // A click on NO or YES that leaves the answer `yes`.
  void Answer(bool yes);
  // A path the file dialog returned (empty: cancelled); the chosen path after the extension rule.
  void Browsed(const std::wstring& path);
  // Text typed into the path edit, taken when the page is left or finished.
  void Typed(const std::wstring& path) { m_strCalFile = path; }

  bool IsExportOn() const { return m_bExportOn; }
  bool IsNoChecked() const { return m_bExportMode && !m_bExportOn; }
  bool IsYesChecked() const { return m_bExportMode && m_bExportOn; }
  bool AreAnswersShown() const { return m_bExportMode; }
  bool AreFileControlsShown() const { return !m_bExportMode || m_bExportOn; }
  bool IsDone() const { return m_bDone; }
  const std::wstring& CalFile() const { return m_strCalFile; }

 private:
  bool m_bExportMode;
  bool m_bExportOn;
  bool m_bDone;
  std::wstring m_strCalFile;
};
