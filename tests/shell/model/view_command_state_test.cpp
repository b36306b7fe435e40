/*
 * Tests XUnitOfCommand, which maps each X-unit command to unit numbers 0 to 5 and gives nothing
 * for the reserved ids and the axis-inversion command. It also tests RamanShiftEnabled, which is
 * true only for a Raman view.
 */
#include <gtest/gtest.h>

#include "shell/model/command_ids.h"
#include "shell/model/view_command_state.h"

TEST(ViewCommandState, XUnitCommandsMapToTheirUnits) {
  using namespace cmd;
  struct Case {
    int id;
    std::optional<int> unit;
  };
  const Case cases[] = {{ID_XUNIT_NM, 0},           {ID_XUNIT_UM, 1},           {ID_XUNIT_PIXEL, 2},
                        {ID_XUNIT_RAMAN_SHIFT, 3},  {ID_XUNIT_WAVENUMBER, 4},   {ID_XUNIT_FREQUENCY, 5},
                        {ID_XUNIT_RESERVED_32861, std::nullopt}, {ID_XUNIT_RESERVED_32865, std::nullopt},
                        {ID_X_AXIS_INVERTED, std::nullopt}};
  for (const Case& c : cases) {
    // The trace shows the command's number, so a failing row can be told from the others.
    SCOPED_TRACE(CommandNumberOf(c.id));
    EXPECT_EQ(XUnitOfCommand(c.id), c.unit);
  }
}

TEST(ViewCommandState, RamanShiftOnlyForARamanView) {
  EXPECT_EQ(RamanShiftEnabled(MeasureKind::Raman), true);
  EXPECT_EQ(RamanShiftEnabled(MeasureKind::Spectrum), false);
  EXPECT_EQ(RamanShiftEnabled(MeasureKind::Power), false);
  // With no view kind the answer is empty rather than false.
  EXPECT_EQ(RamanShiftEnabled(std::nullopt), std::nullopt);
}
