/*
 * Checks the table returned by MeasurementChoices(). Every button id appears once, and each choice
 * sits in its own cell. Duplicate checking is on for every kind except Spectrum. The wizard
 * choices list their pages in a fixed order. PagesToRun shortens a wizard when an
 * absolute-irradiance view is already open.
 */
#include "shell/model/measurement_choices.h"

#include <set>

#include <gtest/gtest.h>

namespace {

// Finds a choice by a linear search on buttonId. On a miss it records a non-fatal failure and
// returns a default-constructed static, so the calling test keeps running with an object it can
// read.
const MeasurementChoice& ChoiceOf(int buttonId) {
  for (const MeasurementChoice& choice : MeasurementChoices())
    if (choice.buttonId == buttonId) return choice;
  ADD_FAILURE() << "no button " << buttonId;
  static const MeasurementChoice none;
  return none;
}

TEST(MeasurementChoices, EachButtonOnceInItsOwnCell) {
  std::set<int> ids;
  std::set<std::pair<bool, int>> cells;
  for (const MeasurementChoice& choice : MeasurementChoices()) {
    EXPECT_TRUE(ids.insert(choice.buttonId).second) << choice.buttonId;
    // A cell is keyed by the column flag plus the row, so two choices may share a row only when
    // they sit in opposite columns.
    EXPECT_TRUE(cells.insert({choice.leftColumn, choice.row}).second) << choice.buttonId;
    EXPECT_EQ(choice.checkDuplicate, choice.kind != MeasureKind::Spectrum) << choice.buttonId;
  }
  EXPECT_EQ(ids.size(), 14u);
}

TEST(MeasurementChoices, WizardsRunTheirPagesInOrder) {
  using P = WizardPageId;
  EXPECT_EQ(ChoiceOf(1012).pages, (std::vector<P>{P::Reference, P::Background, P::WhiteBoard}));
  EXPECT_EQ(ChoiceOf(1015).pages, (std::vector<P>{P::Reference, P::Background, P::StandardLamp, P::CalResult}));
  EXPECT_EQ(ChoiceOf(1018).pages, (std::vector<P>{P::WhiteBoard, P::ReferenceTemp, P::Background, P::ColorOptions}));
  EXPECT_TRUE(ChoiceOf(1021).showAcqControls);
  EXPECT_FALSE(ChoiceOf(1010).showAcqControls);
  EXPECT_TRUE(ChoiceOf(1011).pages.empty()) << "Spectrum View runs no wizard";
  // The power wizard is the power page alone when an absolute-irradiance view is open.
  EXPECT_EQ(PagesToRun(ChoiceOf(1022), false), (std::vector<P>{P::Background, P::CalFile, P::Power}));
  EXPECT_EQ(PagesToRun(ChoiceOf(1022), true), std::vector<P>{P::Power});
  // Button 1014 keeps both its Background and CalFile pages even with the flag true, so only some
  // wizards are cut down by an open absolute-irradiance view.
  EXPECT_EQ(PagesToRun(ChoiceOf(1014), true), (std::vector<P>{P::Background, P::CalFile}));
}

}  // namespace
