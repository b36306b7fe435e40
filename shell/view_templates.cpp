#include "shell/view_templates.h"

#include <wx/docview.h>

#include "shell/lumvia_doc.h"
#include "shell/placeholder_view.h"
#include "views/abs_irradiance_view.h"
#include "views/absorptivity_view.h"
#include "views/color_view.h"
#include "views/concentration_view.h"
#include "views/lumvia_view.h"
#include "views/power_view.h"
#include "views/raman_view.h"
#include "views/reflectivity_view.h"
#include "views/rel_irradiance_view.h"
#include "views/transimission_view.h"

namespace {

// The view class name of each template.
constexpr std::array<const char*, kViewTemplateCount> kViewClassNames = {
    "CLumviaView",         "CReflectivityView", "CTransimissionView", "CAbsorptivityView", "CRelIrradianceView",
    "CAbsIrradianceView",  "CColorView",        "CRamanView",         "CPowerView",        "CConcentrationView"};

// The views that exist, one row each; a template without a row makes the stand-in.
struct ViewClassRow {
  ViewTemplate viewTemplate;
  wxClassInfo* viewClass;
};
const ViewClassRow kViewClasses[] = {
    {ViewTemplate::Spectrum, wxCLASSINFO(CLumviaView)},
    {ViewTemplate::Concentration, wxCLASSINFO(CConcentrationView)},
    {ViewTemplate::RelIrradiance, wxCLASSINFO(CRelIrradianceView)},
    {ViewTemplate::AbsIrradiance, wxCLASSINFO(CAbsIrradianceView)},
    {ViewTemplate::Raman, wxCLASSINFO(CRamanView)},
    {ViewTemplate::Power, wxCLASSINFO(CPowerView)},
    {ViewTemplate::Reflectivity, wxCLASSINFO(CReflectivityView)},
    {ViewTemplate::Transmission, wxCLASSINFO(CTransimissionView)},
    {ViewTemplate::Absorptivity, wxCLASSINFO(CAbsorptivityView)},
    {ViewTemplate::Color, wxCLASSINFO(CColorView)},
};

wxClassInfo* ViewClassOf(ViewTemplate viewTemplate) {
  for (const ViewClassRow& row : kViewClasses)
    if (row.viewTemplate == viewTemplate) return row.viewClass;
  return wxCLASSINFO(CPlaceholderView);
}

}  // namespace

wxDocTemplate* CreateViewTemplate(wxDocManager& manager, ViewTemplate viewTemplate, wxClassInfo* viewClass) {
  // Invisible: the templates serve the program's own commands, never a file dialog.
  return new wxDocTemplate(&manager, "Lumvia", "", "", "", "Lumvia.Document",
                           kViewClassNames[static_cast<size_t>(ToInt(viewTemplate))], wxCLASSINFO(CLumviaDoc),
                           viewClass, wxTEMPLATE_INVISIBLE);
}

std::array<wxDocTemplate*, kViewTemplateCount> CreateViewTemplates(wxDocManager& manager) {
  std::array<wxDocTemplate*, kViewTemplateCount> templates{};
  for (int i = 0; i < kViewTemplateCount; ++i) {
    const auto viewTemplate = static_cast<ViewTemplate>(i);
    templates[static_cast<size_t>(i)] = CreateViewTemplate(manager, viewTemplate, ViewClassOf(viewTemplate));
  }
  return templates;
}

std::optional<ViewTemplate> ViewTemplateNamed(std::string_view viewName) {
  for (size_t i = 0; i < kViewClassNames.size(); ++i)
    if (viewName == kViewClassNames[i]) return static_cast<ViewTemplate>(i);
  return std::nullopt;
}
