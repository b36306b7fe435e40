#include "shell/desktop_opener.h"

#include <utility>

#include <wx/utils.h>

namespace {

DesktopOpener& Current() {
  static DesktopOpener opener;
  return opener;
}

}  // namespace

bool OpenWithDesktop(const wxString& file) {
  const DesktopOpener& opener = Current();
  return opener ? opener(file) : wxLaunchDefaultApplication(file);
}

DesktopOpener SetDesktopOpener(DesktopOpener opener) {
  return std::exchange(Current(), std::move(opener));
}
