#pragma once

#include <vector>

#include "views/model/color_source.h"
#include "wizards/model/wizard_page_id.h"

// The pages that follow the colour page once a source is chosen, in order; the options page is
// always the last. Platform-free.
std::vector<WizardPageId> ColorSourcePages(ColorSource source);
