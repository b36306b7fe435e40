#pragma once

#include <algorithm>

#include <wx/defs.h>

#include "shell/model/command_ids.h"

// The frame's command ids (shell/model/command_ids.h) must stay clear of the window library's
// own ids, which end at wxID_HIGHEST, and below the highest menu id it takes.
static_assert(std::ranges::all_of(cmd::kAllCommandIds, [](int id) { return id > wxID_HIGHEST && id < 0x7fff; }),
              "a command id lies outside the range of the program's own window ids");
