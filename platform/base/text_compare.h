#pragma once

#include <string_view>

// Comparisons of the program's wide text.
namespace platform {

// Whether two texts are equal without regard to case (character by character, as the INI
// functions compare section and key names and the readers compare file markers).
bool EqualsNoCase(std::wstring_view a, std::wstring_view b);

}  // namespace platform
