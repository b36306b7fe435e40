// The program's entry point: the one application object.
#include "shell/lumvia_app.h"

wxIMPLEMENT_APP(CLumviaApp);
