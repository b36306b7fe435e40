/*
 * Keeps the program icon as built-in SVG text and renders it on demand. KivraIconBitmap makes a
 * bundle of one square size, and KivraIcons collects icons rendered at 16, 32 and 48 pixels for
 * windows to choose from.
 */
#include "kivra/wx/kivra_icon.h"

#include <wx/icon.h>

namespace {

// Drawn on a 32 by 32 viewBox, so the same text scales to any square size requested.
constexpr const char* kKivraIconSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">
<rect x="1" y="1" width="30" height="30" rx="6" ry="6" fill="#1f5fa8"/>
<g fill="none" stroke="#ffffff" stroke-width="2" stroke-linecap="round" stroke-linejoin="round">
<line x1="13" y1="6" x2="13" y2="22"/>
<polyline points="13,17 8,13 8,10"/>
<polyline points="13,14 18,11 18,9"/>
</g>
<circle cx="13" cy="23.5" r="2.5" fill="#ffffff"/>
<rect x="6.5" y="7.5" width="3" height="3" fill="#ffffff"/>
<circle cx="18" cy="8" r="1.8" fill="#ffffff"/>
<polygon points="13,3 10.5,6.5 15.5,6.5" fill="#ffffff"/>
<circle cx="22" cy="21" r="5" fill="none" stroke="#ffd23f" stroke-width="2.2"/>
<line x1="25.6" y1="24.6" x2="29" y2="28" stroke="#ffd23f" stroke-width="2.6" stroke-linecap="round"/>
</svg>)svg";

}  // namespace

wxBitmapBundle KivraIconBitmap(int sizePx) { return wxBitmapBundle::FromSVG(kKivraIconSvg, wxSize(sizePx, sizePx)); }

wxIconBundle KivraIcons() {
  wxIconBundle icons;
  // Each size is rendered from the SVG itself, not scaled from another bitmap.
  for (const int size : {16, 32, 48}) icons.AddIcon(KivraIconBitmap(size).GetIcon(wxSize(size, size)));
  return icons;
}
