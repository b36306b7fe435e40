#pragma once

#include <array>
#include <string>

#include "wizards/model/concentration_config.h"
#include "wizards/wizard_page.h"

class wxChoice;
class wxRadioButton;
class wxSpinButton;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

// The Beer-Lambert parameters: molar extinction, path length, wavelength, compound, unit and
// sampling interval, loaded from config.ini when the page is made and saved (into config.ini and
// the store) when it is left or finished. Next or Finish is always available; a wavelength
// outside the connected device's range keeps the page open with a note.
class CWizardConPage2 : public CWizardPage {
 public:
  static constexpr int kExtinctionId = 1085;
  static constexpr int kPathLengthId = 1086;
  static constexpr int kWavelengthId = 1061;
  static constexpr int kCompoundId = 1056;
  static constexpr int kUnitId = 1087;
  static constexpr int kIntervalId = 1062;

  CWizardConPage2();
  ~CWizardConPage2() override;

  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  bool OnWizardFinish() override;

  const ConcBeerLambertValues& Values() const { return m_values; }

 private:
  // The edits into the values.
  void ReadEdits();
  // A wavelength outside the connected device's range is refused with a note naming the range.
  bool RefusesWavelength();
  void Save();

  ConcBeerLambertValues m_values;
  bool m_bDone = true;
  wxTextCtrl* m_pExtinction = nullptr;
  wxTextCtrl* m_pPathLength = nullptr;
  wxTextCtrl* m_pWavelength = nullptr;
  wxTextCtrl* m_pCompound = nullptr;
  wxTextCtrl* m_pUnit = nullptr;
  wxTextCtrl* m_pInterval = nullptr;
};

// How the standard curve takes its value from the absorbance spectrum: at one wavelength, the
// mean over a band or the integral over a band (with its rule), and the sampling interval. Band
// edges snap to the background's wavelength grid when the focus leaves them and step along it
// with their spin buttons.
class CWizardConPage3 : public CWizardPage {
 public:
  static constexpr int kOneWavelengthId = 1105;
  static constexpr int kAverageId = 1106;
  static constexpr int kIntegrateId = 1107;
  static constexpr int kSingleEditId = 1100;  // 1100..1104: single, average from/to, integrate from/to
  static constexpr int kIntervalId = 1133;
  static constexpr int kRuleListId = 1098;
  static constexpr int kEditCount = 5;

  CWizardConPage3();
  ~CWizardConPage3() override;

  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;

  // A click on a range choice (deal method 0, 1 or 2).
  void ChooseDealMethod(int method);
  // The spin of edit `edit` (0..4) one step up or down the grid.
  void Spin(int edit, bool up);
  // The focus left edit `edit`; the band edges (1..4) snap to the grid.
  void LeaveEdit(int edit);

  const ConcRangeValues& Values() const { return m_values; }
  wxTextCtrl* Edit(int edit) const { return m_apEdits[static_cast<size_t>(edit)]; }

 private:
  void DisableRangeGroups();
  void EnableGroup(int method);
  double& Field(int edit);

  ConcRangeValues m_values;
  bool m_bDone = true;
  std::array<wxTextCtrl*, kEditCount> m_apEdits{};
  std::array<wxSpinButton*, kEditCount> m_apSpins{};
  std::array<wxStaticText*, kEditCount> m_apLabels{};
  std::array<wxRadioButton*, 3> m_apChoices{};
  std::array<wxStaticText*, 3> m_apUnits{};
  wxStaticText* m_pRuleLabel = nullptr;
  wxChoice* m_pRule = nullptr;
  wxTextCtrl* m_pInterval = nullptr;
};

// The compensation-file page of the third model: a file, compound and unit entry that nothing
// reads. Next is available, so the standard curve behind it can be reached.
class CWizardConPage5 : public CWizardPage {
 public:
  CWizardConPage5();
  ~CWizardConPage5() override;

  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override { return true; }

 private:
  bool m_bDone = true;
};
