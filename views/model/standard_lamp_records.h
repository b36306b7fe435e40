#pragma once

#include <list>

#include "core/spectrum_slot.h"

// A standard-lamp file enters the loaded spectra as an absolute-irradiance record named by its
// path. An absolute-irradiance view opened outside an irradiance calibration hides those records
// (their shown flag, which every view follows), so the lamp's curve is drawn beside the computed
// irradiance only while a calibration is being set up. A record counts as a lamp when it is an
// absolute-irradiance record whose path ends in ".lmp" (in any case).
// Returns whether a flag changed (the caller raises the loaded spectra's revision).
bool HideStandardLampRecords(std::list<SpectrumSlot>& loaded);
