#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <wx/docview.h>
#include <wx/timer.h>

#include "chart/chart_color.h"
#include "core/peak_info.h"
#include "core/peak_search.h"
#include "core/spectrum_data_type.h"
#include "core/spectrum_file_result.h"
#include "core/spectrum_slot.h"
#include "views/model/cursor_readout.h"
#include "views/model/loaded_series.h"
#include "views/model/measure_kind.h"
#include "views/model/peak_range.h"
#include "views/model/view_layout.h"
#include "views/model/view_numbers.h"
#include "views/model/view_stamp.h"
#include "views/model/x_axis_conversion.h"
#include "views/model/x_axis_unit.h"

class CCursorSpin;
class CMyLIST;
class CSpectrumStore;
class CTWChartCtrl;
class IViewHost;
class wxIdleEvent;
class wxMouseEvent;
class wxPaintEvent;
class wxRect;
class wxSizeEvent;
class wxSpinEvent;
class wxTextCtrl;
class wxWindow;

// The base of the measurement views. A view is one document view in a tab of the main frame: a
// window holding the chart (CTWChartCtrl), the cursor edit with its spin button under it, the
// unit name and the read-out of the curves' values at the cursor beside them, and the data-list
// panel at the right while it is shown. It keeps the current curve in wavelengths (m_adWave) and
// values (m_adValue) and shows it against the X unit chosen (m_adXDisp). Views that show no curve
// (colour, power, concentration) build their own windows in the view's window instead.
//
// A view class is its ViewSpec and its data step: the ViewSpec holds what differs between views (kind,
// titles, Y range, refresh period, start unit, start colour, windows, what the data step reads),
// and UpdateView lists the steps of one update, most of them the base's own.
//
// The views poll: a refresh timer (50 ms for most views) checks, while the view's tab is the
// visible page of its tab group, whether anything the view shows changed since its last update:
// what its data step reads (ViewSpec::reads and AddToStamp) and what the user changed on it (unit,
// cursor, visible range, data list, colours). Only then it runs the update (the data step from the
// store, the unit conversion, the hand-over to the chart, the read-out and the ranges, one chart
// redraw). A hidden tab keeps its last curve, and a paused program costs one comparison per tick.
// While the user has paused acquisition and its thread sleeps (IViewHost::IsAcquisitionAsleep),
// only the user can change what a view shows, and every user action ends in an idle pass: a tick
// that finds nothing new then stops the timer, and the view checks at idle time instead, until
// acquisition wakes up and the timer runs again. So a paused program does not wake twenty times
// a second, and a change still shows at once.
// A zoom, a colour change and a resize redraw the chart at once by themselves. The update runs
// from the timer only, never from a paint: a paint shows what the last update left.
//
// The view reaches the main frame only through IViewHost (the application's main window), and
// asks the frame for its tab page through IViewFrameFactory. Made by the document machinery,
// which owns it; the main frame calls the operations marked below on the active view.
// User-interface thread only.
class CBaseView : public wxView {
 public:
  // The numbers of the view's controls. wx takes window ids only below 0x7fff, so a control's
  // window id is its number less 0x8000.
  static constexpr int kControlNumberOffset = 0x8000;
  static constexpr int kCursorEditNumber = 61454;
  static constexpr int kCursorSpinNumber = 61455;
  static constexpr int kDataListNumber = 61456;
  static constexpr int kCursorEditId = kCursorEditNumber - kControlNumberOffset;
  static constexpr int kCursorSpinId = kCursorSpinNumber - kControlNumberOffset;
  static constexpr int kDataListId = kDataListNumber - kControlNumberOffset;
  static constexpr int kRefreshTimerId = 1;
  static constexpr int kRefreshPeriodMs = 50;  // the chart views' refresh
  // Where the cursor stands when the view is made.
  static constexpr double kStartCursorPosition = 100.0;
  // The grid colour of a new view.
  static constexpr ChartColor kStartGridColor = ChartRgb(0x19, 0x1E, 0x28);
  // The cursor line's colour.
  static constexpr ChartColor kCursorColor = ChartRgb(0x00, 0x64, 0x64);

  // Which windows the base builds in the view's window.
  enum class ViewWindows {
    Chart,  // the chart, the cursor strip under it and the data list (the chart views)
    Own,    // none: the view builds its own (CreateOwnWindows) and lays them out (LayOutOwnWindows)
  };

