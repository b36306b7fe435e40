/*
 * Gives a page's enabled buttons from its done flag and its index against the last index.
 */
#include "wizards/model/wizard_buttons.h"

WizardButtons WizardButtonsFor(bool done, int pageIndex, int lastPageIndex) {
  WizardButtons buttons;
  if (!done) return buttons;
  if (pageIndex >= lastPageIndex)
    buttons.finish = true;
  else
    buttons.next = true;
  return buttons;
}
