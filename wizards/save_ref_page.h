#pragma once

#include <memory>

#include "wizards/page_acquisition_row.h"
#include "wizards/page_preview_chart.h"
#include "wizards/settled_save.h"
#include "wizards/wizard_page.h"

struct SpectrumFileResult;
class wxButton;

// The wizard page that stores the reference spectrum: the light source without the sample for
// transmissivity, absorbance and reflectivity, the standard lamp for the irradiance calibrations.
// It shows a live preview of the current spectrum and, always, the acquisition controls. "Save"
// makes the current spectrum the reference and writes REF.txt; "Save as..." writes the store's
// save buffer to a file the user names; "Load file" takes a reference from a saved file through
// the file-information dialog. With m_bColorTemp the lamp's colour temperature is shown too; it
// becomes the control panel's black-body temperature. "Save" stores a spectrum measured wholly
// under the settings in force, waiting for one after a change as the background page does.
//
// The sheet holds the page; it reaches the frame through the sheet's host. User-interface thread
// only.
class CSaveRefPage : public CWizardPage {
 public:
  // The page's control ids (those of its template).
  static constexpr int kSaveId = 1010;
  static constexpr int kSaveAsId = 1011;
  static constexpr int kLoadFileId = 1012;

  CSaveRefPage();
  ~CSaveRefPage() override;

  // mode (set by the sheet before the page is shown)
  bool m_bColorTemp = false;

  // state
  bool m_bStored = false;  // the page's done flag

  // hooks
  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  bool OnWizardFinish() override;
  void OnCancel() override;
  void OnDestroyWindow() override;

  // the page's commands (its buttons)
  void OnSave();
  void OnSaveAs();
  void OnLoadFile();

  // for tests
  CPagePreviewChart& Preview() { return *m_preview; }
  CPageAcquisitionRow& Controls() { return *m_controls; }
  // "Save" waits for a spectrum of the settings in force.
  bool IsSaveWaiting() const { return m_settledSave.IsWaiting(); }

 private:
  // The acquisition controls' typed values taken before a button uses them; false when one was
  // refused.
  bool TakeTypedValues();
  // "Save" once the store holds a spectrum of the settings in force.
  void SaveReferenceNow();
  void ReportNote(const std::wstring& text);
  void ShowFileResult(const SpectrumFileResult& result);

  std::unique_ptr<CPagePreviewChart> m_preview;
  std::unique_ptr<CPageAcquisitionRow> m_controls;
  CSettledSave m_settledSave;
};
