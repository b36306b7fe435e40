#include "shell/view_templates.h"

#include <wx/docview.h>

#include "shell/lumvia_doc.h"
#include "shell/placeholder_view.h"
#include "views/lumvia_view.h"

namespace {

// The view class name of each template (the measurement views take their place as they come).
constexpr std::array<const char*, kViewTemplateCount> kViewClassNames = {
    "CLumviaView",         "CReflectivityView", "CTransimissionView", "CAbsorptivityView", "CRelIrradianceView",
    "CAbsIrradianceView",  "CColorView",        "CRamanView",         "CPowerView",        "CConcentrationView"};

}  // namespace

std::array<wxDocTemplate*, kViewTemplateCount> CreateViewTemplates(wxDocManager& manager) {
  std::array<wxDocTemplate*, kViewTemplateCount> templates{};
  for (size_t i = 0; i < templates.size(); ++i) {
    // Invisible: the templates serve the program's own commands, never a file dialog.
    // The views that exist make their own template; the others still make the stand-in.
    wxClassInfo* viewClass = i == static_cast<size_t>(ToInt(ViewTemplate::Spectrum)) ? wxCLASSINFO(CLumviaView)
                                                                                       : wxCLASSINFO(CPlaceholderView);
    templates[i] = new wxDocTemplate(&manager, "Lumvia", "", "", "", "Lumvia.Document", kViewClassNames[i],
                                     wxCLASSINFO(CLumviaDoc), viewClass, wxTEMPLATE_INVISIBLE);
  }
  return templates;
}
