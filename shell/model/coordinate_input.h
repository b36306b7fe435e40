#pragma once

#include <array>
#include <string>

// The Coordinate Setting dialog's values and the check of its four edits (X minimum, X maximum,
// Y minimum, Y maximum). Platform-free; the dialog shows the values and the message.

struct CoordinateRanges {
  double xMin = 0.0;
  double xMax = 0.0;
  double yMin = 0.0;
  double yMax = 0.0;
};

// The check's result: 0 when the ranges are accepted, else the string id of the first failing
// test, in this order: an empty X edit, an empty Y edit, an X edit without a leading number, a Y
// edit without one, X maximum below X minimum, Y maximum below Y minimum, an X range narrower than
// the X axis allows, a Y range narrower than the Y axis allows. A range must be wider than zero
// and at least as wide as its axis' least span (equal ends are refused).
struct CoordinateCheck {
  CoordinateRanges ranges;
  int messageId = 0;
  double leastSpan = 0.0;  // the least span a "too narrow" message names
};

// The smallest spans the chart's axes keep (their zoom limits).
struct CoordinateFloor {
  double x = 0.0;
  double y = 0.0;
};

// Each edit that is not empty is read as the leading decimal number of its text into its member
// of `previous`, in edit order, before the tests run; an edit without one leaves its member.
CoordinateCheck CheckCoordinateInput(const std::array<std::wstring, 4>& texts, const CoordinateRanges& previous,
                                     const CoordinateFloor& floor = {});

// The note of a failed check from its string-table template (a "too narrow" note names the least
// span).
std::wstring CoordinateMessage(const CoordinateCheck& check, const std::wstring& messageTemplate);

// How the dialog shows a value: "%.2f".
std::wstring CoordinateText(double value);
