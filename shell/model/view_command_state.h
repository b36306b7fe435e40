#pragma once

#include <optional>

#include "views/model/measure_kind.h"

// The frame's view commands that depend on the active view: which X unit each command of the
// X-Axis Unit submenu sets, and when the Raman shift may be chosen. Platform-free.

// The X unit (an XAxisUnit value: 0 nm, 1 um, 2 pixel, 3 Raman shift, 4 wavenumber, 5 frequency)
// that a command of the submenu sets on the active view; nothing for the two ids of the range
// without a unit and for every other id.
std::optional<int> XUnitOfCommand(int commandId);

// The Raman shift needs the Raman view's incident wavelength: enabled only for a Raman view.
// Without an active view the state is left as it is (nothing).
std::optional<bool> RamanShiftEnabled(std::optional<MeasureKind> activeViewKind);
