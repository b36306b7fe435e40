#pragma once

#include <set>
#include <string>
#include <vector>

#include <wx/font.h>
#include <wx/timer.h>

#include "core/ratio_reference.h"
#include "views/base_view.h"
#include "views/model/concentration_auto_save.h"
#include "views/model/concentration_run.h"
#include "views/model/tick_clock.h"

class wxButton;
class wxCommandEvent;
class wxDC;

// The concentration view: while acquisition runs it samples the concentration of the current
// spectrum (CSpectrumStore::ComputeConcentration with the store's ConcentrationSettings, against
// a background and a net reference of its own, taken when it is made and renewed by Save
// Background Light and Save Reference Light with the view in front) on a timer of its own, whether its tab is visible
// or not, and plots it against time. Above the chart it shows the latest value in large type with the run's maximum,
// minimum and average, and the Setting (the concentration set-up again) and Reset (a new run) buttons; under the chart
// the values of the curves at the cursor. It exports the samples as a text file, and saves and clears them by itself
// when 18000 have piled up. Concentration files loaded as lists are drawn beside the samples.
//
// Two timers: sampling at the set-up's interval (at least 200 ms) and the read-out's repaint
// every 200 ms. Made by the document machinery from the concentration template; user-interface
// thread only.
class CConcentrationView final : public CBaseView {
 public:
  static constexpr int kSettingButtonNumber = 61460;
  static constexpr int kResetButtonNumber = 61461;
  static constexpr int kSettingButtonId = kSettingButtonNumber - kControlNumberOffset;
  static constexpr int kResetButtonId = kResetButtonNumber - kControlNumberOffset;
  static constexpr int kRepaintPeriodMs = 200;

  CConcentrationView();
  ~CConcentrationView() override;

  bool OnClose(bool deleteWindow) override;
  void OnDraw(wxDC* dc) override;
  // The view has no data list: the flag flips and the layout runs again, nothing else.
  bool ToggleDataList() override;
  // Writes the samples the run holds at the call to a text file named as the file settings say
  // (asking for the name in the suffix mode Customised); false when cancelled or not written (the
  // user was told). Sampling goes on while the file dialog, the write and its failure box are up;
  // an automatic save that falls due meanwhile waits until the export is done and then writes
  // what the export did not. The samples written are saved: the automatic save does not write
  // them again, and its failure line goes.
  bool ExportData() override;

  // What the read-out shows: the latest value, the unit, and the statistics line.
  struct Readout {
    std::wstring value;  // the latest sample in the view's number form; empty before the first
    std::wstring unit;
    std::wstring statistics;  // "Max: ... Min: ... Avg: ..."
    bool operator==(const Readout&) const = default;
  };

  // queries
  const CConcentrationRun& GetRun() const { return m_run; }
  const Readout& GetReadout() const { return m_readout; }
  // The text under the chart: the cursor's time and each visible curve's value there.
  const std::wstring& GetCursorReadoutText() const { return m_strCursorText; }
  // The sampling timer's period in ms; 0 while it does not run.
  int GetSamplingPeriodMs() const { return m_sampleTimer.IsRunning() ? m_sampleTimer.GetInterval() : 0; }
  // Whether the last automatic save failed (its line stands under the chart).
  bool HasAutoSaveFailed() const { return m_autoSave.HasFailed(); }
  // The standing lines under the chart: a failed automatic save, a Beer-Lambert wavelength
  // outside the device's range.
  std::vector<std::wstring> GetNoteLines() const;
  // Where the last drawing put the read-out's texts (empty before the first read-out).
  const wxRect& GetReadoutTextBounds() const { return m_rcReadoutText; }
  // The sample count of the automatic save (tests use a small one).
  void SetAutoSaveLimit(int samples) { m_autoSave.SetLimit(samples); }

  // The samples are measured against the view's own background and net reference: the store's
  // when the view is made; each renewed here alone, the background as the store's new one, the net
  // reference as the store's new reference less the view's own background.
  void RenewReference() override;
  void RenewBackground() override;
  const RatioReference& GetReference() const { return m_reference; }

  // The two timers' work, also for tests: one sampling tick, one repaint tick.
  void SampleTick();
  void RepaintTick();
  // The tick count the samples are timed by; the view keeps the pointer (null: the machine's).
  void SetTickClock(const ITickClock* clock) { m_pClock = clock ? clock : &m_steadyClock; }

 protected:
  // The repaint tick's work (the base calls it for RunUpdate).
  void UpdateView() override { RepaintTick(); }
  void CreateOwnWindows() override;
  void LayOutOwnWindows(int clientWidth, int clientHeight) override;

 private:
  void CreateChart();
  void CreateFonts();
  // The chart title "<compound> Concentration" and the Y-axis title "Concentration (<unit>)".
  void ApplySetUpTitles();
  void StartSampling();
  void OnSampleTimer(wxTimerEvent& event);
  void OnRepaintTimer(wxTimerEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnSetting(wxCommandEvent& event);
  void OnReset(wxCommandEvent& event);
  // A new run: no samples, empty serie, the time axis at [0, 100] s.
  void ResetRun();
  void SetTimeAxis(double lo, double hi);
  // Writes every sample no file holds yet and starts a new run; a failure keeps them all, writes
  // one run-log line and leaves a standing line, and sampling goes on.
  void AutoSave();
  // Lays the view out again when the number of standing lines changed, else redraws them.
  void NoteLinesChanged();
  void SetWaveLine(std::wstring line);
  int NoteLineHeight() const;
  void DrawReadout(wxDC& dc);
  // The loaded concentration lists that are shown get a curve, hidden or deleted ones lose it.
  void SyncLoadedLists();
  void UpdateReadoutTexts();
  void UpdateCursorText();
  wxRect CursorStripRect() const;

  CConcentrationRun m_run;
  RatioReference m_reference;
  Readout m_readout;
  std::wstring m_strCursorText;
  std::wstring m_strCursorTime;  // the cursor strip's first part, drawn in the text colour
  struct CursorValue {
    std::wstring text;
    ChartColor color = 0;
  };
  std::vector<CursorValue> m_cursorValues;  // each visible curve's value at the cursor
  wxButton* m_pSettingButton = nullptr;
  wxButton* m_pResetButton = nullptr;
  wxFont m_largeFont;
  wxFont m_mediumFont;
  wxRect m_rcReadout;
  bool m_bDrawnOnce = false;
  bool m_bWizardOpen = false;       // no sampling while the set-up pages may change the settings
  bool m_bExporting = false;        // an export (its dialog, its write or its failure box) is under way
  bool m_bAutoSaveWaiting = false;  // an automatic save fell due during the export
  CConcentrationAutoSave m_autoSave;
  std::wstring m_strWaveLine;  // the Beer-Lambert wavelength lies outside the device's range
  size_t m_nLaidOutNotes = 0;  // standing lines the layout has room for
  wxRect m_rcReadoutText;
  std::uint64_t m_nListsRevision = 0;
  bool m_bListsSynced = false;
  std::set<std::wstring> m_plottedLists;  // names of the loaded lists that have a curve
  CSteadyTickClock m_steadyClock;
  const ITickClock* m_pClock = &m_steadyClock;
  wxTimer m_sampleTimer;
  wxTimer m_repaintTimer;

  wxDECLARE_DYNAMIC_CLASS(CConcentrationView);
};
