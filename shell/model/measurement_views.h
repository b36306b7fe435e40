#pragma once

#include <string_view>
#include <vector>

#include "views/model/measure_kind.h"
#include "views/model/view_template.h"

// What the New Measurement command opens once the chooser and the wizard have finished: the views
// of the pending measurement kind in their order, whether the last one goes into a tab group of
// its own at the right of the others, or the note for a kind without a view. Platform-free; the
// main frame opens the views through their templates.

// One view to open: its template, the kind whose number list numbers it, and whether it gets a
// number of its own (NextViewNumber) before it is made.
struct ViewOpening {
  ViewTemplate viewTemplate = ViewTemplate::Spectrum;
  MeasureKind kind = MeasureKind::Spectrum;
  bool numbered = true;

  friend bool operator==(const ViewOpening&, const ViewOpening&) = default;
};

struct MeasurementViews {
  std::vector<ViewOpening> views;  // in opening order
  bool ownTabGroup = false;        // the last view goes into a tab group of its own at the right
  bool isUnknown = false;          // no view for the kind: the frame logs and shows kUnknownApplicationText
};

// The note for a pending kind that opens no view (spectral match, or none).
inline constexpr std::wstring_view kUnknownApplicationText = L"Unknow Application";

// The width of the tab group a colour or power view gets at the right, in pixels.
inline constexpr int kSideTabGroupWidthPx = 293;

// The views of `pendingKind` (a MeasureKind value). `colorSource` (a ColorSource value) chooses the
// source views of a colour measurement; they are opened every time, also when views of those kinds
// are open already. `isAbsIrradianceOpen`: an absolute-irradiance view is open (numbered, or the
// one of an irradiance calibration), so a power measurement opens only the power view.
MeasurementViews MeasurementViewsFor(int pendingKind, int colorSource, bool isAbsIrradianceOpen);
