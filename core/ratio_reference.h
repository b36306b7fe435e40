#pragma once

#include "core/spectrum_slot.h"

// What a ratio view (absorbance, transmissivity, reflectivity) measures the live spectrum
// against, as its own copy: the net reference N = R - D and the white board, each with exactly
// the points they were stored with. A view takes it when it is made and again when the user saves
// a new reference or background, so that another measurement's set-up, which stores its own
// reference, leaves the view's numbers as they were.
struct RatioReference {
  SpectrumSlot m_net;         // no points: no net reference was held
  SpectrumSlot m_whiteBoard;  // no points: no white board was loaded
};
