/*
 * Lists the pages following the colour page for each source; only reflectivity brings the
 * white-board page.
 */
#include "wizards/model/color_source_pages.h"

std::vector<WizardPageId> ColorSourcePages(ColorSource source) {
  using P = WizardPageId;
  switch (source) {
    case ColorSource::Reflectivity:
      return {P::WhiteBoard, P::ReferenceTemp, P::Background, P::ColorOptions};
    case ColorSource::RelIrradiance:
      return {P::ReferenceTemp, P::Background, P::ColorOptions};
    case ColorSource::AbsIrradiance:
      return {P::Background, P::CalFile, P::ColorOptions};
  }
  // Any other source value gets just the options page.
  return {P::ColorOptions};
}
