// Compiled only by the layering tests, with the include paths of a platform-free library.
// The build must fail here: no wx header may be reachable from that layer.
#include <wx/string.h>

int LayeringProbe() { return static_cast<int>(wxString("x").length()); }
