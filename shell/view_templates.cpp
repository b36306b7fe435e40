#include "shell/view_templates.h"

#include <wx/docview.h>

#include "shell/lumvia_doc.h"
#include "shell/placeholder_view.h"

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
    templates[i] = new wxDocTemplate(&manager, "Lumvia", "", "", "", "Lumvia.Document", kViewClassNames[i],
                                     wxCLASSINFO(CLumviaDoc), wxCLASSINFO(CPlaceholderView), wxTEMPLATE_INVISIBLE);
  }
  return templates;
}
