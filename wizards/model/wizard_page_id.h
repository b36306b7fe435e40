#pragma once

// The pages the wizard sheet holds, by name, so that the New Measurement chooser can describe each
// kind's wizard as a list of pages. A page whose class is not built yet has no member in the sheet
// (CPropSheet::MemberPage answers null), and a wizard that needs it is not offered.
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
