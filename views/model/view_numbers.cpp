/*
 * Keeps the numbers of one kind's open views: a new view gets a number past the list and past the
 * borrowed ones, and its claim records whether closing it gives the number back.
 */
#include "views/model/view_numbers.h"

#include <algorithm>

int NextViewNumber(std::vector<int>& numbers) {
  int next = 0;
  for (const int k : numbers) next = std::max(next, k) + 1;
  numbers.push_back(next);
  return next;
}

namespace {

// The list's next number (NextViewNumber's rule), moved past every borrowed number it reaches.
int NextPastBoth(const std::vector<int>& numbers, const std::vector<int>& borrowed) {
  int next = 0;
  for (const int k : numbers) next = std::max(next, k) + 1;
  // Borrowed numbers can only raise the result: numbers {0} with borrowed {3} give max(1, 4) = 4.
  for (const int b : borrowed) next = std::max(next, b + 1);
  return next;
}

}  // namespace

int NextFreeViewNumber(std::vector<int>& numbers, const std::vector<int>& borrowed) {
  const int next = NextPastBoth(numbers, borrowed);
  numbers.push_back(next);
  return next;
}

int BorrowViewNumber(const std::vector<int>& numbers, std::vector<int>& borrowed) {
  const int next = NextPastBoth(numbers, borrowed);
  borrowed.push_back(next);
  return next;
}

void RemoveViewNumber(std::vector<int>& numbers, int number) { std::erase(numbers, number); }

ViewNumberClaim ClaimViewNumber(const std::vector<int>& numbers, bool numberGiven) {
  if (numbers.empty()) return {};
  return {numbers.back(), numberGiven};
}

void ReleaseViewNumber(std::vector<int>& numbers, const ViewNumberClaim& claim) {
  // A borrowed number is never erased here; only the kind's own list changes.
  if (claim.holdsNumber) RemoveViewNumber(numbers, claim.number);
}
