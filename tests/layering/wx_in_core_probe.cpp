// Compiled only by the layering test, with the include paths of the platform-free core.
// The build must fail here: no wx header may be reachable from that layer.
#include <wx/string.h>

int LayeringProbe() { return static_cast<int>(wxString("x").length()); }
