#pragma once

#include <memory>
#include <optional>
#include <string>

#include <wx/bitmap.h>

#include "core/color_engine.h"
#include "core/color_result.h"
#include "views/base_view.h"
#include "views/model/chromaticity_diagram.h"
#include "views/model/color_options.h"
#include "views/model/color_parameter_list.h"

class CIrradianceCalibration;
class wxPaintEvent;
class wxStaticText;

// The colour view: the colour quantities of the live spectrum in a two-column parameter list and,
// when the colour options ask for it, the CIE 1931 chromaticity diagram with the measured point
// under the list. Every second (while its tab is visible and something it reads changed) it takes
// the dark-corrected spectrum, turns it into absolute irradiance (absolute-irradiance source) or
// relative irradiance (reflectivity and relative-irradiance sources, by a relative calibration
// the view makes once, weighted by the white board for reflectivity) and runs the colour engine.
// The options are those the frame held when the view was made. A failed colour computation is
// shown once as a line in the view and in the run log, never in a box, until a computation
// succeeds again. Made by the document machinery from the seventh document template; it builds
// its own windows. User-interface thread only.
class CColorView final : public CBaseView {
 public:
  // What the colour engine reports for a spectrum it cannot compute.
  static constexpr const wchar_t* kTristimulusErrorText = L"Calculate Tristimulus Values error!";

  CColorView();
  ~CColorView() override;

  const ColorResult& GetResult() const { return m_result; }
  const ColorOptions& GetOptions() const { return m_options; }
  // The list as the last update filled it, and the report file's text made from it.
  const ColorList& GetList() const { return m_list; }
  std::wstring GetReportText() const { return ColorReportText(m_list); }
  // Writes the report of the list as the last update filled it ("name=value" lines of both
  // column pairs, with the data-file header when the file format asks for it); the store's save
  // buffer is emptied first. False when the user cancelled the file dialog or the file could not
  // be written (the user is told).
  bool ExportData() override;
  // The diagram's rectangle in the view's window (empty while no diagram is shown), the locus
  // polygon in it, and where the measured point was marked at the last paint (none when it was
  // not, outside the locus or not a number).
  const ViewRect& GetDiagramRect() const { return m_rcDiagram; }
  const CDiagramRegion& GetLocusRegion() const { return m_locusRegion; }
  std::optional<DiagramPoint> GetMarkedPoint() const { return m_markedPoint; }
  // The error line shown in the view; empty while none stands.
  std::wstring GetErrorText() const;
  bool IsRelCalibrated() const { return m_bRelCalibrated; }

  // Whether the relative calibration was made.
  bool m_bRelCalibrated = false;

 protected:
  void UpdateView() override;
  void AddToStamp(CViewStamp& stamp) const override;
  void CreateOwnWindows() override;
  void LayOutOwnWindows(int clientWidth, int clientHeight) override;

 private:
  // The irradiance of the current spectrum the colour is computed from, into the curve arrays;
  // no points when the source's calibration is missing.
  void ReadIrradiance();
  void CalibrateIfDue();
  void RefreshParameterList();
  void NoteColorError(bool failed);
  bool ShowsDiagram() const { return m_options.Has(ColorOptionFlag::ChromaticityDiagram); }
  void OnPaint(wxPaintEvent& event);
  void DrawDiagram(wxDC& dc);
  // The fill of the locus in the diagram's size, made again when the size changes.
  const wxBitmap& LocusFill();

  std::unique_ptr<CIrradianceCalibration> m_calibration;
  CColorEngine m_engine;
  ColorResult m_result;
  ColorOptions m_options;
  ColorList m_list;
  bool m_bUsesCalibrationFile = false;
  ViewRect m_rcDiagram;
  CDiagramRegion m_locusRegion;
  wxBitmap m_locusFill;
  std::optional<DiagramPoint> m_markedPoint;
  std::optional<ColorError> m_lastError;  // set by the engine during one Compute
  bool m_bErrorStanding = false;
  wxStaticText* m_pErrorText = nullptr;

  wxDECLARE_DYNAMIC_CLASS(CColorView);
};
