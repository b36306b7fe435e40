#pragma once

#include <memory>

#include "wizards/model/wizard_page_id.h"

class CWizardPage;

// The pages a wizard makes for its run instead of taking them from the sheet's members: the
// power, Raman and first relative-irradiance pages. The sheet adopts what MakeRunPage returns.
// Null for a page that is not made this way.
std::unique_ptr<CWizardPage> MakeRunPage(WizardPageId id);
