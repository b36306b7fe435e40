/*
 * Decides which views to open, in order, for the measurement kind a finished wizard left pending,
 * and whether they get a tab group of their own. Kind and colour source arrive as ints and are
 * cast to their enums. The three openings that several cases share are constants.
 */
#include "shell/model/measurement_views.h"

#include "views/model/color_source.h"

namespace {

constexpr ViewOpening kAbsIrradiance{ViewTemplate::AbsIrradiance, MeasureKind::AbsIrradiance};
constexpr ViewOpening kRelIrradiance{ViewTemplate::RelIrradiance, MeasureKind::RelIrradiance};
constexpr ViewOpening kReflectivity{ViewTemplate::Reflectivity, MeasureKind::Reflectivity};

}  // namespace

MeasurementViews MeasurementViewsFor(int pendingKind, int colorSource, bool isAbsIrradianceOpen) {
  MeasurementViews result;
  // An int matching no listed enumerator reaches default and is reported as unknown with no views.
  switch (static_cast<MeasureKind>(pendingKind)) {
    case MeasureKind::Spectrum:
      result.views = {{ViewTemplate::Spectrum, MeasureKind::Spectrum}};
      break;
    case MeasureKind::Transmissivity:
      result.views = {{ViewTemplate::Transmission, MeasureKind::Transmissivity}};
      break;
    case MeasureKind::Reflectivity:
      result.views = {kReflectivity};
      break;
    case MeasureKind::Absorbance:
      result.views = {{ViewTemplate::Absorptivity, MeasureKind::Absorbance}};
      break;
    case MeasureKind::IrradianceCalibration:
      // No number of its own: the view shows the last absolute-irradiance view's number.
      result.views = {{ViewTemplate::AbsIrradiance, MeasureKind::AbsIrradiance, false}};
      break;
    case MeasureKind::AbsIrradiance:
      result.views = {kAbsIrradiance};
      break;
    case MeasureKind::RelIrradiance:
      result.views = {kRelIrradiance};
      break;
    case MeasureKind::Color:
      // A colour source value outside the three cases adds nothing here, leaving only the colour
      // view.
      switch (static_cast<ColorSource>(colorSource)) {
        case ColorSource::AbsIrradiance:
          result.views = {kAbsIrradiance};
          break;
        case ColorSource::RelIrradiance:
          result.views = {kRelIrradiance};
          break;
        case ColorSource::Reflectivity:
          // The reflectivity source opens both relative-irradiance and reflectivity views, so this
          // run opens three views counting the colour view.
          result.views = {kRelIrradiance, kReflectivity};
          break;
      }
      result.views.push_back({ViewTemplate::Color, MeasureKind::Color});
      // Colour and power results are the only ones given their own tab group.
      result.ownTabGroup = true;
      break;
    case MeasureKind::Raman:
      result.views = {{ViewTemplate::Raman, MeasureKind::Raman}};
      break;
    case MeasureKind::Power:
      // The power view opens beside an absolute-irradiance view, which shows the irradiance it
      // integrates.
      if (!isAbsIrradianceOpen) result.views = {kAbsIrradiance};
      // When an absolute-irradiance view is already open, only this power view is added: one view
      // instead of two.
      result.views.push_back({ViewTemplate::Power, MeasureKind::Power});
      result.ownTabGroup = true;
      break;
    case MeasureKind::Concentration:
      result.views = {{ViewTemplate::Concentration, MeasureKind::Concentration}};
      break;
    case MeasureKind::None:
    case MeasureKind::SpectralMatch:
    default:
      result.isUnknown = true;
      break;
  }
  return result;
}
