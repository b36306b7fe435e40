#include <gtest/gtest.h>

#include <vector>

#include "views/model/view_numbers.h"

TEST(ViewNumbers, NextNumberPassesEveryNumberInTheList) {
  struct Case {
    std::vector<int> list;
    int next;
  };
  const Case cases[] = {{{}, 0}, {{0}, 1}, {{0, 2}, 3}, {{5, 0}, 7}, {{0, 1, 2}, 3}};
  for (Case c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.list));
    const size_t before = c.list.size();
    EXPECT_EQ(NextViewNumber(c.list), c.next);
    ASSERT_EQ(c.list.size(), before + 1);
    EXPECT_EQ(c.list.back(), c.next);
  }
}

TEST(ViewNumbers, ClosingAViewFreesItsNumberButNewViewsCountOn) {
  std::vector<int> spectrum;
  EXPECT_EQ(NextViewNumber(spectrum), 0);
  EXPECT_EQ(NextViewNumber(spectrum), 1);
  EXPECT_EQ(NextViewNumber(spectrum), 2);
  RemoveViewNumber(spectrum, 1);
  EXPECT_EQ(spectrum, (std::vector<int>{0, 2}));
  EXPECT_EQ(NextViewNumber(spectrum), 3);
  std::vector<int> twice = {4, 1, 4};
  RemoveViewNumber(twice, 4);
  EXPECT_EQ(twice, std::vector<int>{1});
  RemoveViewNumber(twice, 9);
  EXPECT_EQ(twice, std::vector<int>{1});
}

TEST(ViewNumbers, AViewMadeWithoutANumberSharesTheLastTitleButNeverGivesANumberBack) {
  std::vector<int> absIrradiance;
  // The irradiance calibration's view while no absolute-irradiance view is open: number 0.
  const ViewNumberClaim alone = ClaimViewNumber(absIrradiance, false);
  EXPECT_EQ(alone.number, 0);
  EXPECT_FALSE(alone.holdsNumber);

  NextViewNumber(absIrradiance);
  NextViewNumber(absIrradiance);
  const ViewNumberClaim numbered = ClaimViewNumber(absIrradiance, true);
  EXPECT_EQ(numbered.number, 1);
  EXPECT_TRUE(numbered.holdsNumber);

  // Beside the view numbered 1 it takes that view's number (and title); closing it leaves the
  // number with its owner, so the chooser still sees the open view.
  const ViewNumberClaim calibration = ClaimViewNumber(absIrradiance, false);
  EXPECT_EQ(calibration.number, 1);
  EXPECT_FALSE(calibration.holdsNumber);
  ReleaseViewNumber(absIrradiance, calibration);
  EXPECT_EQ(absIrradiance, (std::vector<int>{0, 1}));
  ReleaseViewNumber(absIrradiance, numbered);
  EXPECT_EQ(absIrradiance, std::vector<int>{0});
}

TEST(ViewNumbers, BorrowedNumbersAreNeverGivenTwice) {
  struct Case {
    const char* name;
    std::vector<int> numbers;
    std::vector<int> borrowed;
    int borrow;  // what a view without a number of its own shows
    int next;    // what the next numbered view gets
  } const cases[] = {
      {"nothing open", {}, {}, 0, 0},
      {"a calibration's view alone", {}, {0}, 1, 1},
      {"two views open", {0, 1}, {}, 2, 2},
      {"a borrowed number below the list's next", {3}, {1}, 4, 4},
      {"past a borrowed number above the list's next", {5, 0}, {7}, 8, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> borrowed = c.borrowed;
    EXPECT_EQ(BorrowViewNumber(c.numbers, borrowed), c.borrow);
    EXPECT_EQ(borrowed.back(), c.borrow);
    std::vector<int> numbers = c.numbers;
    EXPECT_EQ(NextFreeViewNumber(numbers, c.borrowed), c.next);
    EXPECT_EQ(numbers.back(), c.next);
  }
  // With nothing borrowed the numbers follow NextViewNumber.
  std::vector<int> a = {5, 0}, b = {5, 0};
  EXPECT_EQ(NextFreeViewNumber(a, {}), NextViewNumber(b));
}
