#pragma once

#include <string>

// The number format of the standard-curve tables and of ".con" files: the shortest fixed text of
// six decimals ("12.0", "0.25", "-0.05", "0.0"), or with `scientific` set and |value| < 0.001 the
// short exponent form ("5.0e-4"). A value that prints as zero never keeps a minus sign.
std::wstring FormatConcNumber(double value, bool scientific);
