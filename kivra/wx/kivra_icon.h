#pragma once

#include <wx/bmpbndl.h>
#include <wx/iconbndl.h>

// Kivra's icon (a USB plug under a magnifying glass), drawn for this program and built in.
wxBitmapBundle KivraIconBitmap(int sizePx);
wxIconBundle KivraIcons();
