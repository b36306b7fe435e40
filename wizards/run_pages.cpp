/*
 * Maps the power, Raman and first relative-irradiance ids to newly made pages with make_unique;
 * every other id gives null, which AddMemberPage reports as false.
 */
#include "wizards/run_pages.h"

#include "wizards/wizard_power_page.h"
#include "wizards/wizard_raman_page.h"
#include "wizards/wizard_rel_irra_page1.h"

std::unique_ptr<CWizardPage> MakeRunPage(WizardPageId id) {
  switch (id) {
    case WizardPageId::Power:
      return std::make_unique<CWizardPowerPage>();
    case WizardPageId::Raman:
      return std::make_unique<CWizardRamanPage>();
    case WizardPageId::RelIrra1:
      return std::make_unique<CWizardRelIrraPage1>();
    default:
      return nullptr;
  }
}
