// Never built by default: the layering test builds it and expects the wx header to be missing,
// which proves that kivra_core does not reach wx.
#include <wx/string.h>

#include "kivra/device_list_parser.h"