  // What a view is; each view's constructor hands its own to the base.
  struct ViewSpec {
    MeasureKind kind = MeasureKind::None;
    SpectrumDataType dataType = SpectrumDataType::Spectrum;
    std::wstring viewName;      // the chart serie of the curve
    int titleId = 0;            // string id of the tab title
    int chartTitleId = 0;       // string id of the chart title
    std::wstring yAxisTitle;    // looked up and joined by the view
    std::wstring valueName;     // the data list's value column
    int decimals = 1;
    ViewStripForm stripForm = kPlainStripForm;
    CursorEditVariant cursorVariant = CursorEditVariant::UnitAware;
    bool stopsAtQuit = false;   // the refresh timer stops when the run state becomes quit
    // The Y range 0 .. yMaxAtCreation when the view is made; none keeps the chart's 0 to 5000.
    std::optional<double> yMaxAtCreation;
    // The refresh timer's period; 0 starts none (a view with timers of its own).
    int refreshPeriodMs = kRefreshPeriodMs;
    XAxisUnit startUnit = XAxisUnit::Nm;  // the list header and the axis title follow it
    // The chart starts with the frame's views' background (IViewHost::ViewBackgroundColor);
    // false: with the view's own m_crBack (black), as the spectrum and Raman views do.
    bool frameBackgroundAtCreation = true;
    ViewWindows windows = ViewWindows::Chart;
    // A curve of no points empties the serie; otherwise the serie keeps its last points.
    bool emptyCurveEmptiesSerie = false;
    // What the data step reads, for the change detection.
    ViewInputs reads;
  };

  ~CBaseView() override;

  // document view
  bool OnCreate(wxDocument* doc, long flags) override;
  bool OnClose(bool deleteWindow) override;
  // Draws the unit name left of the cursor edit and the read-out values right of the spin (the
  // texts the last update made). Called from the view window's paint.
  void OnDraw(wxDC* dc) override;
  // Keeps the view's own title when the document is named.
  void OnChangeFilename() override;

  // operations the main frame calls on the active view
  // Shows the data list when it was hidden and hides it when it was shown, then lays the view
  // out again. Returns the new state.
  virtual bool ToggleDataList();
  // Writes the view's data to a text file named by the file settings; true when the file was
  // written. The base writes the current curve as a spectrum file of the view's data type, X in
  // the unit shown, with the data-file header when the file format asks for one. A curve of no
  // points is not written: the user is told. A view whose export is something else (a report)
  // overrides this one hook and builds on ChooseExportPath and WriteExportText below.
  // (base_view_export.cpp)
  virtual bool ExportData();
  // The user saved a reference (Save Reference Light) while this view was in front: a view that
  // measures against a reference of its own takes the new reference less its own background as
  // its net reference and keeps its white board; others do nothing.
  virtual void RenewReference() {}
  // The user saved a background (Save Background Light) while this view was in front: a view that
  // keeps a background of its own (every measurement view but the spectrum and Raman views, which
  // take the store's) takes the new one as its own; its reference and calibration stay as they
  // were taken. Others do nothing.
  virtual void RenewBackground() {}
  // Shows the X axis in `unit` (an XAxisUnit value; others convert nothing): the next update
  // converts the curve, and the axis title names the unit at once. The data list rewrites its
  // rows and X values at its next refresh.
  void SetXUnit(int unit);
  // The name of a unit ("λ ( nm )", ...) in the interface language; empty for 6 to 9 and for any
  // value outside 0 to 9.
  std::wstring GetXUnitName(int unit) const;
  // The chart colours from the frame's colour rule (background, axis texts and frame, grid); the
  // chart takes them at once when the background differs from the one it shows.
  void SetViewColors(ChartColor background, ChartColor foreground, ChartColor grid);
  // Runs one update now, whether anything changed or not.
  void RunUpdate();
  // What the refresh timer does while the tab is visible: the update when anything the view shows
  // changed since the last one (or none ran yet), otherwise nothing.
  void RefreshIfChanged();

