/*
 * Pairs each ViewTemplate with a view class name and a view class, and creates the document
 * manager's templates from these pairs. The name table is indexed by the enum's integer value and
 * the class table by a switch, so a value, its name and its class must stay in the same positions
 * in both. ViewTemplateNamed looks up the name table in the other direction.
 */
#include "shell/view_templates.h"

#include <wx/docview.h>

#include "shell/lumvia_doc.h"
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

// The view class each template makes.
wxClassInfo* ViewClassOf(ViewTemplate viewTemplate) {
  // A value outside the listed cases falls through to the spectrum view class after the switch.
  switch (viewTemplate) {
    case ViewTemplate::Spectrum: return wxCLASSINFO(CLumviaView);
    case ViewTemplate::Reflectivity: return wxCLASSINFO(CReflectivityView);
    case ViewTemplate::Transmission: return wxCLASSINFO(CTransimissionView);
    case ViewTemplate::Absorptivity: return wxCLASSINFO(CAbsorptivityView);
    case ViewTemplate::RelIrradiance: return wxCLASSINFO(CRelIrradianceView);
    case ViewTemplate::AbsIrradiance: return wxCLASSINFO(CAbsIrradianceView);
    case ViewTemplate::Color: return wxCLASSINFO(CColorView);
    case ViewTemplate::Raman: return wxCLASSINFO(CRamanView);
    case ViewTemplate::Power: return wxCLASSINFO(CPowerView);
    case ViewTemplate::Concentration: return wxCLASSINFO(CConcentrationView);
  }
  return wxCLASSINFO(CLumviaView);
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
  // Converting each index back to the enum relies on the enum's values running from 0 to
  // kViewTemplateCount - 1, as the name table's indexing does too.
  for (int i = 0; i < kViewTemplateCount; ++i) {
    const auto viewTemplate = static_cast<ViewTemplate>(i);
    templates[static_cast<size_t>(i)] = CreateViewTemplate(manager, viewTemplate, ViewClassOf(viewTemplate));
  }
  return templates;
}

std::optional<ViewTemplate> ViewTemplateNamed(std::string_view viewName) {
  // A linear search of the name table. For example, "CColorView" gives the value with index 6, and
  // an unknown name gives nullopt.
  for (size_t i = 0; i < kViewClassNames.size(); ++i)
    if (viewName == kViewClassNames[i]) return static_cast<ViewTemplate>(i);
  return std::nullopt;
}
