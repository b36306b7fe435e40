#pragma once

#include <memory>
#include <optional>
#include <string>

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

#include "core/calibration_factors.h"
#include "core/color_engine.h"
#include "core/color_result.h"
#include "views/base_view.h"
#include "views/model/chromaticity_diagram.h"
#include "views/model/color_options.h"
#include "views/model/color_parameter_list.h"

class CColorCalibration;
class CIrradianceCalibration;
class wxPaintEvent;
class wxStaticText;

// The colour view: the colour quantities of the live spectrum in a two-column parameter list and,
// when the colour options ask for it, the CIE 1931 chromaticity diagram with the measured point
// under the list. Every second (while its tab is visible and something it reads changed) it takes
// the spectrum less its own background (the store's when it is made, renewed only by Save
// Background Light with the view in front), turns it into absolute irradiance (absolute-irradiance
// source) or
// relative irradiance (reflectivity and relative-irradiance sources) with a calibration of its own
// (CColorCalibration), and runs the colour engine. The options, and the calibration
// file a relative-irradiance set-up chose to load, are those the frame held when the view was
// made. While the view cannot measure, the list shows the observer and the illuminant and a line
// in the view names what is missing, or says that the light is too weak to give a colour (judged
// on the counts above the background, ColorSignalLevel); a failed colour computation is shown the
// same way. Each such line is written once to the run log, never shown in a box, and goes when a
// colour comes.
// Made by the document machinery from the seventh document template; it builds its own windows.
// User-interface thread only.
class CColorView final : public CBaseView {
 public:
  // What the colour engine reports for a spectrum it cannot compute.
  static constexpr const wchar_t* kTristimulusErrorText = L"Calculate Tristimulus Values error!";

  CColorView();
  ~CColorView() override;

  const ColorResult& GetResult() const { return m_result; }
  const ColorOptions& GetOptions() const { return m_options; }
  // The report file's text made from the list as the last update filled it.
  std::wstring GetReportText() const { return ColorReportText(m_list); }
  // Writes the report of the list as the last update filled it ("name=value" lines of both
  // column pairs, with the data-file header when the file format asks for it); the store's save
  // buffer is emptied first. Without a colour the user is told there is nothing to export. False
  // when nothing was written.
  bool ExportData() override;
  // The diagram's rectangle in the view's window (empty while no diagram is shown), the locus
  // polygon in it, and where the measured point was marked at the last paint (none when it was
  // not, outside the locus or not a number).
  const ViewRect& GetDiagramRect() const { return m_rcDiagram; }
  const CDiagramRegion& GetLocusRegion() const { return m_locusRegion; }
  std::optional<DiagramPoint> GetMarkedPoint() const { return m_markedPoint; }
  // The line shown in the view (what is missing, or the colour error); empty while none stands.
  std::wstring GetErrorText() const;
  // Whether the view holds its relative calibration (made, or read from the chosen file).
  bool IsRelCalibrated() const { return m_bRelCalibrated; }
  // The calibration the view measures with (null while it has none).
  const CalibrationFactors* GetOwnCalibration() const;
  void RenewBackground() override;

 protected:
  void UpdateView() override;
  void AddToStamp(CViewStamp& stamp) const override;
  void CreateOwnWindows() override;
  void LayOutOwnWindows(int clientWidth, int clientHeight) override;

 private:
  // What the diagram shows of the result, in its pixels: it is repainted only when this changes.
  struct DiagramMarks {
    ViewRect rect;
    bool measured = false;
    bool markable = true;  // within the diagram's reach (otherwise the locus is drawn alone)
    DiagramPoint white;
    std::optional<DiagramPoint> point;  // inside the locus
    std::optional<DiagramPoint> end;    // on the locus, at the dominant wavelength
    bool complementary = false;
    friend bool operator==(const DiagramMarks&, const DiagramMarks&) = default;
  };

  // The irradiance of the current spectrum the colour is computed from, into the curve arrays;
  // no points when the source's calibration is missing.
  void ReadIrradiance();
  void RefreshParameterList();
  // Repaints the diagram (the space under the list) when it is shown and what it marks changed.
  void RefreshDiagram();
  // The part of the view's window the diagram takes (empty without the list).
  wxRect DiagramArea() const;
  // The value columns as wide as their widest text, at least as the layout gives them.
  void FitValueColumns();
  // Shows `text` as the view's line (written to the run log when it was not standing already);
  // an empty text takes the line away.
  void ShowLine(const std::wstring& text);
  // The height of the strip the standing line takes at the bottom of a view `width` wide (its
  // text wrapped to that width); 0 while no line stands.
  int LineStripHeight(int width);
  bool ShowsDiagram() const { return m_options.Has(ColorOptionFlag::ChromaticityDiagram); }
  void OnPaint(wxPaintEvent& event);
  void DrawDiagram(wxDC& dc);
  DiagramMarks MarksOf() const;
  // The fill of the locus in the diagram's size, made again when the size changes.
  const wxBitmap& LocusFill();

  // Makes or reads the relative calibration when it is due; its note is shown after the event.
  void ObtainCalibration();

  std::unique_ptr<CIrradianceCalibration> m_calibration;
  std::unique_ptr<CColorCalibration> m_colorCalibration;
  std::optional<std::wstring> m_calFileChoice;
  bool m_bRelCalibrated = false;
  CColorEngine m_engine;
  ColorResult m_result;
  ColorOptions m_options;
  ColorList m_list;
  // The widths the layout gives the value columns (1 and 3): the least they get.
  int m_nValueColumnMin = 0;
  int m_nRenderingValueColumnMin = 0;
  ViewRect m_rcDiagram;
  CDiagramRegion m_locusRegion;
  wxBitmap m_locusFill;
  std::optional<DiagramPoint> m_markedPoint;
  std::optional<DiagramMarks> m_refreshedMarks;  // the marks of the diagram last asked to repaint
  std::optional<ColorError> m_lastError;  // set by the engine during one Compute
  std::wstring m_strLine;                 // the line standing in the view
  int m_nBackgroundRevision = 0;          // raised whenever the own background is renewed
  wxStaticText* m_pErrorText = nullptr;

  wxDECLARE_DYNAMIC_CLASS(CColorView);
};