  // queries
  CTWChartCtrl* GetChart() const { return m_chart; }
  wxWindow* GetViewWindow() const { return m_pWindow; }
  wxTextCtrl* GetCursorEdit() const { return m_pCursorEdit; }
  CCursorSpin* GetCursorSpin() const { return m_pCursorSpin; }
  CMyLIST* GetDataList() const { return m_pList; }
  bool IsRefreshTimerRunning() const { return m_timer.IsRunning(); }
  // The timer rests while the paused acquisition sleeps (the view checks at idle time).
  bool IsRefreshResting() const { return m_bRefreshResting; }
  // The refresh timer's period in ms; 0 while it does not run.
  int GetRefreshPeriodMs() const { return m_timer.IsRunning() ? m_timer.GetInterval() : 0; }
  // The read-out values of the last update, in slot order.
  const std::vector<CursorReadoutValue>& GetReadout() const { return m_vecReadout; }
  // How many updates ran (the data step and one chart redraw each).
  int GetUpdateCount() const { return m_nUpdateCount; }
  // How many times the view checked for a change (each visible refresh tick): after a check the
  // view shows what changed before it.
  int GetRefreshCheckCount() const { return m_nRefreshChecks; }

  // The frame and the store, found through the application's main window each time; null while
  // there is no main frame.
  static IViewHost* Host();

  // state the frame, the commands and the next views read (the names of the design)
  CTWChartCtrl* m_chart = nullptr;       // the view's chart, id 1000; a child of the view's window
  wxTextCtrl* m_pCursorEdit = nullptr;   // id 61454
  CCursorSpin* m_pCursorSpin = nullptr; // id 61455
  // The data-list panel, id 61456, made hidden with the columns "#", the unit name and the value
  // name.
  CMyLIST* m_pList = nullptr;
  int m_nViewNumber = 0;                 // the view's number within its kind
  int m_nXUnit = ToInt(XAxisUnit::Nm);   // the unit shown (XAxisUnit)
  int m_nDataType = ToIndex(SpectrumDataType::Spectrum);  // SpectrumDataType of the curve
  MeasureKind m_nKind = MeasureKind::None;
  ChartColor m_crBack = 0;                 // chart background
  ChartColor m_crFore = 0xFFFFFF;          // axis texts, titles, frame and zoom rectangle
  ChartColor m_crGrid = 0;                 // grid
  CSpectrumStore* m_pStore = nullptr;    // the main frame's store, set when the view is made
  std::array<double, MAX_SPECTRUM_POINTS> m_adWave{};   // wavelengths (nm) of the current curve
  std::array<double, MAX_SPECTRUM_POINTS> m_adValue{};  // values of the current curve
  std::array<double, MAX_SPECTRUM_POINTS> m_adXDisp{};  // the wavelengths in the unit shown
  int m_nPoints = 0;                     // points in the three arrays
  std::wstring m_strTitle;               // document and tab title, as "Spectrum" or "Spectrum(2)"
  std::wstring m_strViewName;            // the name of the current curve's chart serie
  bool m_bShowList = false;
  std::vector<SpectrumSlot*> m_vecListRecords;   // loaded records in the data list
  std::vector<std::wstring> m_vecListNames = std::vector<std::wstring>(10);
  PeakSearchParams m_peakParams;
  std::wstring m_strReadoutFormat;       // format of the read-out values
  int m_nListRefreshCount = 0;           // throttle counter of the data-list refresh
  std::array<std::wstring, 3> m_astrListHeaders;  // "#", the unit name, the value name
  int m_nDecimals = 1;                   // decimals of the list values
  std::wstring m_strValueFormat = L"%.1f";
  std::array<std::wstring, kXAxisUnitNameSlots> m_astrXUnitNames;
  std::vector<PeakInfo> m_vecFoundPeaks;
  CLoadedSeries m_loadedSeries;          // the records this view plots

 protected:
  // Takes the view number of its kind (the last of the frame's list, 0 when it is empty), the
  // title, the unit names, the list headers and the formats.
  explicit CBaseView(ViewSpec spec);

