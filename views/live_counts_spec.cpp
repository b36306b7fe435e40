/*
 * Builds the spec the live-count views start from; each view then sets its kind, names, decimals
 * and strip form over it.
 */
#include "views/live_counts_spec.h"

#include "platform/base/string_table.h"
#include "res/string_ids.h"

CBaseView::ViewSpec LiveCountsViewSpec() {
  CBaseView::ViewSpec spec;
  spec.yAxisTitle = LoadResString(IDS_INTENSITY);
  spec.valueName = LoadResString(IDS_INTENSITY);
  spec.cursorVariant = CursorEditVariant::UnitAware;
  spec.stopsAtQuit = true;
  // The black background stays until the frame colours the view.
  spec.frameBackgroundAtCreation = false;
  spec.emptyCurveEmptiesSerie = false;
  spec.reads = ViewInput::CurrentSpectrum | ViewInput::Background | ViewInput::RemoveBackground |
               ViewInput::PeakDisplay | ViewInput::Device;
  return spec;
}
