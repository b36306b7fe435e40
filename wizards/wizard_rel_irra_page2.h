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
// calibration is also written to a file (NO / YES, the file controls with YES); in the load
// sequence it asks for the calibration file to load. The answer goes to the frame's and the
// sheet's export flag at once, the file to the sheet's m_strCalFile when the page is left or
// finished; the relative-irradiance view then makes or loads the calibration. The page is
// complete with the answer no or a known file. User-interface thread only.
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
  bool OnWizardFinish() override;
  void OnDestroyWindow() override;

  bool m_bExportMode;
  bool m_bDone = false;
  std::wstring m_strPath;  // the last path the file dialog returned

  // A click on NO or YES (`clickedYes`), the check boxes as the click left them.
  void OnAnswerClicked(bool clickedYes);
  void OnBrowse();

  wxCheckBox* NoBox() const { return m_pNo; }
  wxCheckBox* YesBox() const { return m_pYes; }
  wxTextCtrl* PathEdit() const { return m_pPath; }

 private:
  // The controls after the state: answers, file controls, the done flag and the buttons.
  void ShowState();
  void TakeTypedPath();

  std::optional<CRelIrraCalFileState> m_state;
  wxStaticText* m_pQuestion = nullptr;
  wxCheckBox* m_pNo = nullptr;
  wxCheckBox* m_pYes = nullptr;
  wxStaticText* m_pPrompt = nullptr;
  wxTextCtrl* m_pPath = nullptr;
  wxButton* m_pBrowse = nullptr;
};
