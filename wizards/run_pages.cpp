#include "wizards/run_pages.h"

#include "wizards/prop_sheet.h"
#include "wizards/wizard_power_page.h"
#include "wizards/wizard_raman_page.h"
#include "wizards/wizard_rel_irra_page1.h"

bool CanMakeRunPage(WizardPageId id) {
  switch (id) {
    case WizardPageId::Power:
    case WizardPageId::Raman:
      return true;
    case WizardPageId::RelIrra1:
      // The create sequence starts with the reference page that measures the lamp.
      return CPropSheet::HasMemberPage(WizardPageId::ReferenceTemp) &&
             CPropSheet::HasMemberPage(WizardPageId::Background);
    default:
      return false;
  }
}

std::unique_ptr<CWizardPage> MakeRunPage(WizardPageId id) {
  if (!CanMakeRunPage(id)) return nullptr;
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