  // hooks
  // One update: the view's data step, the conversion and the chart. Runs from the refresh timer
  // when something the view shows changed, and when a test or the frame asks.
  virtual void UpdateView() = 0;
  // What the view shows beyond its ViewSpec::reads (a setting of its own, a store parameter).
  virtual void AddToStamp(CViewStamp&) const {}
  // The first curve when the view is made (the views that read the store at creation).
  virtual void FillInitialCurve() {}
  // The windows of a view that builds its own (ViewWindows::Own), children of GetViewWindow(),
  // and their layout in its client area.
  virtual void CreateOwnWindows() {}
  virtual void LayOutOwnWindows(int /*clientWidth*/, int /*clientHeight*/) {}
  // The steps that follow the curve on an update: the peak search into the chart's peak list
  // (none by default), the curves of loaded records of the view's type, and the data list while
  // it is shown (the records of the view's type).
  virtual void ShowPeaks() {}
  virtual void SyncLoadedSeries() { SyncLoadedSeriesOfType(static_cast<SpectrumDataType>(m_nDataType), false); }
  virtual void RefreshDataList();
  // Whether the view plots and lists a shown loaded record of the type it shows (all by default).
  virtual bool ShowsRecord(const SpectrumSlot&) const { return true; }

  // export (base_view_export.cpp)
  // The path of an export of `type` by the file settings: the automatic name, or in the
  // customised mode the path the user chooses in the save dialog, completed with ".txt" and, when
  // that file exists, confirmed. None when the user cancelled.
  std::optional<std::wstring> ChooseExportPath(SpectrumDataType type);
  // The same for a report export: its save dialog is titled "Export <name> File" and filters
  // "<name> File" beside ".txt".
  std::optional<std::wstring> ChooseReportExportPath(SpectrumDataType type);
  // Writes a report export: the data-file header of `type`, the body and "[END]" when the file
  // format asks for a header, else the body alone. A failure is reported to the user; false then.
  bool WriteExportText(const std::wstring& path, std::wstring_view body, SpectrumDataType type);
  // The same write without a word to the user (the store logs a failure).
  [[nodiscard]] SpectrumFileResult WriteExportFile(const std::wstring& path, std::wstring_view body,
                                                   SpectrumDataType type);
  // "Save file '<path> ' error !" with the system's reason on the next line, when it gave one.
  static std::wstring ExportFailureText(const SpectrumFileResult& result);
  // The run-log line and the "Note" box of an export that could not be written.
  static void ReportExportFailure(const SpectrumFileResult& result);
  // Where the export of a data type's file goes when no dialog asks: the file settings' automatic
  // name in the target folder.
  std::wstring AutomaticSavePath(SpectrumDataType type) const;

  // peaks (base_view_peaks.cpp)
  // Where a peak routine takes its search range and its X values from.
  enum class PeakRoutineVariant {
    Base,      // the device's pixel numbers (the nearest grid points for a test file); wavelengths
    Spectrum,  // the device's pixel numbers; the X values shown, so widths are in the unit shown
    Raman,     // the nearest grid points; wavelengths
  };
  // The peak routine: the control panel's flags, the search over the visible range (the X axis's
  // range taken back to wavelengths from the unit shown, then to indices inside the curve), and
  // the copy into the chart's peak list. Does not redraw.
  void RunPeakRoutine(PeakRoutineVariant variant, const PeakSearchParams& params, std::vector<PeakInfo>& found);
  // The base's routine, for the views that keep no peak list of their own.
  void ShowBasePeaks() { RunPeakRoutine(PeakRoutineVariant::Base, m_peakParams, m_vecFoundPeaks); }
  // The visible X range as indices of the curve, or none when it misses the curve.
  std::optional<PeakIndexRange> VisiblePeakRange(PeakRoutineVariant variant) const;

  // loaded records and the data list (base_view_data_list.cpp)
  // The curves of the shown loaded records of `type`; with `recordSerieIds` each record also
  // takes its serie's id. A record deleted in the record manager loses its curve.
  void SyncLoadedSeriesOfType(SpectrumDataType type, bool recordSerieIds);
  // The shown records of `type` (at most ten) into m_vecListRecords, then RefreshList.
  void CollectListRecords(SpectrumDataType type);
  // The throttled list refresh: the current curve's rows while a device is connected, and the
  // records' columns.
  void RefreshList();
  void RefreshListRows();
  void RefreshListColumns();
  void SetXColumnHeader(const std::wstring& name);

