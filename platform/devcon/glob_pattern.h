#pragma once

#include <string_view>

namespace devcon {

// True when `text` matches the whole `pattern`: '*' stands for any run of characters (also
// none), '?' for one byte (the ids are ASCII); letters compare without regard to ASCII case.
bool MatchesGlob(std::string_view pattern, std::string_view text);

}  // namespace devcon
