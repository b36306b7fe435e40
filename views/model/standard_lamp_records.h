#pragma once

#include <string_view>

#include "core/spectrum_slot.h"

// A standard-lamp file enters the loaded spectra as an absolute-irradiance record named by its
// path, at every irradiance calibration's set-up, also one that is refused later. Each
// absolute-irradiance view draws and lists the lamp table of its own calibration only: the view
// an irradiance calibration opens, the lamp file that calibration was made on; a view whose
// calibration came from a calibration file, none. The lamp tables of other calibrations are left
// out, whatever their shown flag says; every other record of the view's type is shown as usual.
// A record counts as a lamp table when it is an absolute-irradiance record whose path ends in
// ".lmp" (in any case).

bool IsStandardLampRecord(const SpectrumSlot& record);

// Whether an absolute-irradiance view whose calibration was made on the lamp file `ownLamp` (its
// path; empty for none) shows `record`.
bool IsShownByAbsIrradianceView(const SpectrumSlot& record, std::wstring_view ownLamp);
