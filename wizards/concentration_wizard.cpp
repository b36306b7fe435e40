/*
 * Builds the concentration wizard. The page set links the model page to the pages behind it, and a
 * sheet is given the model choice or the pages of the model in force before it runs modally.
 */
#include "wizards/concentration_wizard.h"

#include "core/spectrum_store.h"
#include "platform/base/string_table.h"
#include "res/string_ids.h"
#include "wizards/model/wizard_host.h"
#include "wizards/prop_sheet.h"

CConcentrationPages::CConcentrationPages() {
  m_pageMethod.SetModelPages(m_pageBeerLambert, m_pageRange, m_pageCurve, m_pageFile);
}

void AddConcentrationPages(CPropSheet& sheet, CConcentrationPages& pages, ConcSetupStart start) {
  // A new measurement starts at the model choice, which leads on to the model pages. Otherwise the
  // store's m_bDirect flag picks the Beer-Lambert page alone, or the band page and then the curve
  // page.
  if (start == ConcSetupStart::ModelChoice) {
    sheet.AddPage(pages.m_pageMethod);
  } else if (sheet.Host().Store().m_conc.m_bDirect) {
    sheet.AddPage(pages.m_pageBeerLambert);
  } else {
    sheet.AddPage(pages.m_pageRange);
    sheet.AddPage(pages.m_pageCurve);
  }
}

int RunConcentrationSetup(IWizardHost& host, wxWindow* parent) {
  CConcentrationPages pages;
  CPropSheet sheet(host, LoadResString(IDS_CONCENTRATION), parent);
  AddConcentrationPages(sheet, pages, ConcSetupStart::CurrentModel);
  return sheet.RunWizard();
}
