/*
 * Tests WizardPageList, which keeps the ordered pages of a wizard sequence. It gives each page its
 * buttons from its done flag and its place, removes the pages after an index, and owns the pages
 * it adopts. CountedPage keeps a shared counter of live objects, so a test can see exactly which
 * pages the list destroys and that none is destroyed twice.
 */
#include "wizards/model/wizard_page_list.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A page that counts how many of its kind are alive, so a test sees every object destroyed once.
struct CountedPage {
  // The counter the pointer names must outlive the page, since the destructor decrements it.
  explicit CountedPage(int* alive) : m_pAlive(alive) { ++*m_pAlive; }
  ~CountedPage() { --*m_pAlive; }
  int* m_pAlive;
};

using PageList = WizardPageList<CountedPage>;

// The buttons of every page of a sequence whose pages' done flags are given.
std::vector<WizardButtons> ButtonsAlong(const PageList& list, const std::vector<bool>& done) {
  std::vector<WizardButtons> result;
  // done needs one entry per page in the list, taken in list order.
  for (int i = 0; i < list.Count(); ++i) result.push_back(list.ButtonsFor(done[static_cast<size_t>(i)], *list.At(i)));
  return result;
}

TEST(WizardPageList, ButtonsFollowEachPagesDoneFlagAndItsPlace) {
  int alive = 0;
  CountedPage a(&alive), b(&alive), c(&alive);
  constexpr WizardButtons kBack{true, false, false};
  constexpr WizardButtons kNext{true, true, false};
  constexpr WizardButtons kFinish{true, false, true};
  struct Case {
    const char* name;
    std::vector<CountedPage*> pages;
    std::vector<bool> done;
    std::vector<WizardButtons> buttons;
  } const cases[] = {
      {"one page, not done", {&a}, {false}, {kBack}},
      {"one page, done", {&a}, {true}, {kFinish}},
      {"three pages, none done", {&a, &b, &c}, {false, false, false}, {kBack, kBack, kBack}},
      {"three pages, all done", {&a, &b, &c}, {true, true, true}, {kNext, kNext, kFinish}},
      {"three pages, the middle one open", {&a, &b, &c}, {true, false, true}, {kNext, kBack, kFinish}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageList list;
    // Add takes each page by reference and does not own it.
    for (CountedPage* page : c.pages) list.Add(*page);
    EXPECT_EQ(ButtonsAlong(list, c.done), c.buttons);
  }
  PageList list;
  EXPECT_EQ(list.ButtonsFor(true, a), kBack) << "a page outside the sequence gets Back only";
}

// RemoveAfter(i) keeps min(i + 1, count) pages, and any index below 0 removes them all. For 3
// pages and index 0, 1 page is left and the removed pages are c then b.
TEST(WizardPageList, RemovePagesAfterKeepsTheFirstIndexPlusOnePages) {
  int alive = 0;
  CountedPage a(&alive), b(&alive), c(&alive);
  struct Case {
    const char* name;
    int pages;
    int index;
    int left;
  } const cases[] = {
      {"behind page 0 of a one-page wizard", 1, 0, 1},
      {"behind page 0 of three", 3, 0, 1},
      {"behind the last page", 3, 2, 3},
      {"index past the end", 3, 7, 3},
      {"index -1 removes all", 3, -1, 0},
      {"below -1 removes all", 2, -5, 0},
  };
  CountedPage* pages[] = {&a, &b, &c};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageList list;
    for (int i = 0; i < c.pages; ++i) list.Add(*pages[i]);
    const std::vector<CountedPage*> removed = list.RemoveAfter(c.index);
    EXPECT_EQ(list.Count(), c.left);
    ASSERT_EQ(static_cast<int>(removed.size()), c.pages - c.left);
    if (!removed.empty()) {
      // The removed pages come back last first.
      EXPECT_EQ(removed.front(), pages[c.pages - 1]) << "the last page goes first";
    }
    for (int i = 0; i < c.left; ++i) EXPECT_EQ(list.IndexOf(*pages[i]), i);
  }
  // The list only ever held Added pages, so none of the three was destroyed.
  EXPECT_EQ(alive, 3) << "the list never destroys pages it does not own";
}

// Adopt takes ownership from a unique_ptr and returns the page. Pages removed by RemoveAfter stay
// owned until the list is destroyed, and adding a page already in the sequence does not append it
// again.
TEST(WizardPageList, OwnsAdoptedPagesUntilItGoesAndNeverTwice) {
  int alive = 0;
  CountedPage member(&alive);
  {
    PageList list;
    list.Add(member);
    // A page changing its method three times: each time it removes the pages behind it and
    // appends new ones of its own.
    for (int round = 0; round < 3; ++round) {
      (void)list.RemoveAfter(0);
      CountedPage& added = list.Adopt(std::make_unique<CountedPage>(&alive));
      list.Adopt(std::make_unique<CountedPage>(&alive));
      EXPECT_EQ(list.IndexOf(added), 1);
      list.Add(member);  // already in the sequence: not added again
      EXPECT_EQ(list.Count(), 3);
    }
    // Three rounds of two adopted pages give 6, plus the member page, for 7 alive.
    EXPECT_EQ(alive, 1 + 6) << "removed pages stay alive while the sheet runs";
    EXPECT_EQ(list.OwnedPages().size(), 6u);
    (void)list.RemoveAfter(-1);
    EXPECT_EQ(alive, 7);
  }
  // The list's destruction frees the 6 adopted pages; the member page it only Added survives.
  EXPECT_EQ(alive, 1) << "every adopted page is destroyed with the list; the member page is not";
}

}  // namespace
