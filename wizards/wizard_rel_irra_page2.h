#pragma once

#include <optional>
#include <string>

#include "wizards/model/rel_irra_pages.h"
#include "wizards/wizard_page.h"

class wxButton;
class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

// The relative-irradiance wizard's file page. In the create sequence it asks whether the new
// calibration is also written to a file (NO / YES, the file controls with YES), and asks before
// that file replaces an existing one; in the load sequence it asks for the calibration file to
// load, reads and checks it where it is chosen (Browse, or Next for a path the page came up with
// or that was typed) and hands the calibration to the set-up, so the views it opens measure with
// it and read no file. A refused file is told with its reason, and the page stays as it was. The
// answer goes to the frame's and the sheet's export flag at once, the file to the sheet's
// m_strCalFile when the page is left or finished. The page is complete with the answer no or a
// known file. User-interface thread only.
class CWizardRelIrraPage2 final : public CWizardPage {
 public:
  static constexpr int kQuestionId = 1162;
  static constexpr int kNoId = 1013;
  static constexpr int kYesId = 1014;
  static constexpr int kPromptId = 1160;
  static constexpr int kPathId = 1053;
  static constexpr int kBrowseId = 1159;

  // `exportMode`: the create sequence (the page offers the export).
  explicit CWizardRelIrraPage2(bool exportMode);
  ~CWizardRelIrraPage2() override;

  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  int OnWizardNext() override;
  bool OnWizardFinish() override;
  void OnDestroyWindow() override;

  bool m_bExportMode;
  bool m_bDone = false;
  std::wstring m_strPath;  // the last path the file dialog returned

  // A click on YES (`yes`) or on NO.
  void OnAnswerClicked(bool yes);
  void OnBrowse();

  wxCheckBox* NoBox() const { return m_pNo; }
  wxCheckBox* YesBox() const { return m_pYes; }
  wxTextCtrl* PathEdit() const { return m_pPath; }

 private:
  // The controls after the state: answers, file controls, the done flag and the buttons.
  void ShowState();
  void TakeTypedPath();
  // Reads and checks the calibration file `path` (load sequence): true when its calibration was
  // taken for the set-up; a refusal or a note is shown.
  bool TakeCalibrationFile(const std::wstring& path);
  // What must happen before the page is left: the typed path taken, the file to load checked, the
  // replacing of an existing file confirmed. False keeps the page.
  bool IsReadyToLeave();
  // The save dialog's title: the prompt without its closing line break.
  static std::wstring SaveDialogTitle();

  std::optional<CRelIrraCalFileState> m_state;
  wxStaticText* m_pQuestion = nullptr;
  wxCheckBox* m_pNo = nullptr;
  wxCheckBox* m_pYes = nullptr;
  wxStaticText* m_pPrompt = nullptr;
  wxTextCtrl* m_pPath = nullptr;
  wxButton* m_pBrowse = nullptr;
};
