#pragma once

// The wizard buttons a page enables: the done-flag rule every page follows.

struct WizardButtons {
  bool back = true;  // Back is enabled on every page, the first one too
  bool next = false;
  bool finish = false;

  friend bool operator==(const WizardButtons&, const WizardButtons&) = default;
};

// A page whose step is not done enables Back only; a done page enables Next, or Finish when it
// is the last page (its index at or past the last index).
WizardButtons WizardButtonsFor(bool done, int pageIndex, int lastPageIndex);
