#pragma once

#include <vector>

// Numbering of the open views of one measurement kind: each open view holds a number, the first
// view of a kind gets 0 and a plain title, later ones a number past every number in the list.

// Appends the next number to the list and returns it: starting from 0, for each number k in the
// list in order, next := max(next, k) + 1. So an empty list gives 0, {0} gives 1, {0, 2} gives 3
// and {5, 0} gives 7.
int NextViewNumber(std::vector<int>& numbers);

// Removes every element equal to `number`, keeping the order of the others.
void RemoveViewNumber(std::vector<int>& numbers, int number);
