#pragma once

#include <span>
#include <vector>

#include "views/model/color_source.h"
#include "views/model/measure_kind.h"
#include "wizards/model/wizard_page_id.h"

// The New Measurement chooser's buttons: for each, its window id, text and picture, the kind it
// sets up, whether it refuses a kind whose view is open, the wizard's caption and pages in order,
// and what happens after the wizard. Platform-free.
struct MeasurementChoice {
  int buttonId = 0;
  int textId = 0;          // string id of the button text
  const char* image = "";  // picture name (images/<name>.svg)
  MeasureKind kind = MeasureKind::None;
  bool checkDuplicate = true;
  const wchar_t* caption = L"";  // the wizard's caption; empty: no wizard
  std::vector<WizardPageId> pages;
  bool showAcqControls = false;  // the background page shows its acquisition controls
  bool colorWizard = false;      // after a finished wizard: colour source and options
  ColorSource colorSource = ColorSource::Reflectivity;
  bool relIrraSettings = false;  // after a finished wizard: the RelIrradiance settings written
  bool shown = true;             // a button of the template that is not shown
  bool leftColumn = true;
  int row = 0;  // 0 is the top row
};

// Every button of the chooser in the template's order of rows.
std::span<const MeasurementChoice> MeasurementChoices();

// The pages of a choice for this run: the power wizard leaves out the background and
// calibration-file pages when an absolute-irradiance view is open already (numbered, or the one of
// an irradiance calibration), whose calibration it measures with.
std::vector<WizardPageId> PagesToRun(const MeasurementChoice& choice, bool absIrradianceViewOpen);
