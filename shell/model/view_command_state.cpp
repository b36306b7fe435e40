#include "shell/model/view_command_state.h"

#include "shell/model/command_ids.h"

std::optional<int> XUnitOfCommand(int commandId) {
  using namespace cmd;
  switch (commandId) {
    case ID_XUNIT_NM: return 0;
    case ID_XUNIT_UM: return 1;
    case ID_XUNIT_PIXEL: return 2;
    case ID_XUNIT_RAMAN_SHIFT: return 3;
    case ID_XUNIT_WAVENUMBER: return 4;
    case ID_XUNIT_FREQUENCY: return 5;
    default: return std::nullopt;
  }
}

std::optional<bool> RamanShiftEnabled(std::optional<MeasureKind> activeViewKind) {
  if (!activeViewKind) return std::nullopt;
  return *activeViewKind == MeasureKind::Raman;
}
