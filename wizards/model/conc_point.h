#pragma once

// One standard of a concentration standard curve: the absorbance measured for a known
// concentration. The main frame keeps the points in entry order; the standard-curve page adds,
// loads, deletes and fits them, and they outlive the wizard.
struct ConcPoint {
  double dAbsorbance = 0.0;
  double dConcentration = 0.0;

  friend bool operator==(const ConcPoint&, const ConcPoint&) = default;
};
