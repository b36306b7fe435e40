#pragma once

#include <memory>
#include <string>

#include <wx/timer.h>

#include "core/spectrum_data_type.h"
#include "wizards/page_acquisition_row.h"
#include "wizards/page_preview_chart.h"
#include "wizards/settled_save.h"
#include "wizards/wizard_page.h"

struct SpectrumFileResult;
class wxButton;
class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

// The wizard page that stores the background spectrum and, by its data type, the steps that load
// a white-board table (7), a standard-lamp table (6) or a calibration result (8), or compute and
// write the absolute-irradiance calibration (8 with m_bSaveCalFile).
//
// Background mode shows a live preview of the current spectrum, "Save" (the current spectrum
// becomes the background; BK.txt, and NetREF.txt with a reference), "Save as..." (the background
// into a file the user names), "Load file" (a saved file through the file-information dialog)
// and, with m_bShowAcqControls, the acquisition controls. "Save" stores a spectrum measured wholly
// under the settings in force: after a change it waits for one (CSettledSave), the page and the
// wizard's Back, Next and Finish off meanwhile; Cancel ends the wait. The file modes show a path,
// "Browse" and, for the white board, "No use white board".
//
// The sheet holds the page; it reaches the frame through the sheet's host. User-interface thread
// only.
class CSaveBkPage : public CWizardPage {
 public:
  // The page's control ids (those of its template).
  static constexpr int kNoWhiteBoardId = 1013;
  static constexpr int kPathLabelId = 1054;
  static constexpr int kPathEditId = 1053;
  static constexpr int kBrowseId = 1010;
  static constexpr int kSaveId = 1052;
  static constexpr int kSaveAsId = 1055;
  static constexpr int kLoadFileId = 1057;
  static constexpr int kCaptionTimerMs = 200;

  CSaveBkPage();
  ~CSaveBkPage() override;

  // mode (set by the sheet and the chooser before the page is shown)
  SpectrumDataType m_nDataType = SpectrumDataType::Spectrum;
  bool m_bSaveCalFile = false;
  bool m_bShowAcqControls = false;

  // state
  bool m_bStored = false;       // the page's done flag
  std::wstring m_strFileTitle;  // the file modes' dialog title, also the sheet's caption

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
  void OnBrowse();
  void OnNoUseWhiteBoard(bool on);
  // Computes the absolute calibration from the stored reference, background and standard lamp
  // and writes it to `path`, with acquisition paused meanwhile.
  bool SaveCalibrationResult(const std::wstring& path);
  // Reads and checks the absolute calibration file `path` and hands its calibration to the
  // set-up; a refusal (a relative calibration file among them) or a partial file is told. False,
  // the set-up's calibration as it was, when it was refused.
  bool TakeCalibrationFile(const std::wstring& path);
  void ShowAcquisitionControls(bool show);

  // for tests
  CPagePreviewChart& Preview() { return *m_preview; }
  CPageAcquisitionRow& Controls() { return *m_controls; }
  // "Save" waits for a spectrum of the settings in force.
  bool IsSaveWaiting() const { return m_settledSave.IsWaiting(); }

 private:
  class CaptionTimer : public wxTimer {
   public:
    explicit CaptionTimer(CSaveBkPage& page) : m_page(page) {}
    void Notify() override;

   private:
    CSaveBkPage& m_page;
  };

  bool IsFileMode() const { return m_nDataType != SpectrumDataType::Spectrum; }
  // The acquisition controls' typed values taken before a button uses them; false when one was
  // refused.
  bool TakeTypedValues();
  // "Save" once the store holds a spectrum of the settings in force.
  void SaveBackgroundNow();
  void ShowPathControls(bool show);
  // The trigger pulses off while the page is set up, on again when it is left, finished or the
  // wizard is cancelled (only in trigger-output mode, with a device that takes pulses).
  void SetPulses(int flag);
  void InstallFlatWhiteBoard();
  void ReportNote(const std::wstring& text);
  void ShowFileResult(const SpectrumFileResult& result);

  std::unique_ptr<CPagePreviewChart> m_preview;
  std::unique_ptr<CPageAcquisitionRow> m_controls;
  CaptionTimer m_captionTimer{*this};
  CSettledSave m_settledSave;
  bool m_bPulsesOff = false;
  wxCheckBox* m_pNoWhiteBoard = nullptr;
  wxStaticText* m_pPathLabel = nullptr;
  wxTextCtrl* m_pPath = nullptr;
  wxButton* m_pBrowse = nullptr;
  wxButton* m_pSave = nullptr;
  wxButton* m_pSaveAs = nullptr;
  wxButton* m_pLoadFile = nullptr;
};
