#pragma once

// The pages of the set-up wizards, by name, so that the New Measurement chooser can describe each
// kind's wizard as a list of pages.
enum class WizardPageId : int {
  Background,
  Reference,
  ReferenceTemp,
  WhiteBoard,
  StandardLamp,
  CalFile,
  CalResult,
  ColorOptions,
  Raman,
  Power,
  Con1,
  RelIrra1,  // a page made for the run (the relative-irradiance wizard's first page)
};
