/*
 * Tests EnsureDataViewActive, which is given the wanted view labels and two callbacks, one that
 * reads the active view and one that steps to the next view. It keeps stepping until the active
 * view carries one of the labels and has its flag set, and gives up after kDataViewSearchTries
 * steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/model/data_view_search.h"

namespace {

// Views in tab order; the search steps through them from the active one, wrapping round.
struct Views {
  std::vector<ActiveViewFacts> views;
  size_t active = 0;
  int steps = 0;

  std::optional<ActiveViewFacts> Active() const {
    if (views.empty()) return std::nullopt;
    return views[active];
  }
  void Next() {
    ++steps;
    // The modulo wraps from the last view back to the first. With no views, active stays 0 and
    // Active() returns nullopt.
    if (!views.empty()) active = (active + 1) % views.size();
  }
  bool Search(const std::vector<std::wstring>& labels) {
    return EnsureDataViewActive(labels, [this] { return Active(); }, [this] { Next(); });
  }
};

}  // namespace

TEST(DataViewSearch, StopsAtTheFirstVisibleViewWithACurve) {
  Views v{{{L"Color", false}, {L"Spectrum", false}, {L"Absolute Irradiance", true}, {L"Power", true}}};
  EXPECT_TRUE(v.Search({L"Color", L"Absolute Irradiance"}));
  EXPECT_EQ(v.active, 2u);
  // "Color" matches a label but has no curve, so the search takes two steps, from index 0 to index
  // 2.
  EXPECT_EQ(v.steps, 2);
  // Already there: no step.
  EXPECT_TRUE(v.Search({L"Color", L"Absolute Irradiance"}));
  EXPECT_EQ(v.steps, 2);
}

TEST(DataViewSearch, AHiddenViewWithACurveDoesNotCount) {
  Views v{{{L"Spectrum", false}, {L"Spectrum(2)", true}}};
  EXPECT_FALSE(v.Search({L"Spectrum"}));
  // "Spectrum(2)" does not equal "Spectrum", and "Spectrum" itself has no curve, so every try is
  // used up.
  EXPECT_EQ(v.steps, kDataViewSearchTries);
}

TEST(DataViewSearch, GivesUpAfterElevenTriesWithoutAView) {
  Views none;
  EXPECT_FALSE(none.Search({L"Spectrum"}));
  EXPECT_EQ(none.steps, 11);
}
