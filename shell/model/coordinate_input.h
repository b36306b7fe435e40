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
// test (an empty X edit, an empty Y edit, X maximum below X minimum, Y maximum below Y minimum).
// Equal minimum and maximum are accepted.
struct CoordinateCheck {
  CoordinateRanges ranges;
  int messageId = 0;
};

// Each edit that is not empty is read as the leading decimal number of its text (unreadable text
// reads as 0) into its member of `previous`, in edit order, before the tests run.
CoordinateCheck CheckCoordinateInput(const std::array<std::wstring, 4>& texts, const CoordinateRanges& previous);

// How the dialog shows a value: "%.2f".
std::wstring CoordinateText(double value);
