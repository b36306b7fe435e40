#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "views/model/view_template.h"

class wxClassInfo;
class wxDocManager;
class wxDocTemplate;

// Registers the ten document templates with the document manager, one per view class in
// template order, all sharing the one document class and child frame. The manager owns them.
std::array<wxDocTemplate*, kViewTemplateCount> CreateViewTemplates(wxDocManager& manager);

// One template of `viewTemplate`'s name that makes views of `viewClass` (a class on CBaseView).
// The manager owns it.
wxDocTemplate* CreateViewTemplate(wxDocManager& manager, ViewTemplate viewTemplate, wxClassInfo* viewClass);

// The template a template's view name ("CReflectivityView", ...) stands for.
std::optional<ViewTemplate> ViewTemplateNamed(std::string_view viewName);
