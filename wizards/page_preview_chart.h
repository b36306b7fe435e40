#pragma once

#include <string>
#include <vector>

#include <wx/timer.h>

class CTWChartCtrl;
class IWizardHost;
class wxWindow;

// The live preview of the current spectrum on the background and reference pages: a chart that
// ignores the mouse, with the "Spectrum View" title and serie, refreshed by a 100 ms timer from
// the store (nonlinearity-corrected, background not subtracted). Its value axis runs to the
// connected device's full scale; the axes are set once and stay as they are.
//
// Held by the page; the chart window is a child of the page's window. The page stops the timer
// before its window goes (ForgetWindow). User-interface thread only.
class CPagePreviewChart {
 public:
  static constexpr int kTimerMs = 100;
  static constexpr int kChartId = 1000;

  explicit CPagePreviewChart(IWizardHost& host);
  ~CPagePreviewChart();
  CPagePreviewChart(const CPagePreviewChart&) = delete;
  CPagePreviewChart& operator=(const CPagePreviewChart&) = delete;

  // Builds the chart in `parent` with the current spectrum; null when the window could not be
  // made.
  CTWChartCtrl* Create(wxWindow* parent);
  // The timer (started only while a chart exists).
  void StartTimer();
  void StopTimer();
  bool IsTimerRunning() const { return m_timer.IsRunning(); }
  // Stops the timer and lets go of the chart, whose window is going.
  void ForgetWindow();
  // One timer tick: the current spectrum into the serie, then a redraw.
  void Tick();

  CTWChartCtrl* GetChart() const { return m_chart; }
  int GetTickCount() const { return m_nTicks; }

 private:
  class Timer : public wxTimer {
   public:
    explicit Timer(CPagePreviewChart& owner) : m_owner(owner) {}
    void Notify() override { m_owner.Tick(); }

   private:
    CPagePreviewChart& m_owner;
  };

  // The current spectrum into the page's arrays; false when it has no point.
  bool ReadSpectrum();

  IWizardHost& m_host;
  CTWChartCtrl* m_chart = nullptr;
  std::wstring m_strSerieName;
  std::vector<double> m_adX;
  std::vector<double> m_adY;
  int m_nCount = 0;
  int m_nTicks = 0;
  Timer m_timer{*this};
};
