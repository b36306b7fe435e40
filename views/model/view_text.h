#pragma once

#include <string>
#include <string_view>

// Titles and number formats of the measurement views.

// A view's title: the kind's title when the view number is 0, else "%s(%d)" with the number + 1
// (so the second spectrum view, number 1, is "Spectrum(2)").
std::wstring ViewTitle(std::wstring_view name, int viewNumber);

// The format of the data-list values for `decimals` decimals: "%.<decimals>f".
std::wstring ValueFormat(int decimals);

// The format of the cursor read-out values: "%-10.<decimals>f".
std::wstring ReadoutFormat(int decimals);
