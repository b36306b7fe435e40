#include "views/model/view_numbers.h"

#include <algorithm>

int NextViewNumber(std::vector<int>& numbers) {
  int next = 0;
  for (const int k : numbers) next = std::max(next, k) + 1;
  numbers.push_back(next);
  return next;
}

void RemoveViewNumber(std::vector<int>& numbers, int number) { std::erase(numbers, number); }

ViewNumberClaim ClaimViewNumber(const std::vector<int>& numbers, bool numberGiven) {
  if (numbers.empty()) return {};
  return {numbers.back(), numberGiven};
}

void ReleaseViewNumber(std::vector<int>& numbers, const ViewNumberClaim& claim) {
  if (claim.holdsNumber) RemoveViewNumber(numbers, claim.number);
}
