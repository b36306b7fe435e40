#pragma once

#include <string>

// The concentration view's number form: short, with no trailing zeros, always with a decimal
// point. Values of magnitude 0.001 and above have at most four decimals (12.5 -> "12.5",
// 3 -> "3.0"); smaller ones are written with an exponent without leading zeros (0.00012345 ->
// "1.2345e-4", -0.00004 -> "-4.0e-5"), and 0 is "0.0". Independent of the process locale.
std::wstring FormatConcentration(double value);
