#pragma once

#include "core/spectrum_slot.h"

// What a ratio view (absorbance, transmissivity, reflectivity) and the concentration view measure
// the live spectrum against, as their own copy: the background D the live spectrum is taken less,
// the net reference N = R - D and the white board, each with exactly the points they were stored
// with. A view takes all three when it is made (what its set-up stored), its background again when
// the user saves a background with the view in front, and its net reference when the user saves a
// reference with it in front (the new reference less the view's own background). So another
// measurement's set-up, which stores a background and a reference of its own, leaves the view's
// numbers as they were.
struct RatioReference {
  SpectrumSlot m_background;  // no points: no background was held
  SpectrumSlot m_net;         // no points: no net reference was held
  SpectrumSlot m_whiteBoard;  // no points: no white board was loaded
};
