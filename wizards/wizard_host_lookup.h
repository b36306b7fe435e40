#pragma once

class IWizardHost;

// The main frame as the wizards reach it: through the application's main window, every time.
// Null while there is no main window or it is no wizard host. User-interface thread only.
IWizardHost* FindWizardHost();
