/*
 * Translates view-menu state that depends on the active view into plain values the frame applies.
 * Command ids map onto X-axis unit numbers, and the Raman shift command is enabled only for a
 * Raman view.
 */
#include "shell/model/view_command_state.h"

#include "shell/model/command_ids.h"
#include "views/model/x_axis_unit.h"

std::optional<int> XUnitOfCommand(int commandId) {
  using namespace cmd;
  switch (commandId) {
    case ID_XUNIT_NM: return ToInt(XAxisUnit::Nm);
    case ID_XUNIT_UM: return ToInt(XAxisUnit::Um);
    case ID_XUNIT_PIXEL: return ToInt(XAxisUnit::Pixel);
    case ID_XUNIT_RAMAN_SHIFT: return ToInt(XAxisUnit::RamanShift);
    case ID_XUNIT_WAVENUMBER: return ToInt(XAxisUnit::Wavenumber);
    case ID_XUNIT_FREQUENCY: return ToInt(XAxisUnit::FrequencyGHz);
    // This covers the two unitless range ids as well as any unrelated command.
    default: return std::nullopt;
  }
}

std::optional<bool> RamanShiftEnabled(std::optional<MeasureKind> activeViewKind) {
  // Nothing is returned here so that the caller leaves the command's current enable state as it
  // is.
  if (!activeViewKind) return std::nullopt;
  return *activeViewKind == MeasureKind::Raman;
}
