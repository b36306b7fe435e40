#pragma once

#include <array>

#include "views/model/view_template.h"

class wxDocManager;
class wxDocTemplate;

// Registers the ten document templates with the document manager, one per view class in
// template order, all sharing the one document class and child frame. The manager owns them.
std::array<wxDocTemplate*, kViewTemplateCount> CreateViewTemplates(wxDocManager& manager);
