// The device-detection program: finds the first USB device of the vendor whose driver is not
// running and records it in device.ini.
#include "kivra/wx/kivra_app.h"

wxIMPLEMENT_APP(CKivraApp);
