#pragma once

#include <vector>

// Numbering of the open views of one measurement kind: each open view holds a number, the first
// view of a kind gets 0 and a plain title, later ones a number past every number in the list.

// Appends the next number to the list and returns it: starting from 0, for each number k in the
// list in order, next := max(next, k) + 1. So an empty list gives 0, {0} gives 1, {0, 2} gives 3
// and {5, 0} gives 7.
int NextViewNumber(std::vector<int>& numbers);

// As NextViewNumber, and past every number in `borrowed` too (the numbers that views holding none
// of their own show), so no two open views of a kind show one number. With nothing borrowed it is
// NextViewNumber.
int NextFreeViewNumber(std::vector<int>& numbers, const std::vector<int>& borrowed);

// The number a view made without one of its own shows: past every number in both lists, as
// NextFreeViewNumber, but appended to `borrowed` instead (0 when both are empty).
int BorrowViewNumber(const std::vector<int>& numbers, std::vector<int>& borrowed);

// Removes every element equal to `number`, keeping the order of the others.
void RemoveViewNumber(std::vector<int>& numbers, int number);

// The number a view takes when it is made, and whether it holds it.
struct ViewNumberClaim {
  int number = 0;            // the last number of its kind's list, 0 when the list is empty
  bool holdsNumber = false;  // the frame gave the view this number; the view gives it back when it goes
};

// `numberGiven`: the frame called NextViewNumber for this view just before making it. A view made
// without a number of its own (the absolute-irradiance view of an irradiance calibration) shows
// the number at the end of the list (where the frame puts the one it borrowed for it), but holds
// none: closing it must not erase the number of another view.
ViewNumberClaim ClaimViewNumber(const std::vector<int>& numbers, bool numberGiven);

// Gives a view's number back when the view goes; a claim that holds no number changes nothing.
void ReleaseViewNumber(std::vector<int>& numbers, const ViewNumberClaim& claim);
