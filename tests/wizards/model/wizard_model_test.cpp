/*
 * Tests the wizard button rule, the fake host that pages use in place of the frame, and the
 * starting values of ColorOptions.
 */
#include <gtest/gtest.h>

#include "tests/wizards/model/fake_wizard_host.h"
#include "wizards/model/wizard_buttons.h"

namespace {

// Back is always on. Next needs a done step that is not on the last page, and Finish needs a done
// step on or past the last page, so a done one-page wizard goes straight to Finish.
TEST(WizardButtons, NextOrFinishOnlyOnceThePagesStepIsDone) {
  struct Case {
    const char* name;
    bool done;
    int page, last;
    WizardButtons buttons;
  } const cases[] = {
      {"not done, first of three", false, 0, 2, {true, false, false}},
      {"not done, last page", false, 2, 2, {true, false, false}},
      {"done, first of three", true, 0, 2, {true, true, false}},
      {"done, the only page", true, 0, 0, {true, false, true}},
      {"done, last page", true, 2, 2, {true, false, true}},
      {"done, past the last page", true, 3, 2, {true, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WizardButtonsFor(c.done, c.page, c.last), c.buttons);
  }
}

// The pages work on a host of their own in tests: what they set is what the frame then holds.
TEST(WizardHost, AFakeHostKeepsWhatTheSetUpLeaves) {
  // Each value set through the IWizardHost interface must read back through that same interface,
  // while the fake's public counters and settings show what the host did.
  CFakeWizardHost fake;
  IWizardHost& host = fake;
  host.SetPendingKind(MeasureKind::Concentration);
  host.ConcPoints().push_back({0.25, 1.5});
  ColorOptions options;
  // Clearing Cri leaves the other default flags, such as Xyz, still set.
  options.Set(ColorOptionFlag::Cri, false);
  options.m_nObserver = kObserver10Degree;
  host.SetColorOptions(options);
  AcquisitionSettings settings = host.Acquisition();
  settings.nAverage = 7;
  host.SetPanelValues(settings);
  fake.m_fileSettings.m_nFileFormat = static_cast<int>(FileFormat::WithHeader);
  (void)host.BuildFileHeader(SpectrumDataType::WhiteBoard);

  EXPECT_EQ(host.PendingKind(), MeasureKind::Concentration);
  EXPECT_EQ(host.ConcPoints(), (std::vector<ConcPoint>{{0.25, 1.5}}));
  EXPECT_FALSE(host.GetColorOptions().Has(ColorOptionFlag::Cri));
  EXPECT_TRUE(host.GetColorOptions().Has(ColorOptionFlag::Xyz));
  EXPECT_EQ(host.GetColorOptions().m_nObserver, kObserver10Degree);
  EXPECT_EQ(host.Acquisition().nAverage, 7);
  // SetPanelValues was called once, so the fake counts one panel update. After BuildFileHeader
  // with the WithHeader format, the store's header mode reads 1.
  EXPECT_EQ(fake.m_nPanelUpdates, 1);
  EXPECT_EQ(host.Store().m_nHeaderMode, 1);
  // No device is connected on the fake host.
  EXPECT_FALSE(host.Connection().IsConnected());
}

TEST(ColorOptions, StartWithEveryGroupButWhitenessThe2DegreeObserverAndIlluminantA) {
  const ColorOptions options;
  for (size_t i = 0; i < kColorOptionFlagCount; ++i) {
    const auto flag = static_cast<ColorOptionFlag>(i);
    // Every flag except WhitenessTint starts set; the observer starts at 2 and the illuminant at
    // 0.
    EXPECT_EQ(options.Has(flag), flag != ColorOptionFlag::WhitenessTint) << i;
  }
  EXPECT_EQ(options.m_nObserver, 2);
  EXPECT_EQ(options.m_nIlluminant, 0);
}

}  // namespace
