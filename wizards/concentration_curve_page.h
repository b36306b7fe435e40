#pragma once

#include <string>
#include <vector>

#include "wizards/model/concentration_config.h"
#include "wizards/model/concentration_curve.h"
#include "wizards/wizard_page.h"

class CChartPointsSerie;
class CTWChartCtrl;
class wxCheckBox;
class wxChoice;
class wxGrid;
class wxTextCtrl;

// The standard curve: known concentrations and their absorbances, typed, taken from the live
// absorbance or loaded from a ".con" file, fitted as a straight line or a quadratic (optionally
// through the origin), with the coefficients, R^2, each point's residual and a chart of curve and
// points. The points live in the main frame (IWizardHost::ConcPoints) and outlive the page; every
// fit with enough points hands its coefficients to the store. Finish is available once a fit
// holds.
class CWizardConPage4 : public CWizardPage {
 public:
  static constexpr int kGetAbsorbanceId = 1079;
  static constexpr int kAddPointId = 1080;
  static constexpr int kSaveFileId = 1081;
  static constexpr int kFitMethodId = 1093;
  static constexpr int kLoadFileId = 1119;
  static constexpr int kConcentrationEditId = 1120;
  static constexpr int kAbsorbanceEditId = 1121;
  static constexpr int kNoteId = 1122;
  static constexpr int kCompoundId = 1123;
  static constexpr int kUnitId = 1124;
  static constexpr int kZeroInterceptId = 1125;
  static constexpr int kSamplesId = 1126;
  static constexpr int kGoodnessId = 1127;
  static constexpr int kDeletePointId = 1128;
  static constexpr int kChartId = 101;

  CWizardConPage4();
  ~CWizardConPage4() override;

  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  bool OnWizardFinish() override;
  void OnDestroyWindow() override;

  // the buttons and choices
  void OnGetAbsorbance();
  void OnAddPoint();
  void OnDeletePoint();
  void OnLoadFile();
  void OnSaveFile();
  void OnFitMethod(int method);
  void OnZeroIntercept(bool on);

  bool IsDone() const { return m_bDone; }
  const ConcCurveFit& LastFit() const { return m_fit; }
  wxGrid* Points() const { return m_pPoints; }
  wxGrid* Coefficients() const { return m_pCoefficients; }
  CTWChartCtrl* Chart() const { return m_pChart; }

 private:
  void BuildChart(wxWindow* parent);
  // The table, the points serie and the count from the host's points.
  void ShowPoints();
  void Fit();
  void ShowCoefficients();
  void ShowResiduals();
  void SetAxisLabels();
  // Unit, compound and note from the edits into the page and the store.
  void TakeTexts();
  // A "Note" box over the page, its text also in the run log.
  void Tell(const std::wstring& text, long icon);

  bool m_bDone = false;
  ConcFitChoice m_choice;
  ConcCurveFit m_fit;
  std::wstring m_strUnit, m_strNote, m_strCompound;
  wxGrid* m_pPoints = nullptr;
  wxGrid* m_pCoefficients = nullptr;
  CTWChartCtrl* m_pChart = nullptr;
  CChartPointsSerie* m_pPointsSerie = nullptr;
  wxTextCtrl* m_pConcentration = nullptr;
  wxTextCtrl* m_pAbsorbance = nullptr;
  wxTextCtrl* m_pCompound = nullptr;
  wxTextCtrl* m_pUnit = nullptr;
  wxTextCtrl* m_pNote = nullptr;
  wxTextCtrl* m_pSamples = nullptr;
  wxTextCtrl* m_pGoodness = nullptr;
  wxChoice* m_pFitMethod = nullptr;
  wxCheckBox* m_pZeroIntercept = nullptr;
};
