#pragma once

#include "wizards/concentration_curve_page.h"
#include "wizards/concentration_method_page.h"
#include "wizards/concentration_parameter_pages.h"

class CPropSheet;
class IWizardHost;
class wxWindow;

// The concentration wizard's pages. The set must outlive every sheet it is added to (declare it
// before the sheet); the model page puts the other pages behind itself.
struct CConcentrationPages {
  CConcentrationPages();

  CWizardConPage1 m_pageMethod;
  CWizardConPage2 m_pageBeerLambert;
  CWizardConPage3 m_pageRange;
  CWizardConPage4 m_pageCurve;
  CWizardConPage5 m_pageFile;
};

// Where a concentration wizard starts: the model choice (a new concentration measurement), or
// the parameters of the model in force (the concentration view's Setting): the Beer-Lambert page
// alone while the store's settings use the Beer-Lambert law, else the band page and the standard
// curve.
enum class ConcSetupStart { ModelChoice, CurrentModel };

// Adds the pages of `start` to the sheet.
void AddConcentrationPages(CPropSheet& sheet, CConcentrationPages& pages, ConcSetupStart start);

// Runs the set-up of the model in force in a sheet captioned "Concentration" over `parent`:
// the concentration view's Setting. The values reach config.ini and the store as the pages are
// left; wxID_OK when it was finished, wxID_CANCEL otherwise.
int RunConcentrationSetup(IWizardHost& host, wxWindow* parent = nullptr);