  // the steps the updates are made of
  // Applies the colours when the background differs from the one last applied.
  void ApplyColorsIfChanged();
  // The chart takes `background`, m_crFore and `grid`; m_crBack counts as applied.
  void ApplyColors(ChartColor background, ChartColor grid);
  // The current spectrum into the curve: less the stored background when `removeBackground`
  // (over the points both hold), nonlinearity-corrected as the store applies it. An empty store
  // gives no points.
  void ReadSpectrum(bool removeBackground);
  // ReadSpectrum as the control panel's "Remove Background Light" says.
  void ReadCurrentSpectrum();
  // While a device is connected, the Y axis spans its full scale when that differs from the
  // chart's Y maximum by more than one count (so a zoom survives until it changes).
  void ApplyDeviceFullScale();
  // Fills m_adXDisp from m_adWave for the unit (skipped while grid, unit and incident wavelength
  // are those of the last conversion, and for curves of fewer than 10 points).
  void ConvertX(int unit);
  // Hands the current curve to the serie m_strViewName. A curve of no points empties the serie
  // when the view's ViewSpec asks for it, and leaves it alone otherwise.
  void HandCurveToChart();
  // The cursor edit follows the cursor, and the read-out values are made for the next paint.
  void UpdateCursorReadout();
  // Fits the X axis to the curve's ends (and the fixed bound of one device).
  void SetXRange();
  // The un-zoomed ranges := the chart's m_dXMin..m_dXMax and m_dYMin..m_dYMax, so Recover
  // returns to them.
  void ApplyUnzoomedXRange();
  void ApplyUnzoomedYRange();
  // Shows the legend when the frame's legend setting is on (the chart's own rule otherwise).
  void ApplyLegendSetting();
  // The update of the views that show the live counts (spectrum, Raman): the spectrum as the
  // control panel's "Remove Background Light" says, the chart, the read-out and ranges, the
  // view's peaks and loaded records, the device's full scale, one redraw and the data list.
  void UpdateLiveSpectrum();

 private:
  void CreateControls();
  void CreateChart();
  void LayOut();
  void OnTimer(wxTimerEvent& event);
  void OnWindowIdle(wxIdleEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnWindowSize(wxSizeEvent& event);
  void OnMouseWheel(wxMouseEvent& event);
  void OnCursorEnter(wxCommandEvent& event);
  void OnCursorSpin(wxSpinEvent& event, int delta);
  void MoveCursorTo(double position);
  bool HasChartWindows() const { return m_spec.windows == ViewWindows::Chart; }
  // Whether an update can run: a document, the store and (for the chart views) the chart.
  bool CanUpdate() const;
  // The update itself; the input stamp is taken before it.
  void Update();
  // What the data step reads (taken before an update, so a spectrum arriving during it is seen
  // at the next tick) and what the user changed on the chart (taken after it, as the update
  // itself fits the ranges).
  void TakeInputStamp(CViewStamp& stamp) const;
  void TakeChartStamp(CViewStamp& stamp) const;
  void RefreshReadoutStrip();
  // The strip under the chart: the unit name, the edit, the spin and the read-out.
  wxRect StripRect() const;

  ViewSpec m_spec;
  ViewNumberClaim m_numberClaim;  // the number the view took, and whether it gives it back
  wxWindow* m_pWindow = nullptr;   // the view's window inside its tab page
  ViewRect m_editRect;             // where the edit stands, for the unit name and read-out
  int m_nCtrlHeight = 0;
  ChartColor m_crLastBack = 0;       // the background last applied to the chart
  double m_dLastCursorText = 0.0;  // the cursor position last written into the edit
  bool m_bCursorTextWritten = false;
  CXAxisConversion m_conversion;
  std::vector<CursorReadoutValue> m_vecReadout;
  int m_nUpdateCount = 0;
  int m_nRefreshChecks = 0;
  bool m_bRefreshResting = false;
  bool m_bUpdatedOnce = false;
  // The data list's throttle skipped the last refresh: it still shows older values.
  bool m_bListRefreshPending = false;
  CViewStamp m_lastInputs;  // the stamps of the last update
  CViewStamp m_lastChart;
  CViewStamp m_tickInputs;  // the stamps of this tick
  CViewStamp m_tickChart;
  wxTimer m_timer{this, kRefreshTimerId};

  wxDECLARE_ABSTRACT_CLASS(CBaseView);
  wxDECLARE_EVENT_TABLE();
};
