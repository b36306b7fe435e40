#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The search the chart commands run when the active view's chart has no curve yet: step through
// the views until one is active whose tab was visible when the search began and whose chart has a
// curve. Platform-free; the frame supplies the active view and the step to the next view.

inline constexpr int kDataViewSearchTries = 11;

// What the search needs of the active view.
struct ActiveViewFacts {
  std::wstring title;
  bool hasSerie = false;  // its chart has at least one serie
};

// `visibleLabels`: the labels of the active tab of every tab group, taken before the search.
// `activeView` gives the active view (nothing when there is none); `activateNext` makes the next
// view active. Tries at most kDataViewSearchTries times; true when the search stopped at such a
// view (otherwise the commands act on whatever view is active then).
bool EnsureDataViewActive(const std::vector<std::wstring>& visibleLabels,
                          const std::function<std::optional<ActiveViewFacts>()>& activeView,
                          const std::function<void()>& activateNext);
