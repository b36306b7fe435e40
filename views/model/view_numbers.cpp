#include "views/model/view_numbers.h"

#include <algorithm>

int NextViewNumber(std::vector<int>& numbers) {
  int next = 0;
  for (const int k : numbers) next = std::max(next, k) + 1;
  numbers.push_back(next);
  return next;
}

void RemoveViewNumber(std::vector<int>& numbers, int number) { std::erase(numbers, number); }
