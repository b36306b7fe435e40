#pragma once

#include <string>

// Shows `text` in a "Note" box over the main window once the current event has been handled, so
// a view's refresh tick or paint never runs a modal loop. The text has been written to the run log
// already; without a main window nothing is shown. User-interface thread.
void ShowNoteAfterEvent(std::wstring text);
