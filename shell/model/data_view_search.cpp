/*
 * Steps through views until the active one has a curve and a title among the labels seen before
 * the search began.
 */
#include "shell/model/data_view_search.h"

#include <algorithm>

bool EnsureDataViewActive(const std::vector<std::wstring>& visibleLabels,
                          const std::function<std::optional<ActiveViewFacts>()>& activeView,
                          const std::function<void()>& activateNext) {
  for (int i = 0; i < kDataViewSearchTries; ++i) {
    const std::optional<ActiveViewFacts> view = activeView();
    // The view is checked before each step, so a view that already fits is kept.
    if (view && view->hasSerie && std::ranges::find(visibleLabels, view->title) != visibleLabels.end()) return true;
    activateNext();
  }
  return false;
}
