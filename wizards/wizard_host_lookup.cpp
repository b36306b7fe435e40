/*
 * Looks up the application's top window on each call and casts it to the wizard host.
 */
#include "wizards/wizard_host_lookup.h"

#include <wx/app.h>
#include <wx/window.h>

#include "wizards/model/wizard_host.h"

IWizardHost* FindWizardHost() { return wxTheApp ? dynamic_cast<IWizardHost*>(wxTheApp->GetTopWindow()) : nullptr; }
