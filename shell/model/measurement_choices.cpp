/*
 * Defines the New Measurement chooser's buttons as one fixed table and adjusts a choice's wizard
 * pages for a run. MakeTable builds each row through Choice, or ColorChoice for the colour rows,
 * then sets the few flags that differ. Table keeps the result in a function-local static built on
 * first use. MeasurementChoices hands out a span over it, which stays valid for the rest of the
 * program. PagesToRun copies a choice's pages and shortens only the power wizard's.
 */
#include "shell/model/measurement_choices.h"

#include <utility>

#include "res/string_ids.h"

namespace {

using P = WizardPageId;

// One button with a wizard; the flags that differ are set by the caller.
MeasurementChoice Choice(int buttonId, int textId, const char* image, MeasureKind kind, const wchar_t* caption,
                         std::vector<WizardPageId> pages, bool leftColumn, int row) {
  // Starts from the struct defaults: checkDuplicate and shown true, no acquisition controls and no
  // after-wizard steps.
  MeasurementChoice choice;
  choice.buttonId = buttonId;
  choice.textId = textId;
  choice.image = image;
  choice.kind = kind;
  choice.caption = caption;
  choice.pages = std::move(pages);
  choice.leftColumn = leftColumn;
  choice.row = row;
  return choice;
}

MeasurementChoice ColorChoice(int buttonId, int textId, ColorSource source, std::vector<WizardPageId> pages, int row) {
  // Colour rows share picture, kind and caption and always sit in the right column; only source,
  // pages and row differ.
  MeasurementChoice choice =
      Choice(buttonId, textId, "meas_color", MeasureKind::Color, L"Color", std::move(pages), false, row);
  choice.colorWizard = true;
  choice.colorSource = source;
  return choice;
}

std::vector<MeasurementChoice> MakeTable() {
  constexpr bool kLeft = true;
  constexpr bool kRight = false;
  std::vector<MeasurementChoice> rows;
  // With an empty caption and no pages the spectrum button runs no wizard, and with checkDuplicate
  // off it does not refuse a kind whose view is already open.
  MeasurementChoice spectrum =
      Choice(1011, IDS_CHOOSER_SPECTRUM, "meas_spectrum", MeasureKind::Spectrum, L"", {}, kLeft, 0);
  spectrum.checkDuplicate = false;
  rows.push_back(spectrum);
  // Rows are pushed down the left column and then down the right column, matching the template's
  // rows; the button ids do not follow this order.
  rows.push_back(Choice(1010, IDS_CHOOSER_ABSORBANCE, "meas_absorbance", MeasureKind::Absorbance, L"Absorbance",
                        {P::Reference, P::Background}, kLeft, 1));
  rows.push_back(Choice(1013, IDS_CHOOSER_TRANSMISSIVITY, "meas_transmissivity", MeasureKind::Transmissivity,
                        L"Transmissivity", {P::Reference, P::Background}, kLeft, 2));
  rows.push_back(Choice(1012, IDS_CHOOSER_REFLECTIVITY, "meas_reflectivity", MeasureKind::Reflectivity, L"Reflectivity",
                        {P::Reference, P::Background, P::WhiteBoard}, kLeft, 3));
  rows.push_back(Choice(1015, IDS_CHOOSER_IRRADIANCE_CALIBRATE, "meas_irradiance_calibrate",
                        MeasureKind::IrradianceCalibration, L"Absolute Irradiance Calibrate",
                        {P::Reference, P::Background, P::StandardLamp, P::CalResult}, kLeft, 4));
  MeasurementChoice raman =
      Choice(1021, IDS_CHOOSER_RAMAN, "meas_raman", MeasureKind::Raman, L"Raman", {P::Background, P::Raman}, kLeft, 5);
  raman.showAcqControls = true;
  rows.push_back(raman);
  rows.push_back(Choice(1023, IDS_CHOOSER_CONCENTRATION, "meas_concentration", MeasureKind::Concentration,
                        L"Concentration", {P::Con1}, kLeft, 6));
  rows.push_back(Choice(1014, IDS_CHOOSER_ABS_IRRADIANCE, "meas_abs_irradiance", MeasureKind::AbsIrradiance,
                        L"Absolute Irradiance", {P::Background, P::CalFile}, kRight, 0));
  MeasurementChoice relative = Choice(1017, IDS_CHOOSER_REL_IRRADIANCE, "meas_rel_irradiance",
                                      MeasureKind::RelIrradiance, L"Relative Irradiance", {P::RelIrra1}, kRight, 1);
  relative.relIrraSettings = true;
  rows.push_back(relative);
  rows.push_back(ColorChoice(1018, IDS_CHOOSER_COLOR_REFLECTIVITY, ColorSource::Reflectivity,
                             {P::WhiteBoard, P::ReferenceTemp, P::Background, P::ColorOptions}, 2));
  rows.push_back(ColorChoice(1019, IDS_CHOOSER_COLOR_ABS_IRRADIANCE, ColorSource::AbsIrradiance,
                             {P::Background, P::CalFile, P::ColorOptions}, 3));
  MeasurementChoice colorRelative =
      ColorChoice(1020, IDS_CHOOSER_COLOR_REL_IRRADIANCE, ColorSource::RelIrradiance, {P::RelIrra1}, 4);
  colorRelative.relIrraSettings = true;
  rows.push_back(colorRelative);
  MeasurementChoice power = Choice(1022, IDS_CHOOSER_POWER, "meas_power", MeasureKind::Power, L"Power",
                                   {P::Background, P::CalFile, P::Power}, kRight, 5);
  power.showAcqControls = true;
  rows.push_back(power);
  // The spectral match row stays in the table with shown false, so it keeps its place among the
  // template's buttons without being shown.
  MeasurementChoice match = Choice(1024, IDS_CHOOSER_SPECTRAL_MATCH, "meas_spectral_match", MeasureKind::SpectralMatch,
                                   L"Spectral Match", {P::Background, P::CalFile}, kRight, 6);
  match.shown = false;
  rows.push_back(match);
  return rows;
}

const std::vector<MeasurementChoice>& Table() {
  static const std::vector<MeasurementChoice> table = MakeTable();
  return table;
}

}  // namespace

std::span<const MeasurementChoice> MeasurementChoices() {
  return Table();
}

std::vector<WizardPageId> PagesToRun(const MeasurementChoice& choice, bool absIrradianceViewOpen) {
  // Example: power with an absolute-irradiance view open runs just the Power page instead of
  // Background, CalFile and Power. Every other case returns a copy of the listed pages.
  if (choice.kind != MeasureKind::Power || !absIrradianceViewOpen) return choice.pages;
  return {WizardPageId::Power};
}
