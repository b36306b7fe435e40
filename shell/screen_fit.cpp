/*
 * Helpers for top-level windows: maximizing, with the window first sized to the display's client
 * area when an X11 window manager does not support vertical maximizing, and realizing a hidden GTK
 * window's native widget without showing it.
 */
#include "shell/screen_fit.h"

#include <wx/display.h>
#include <wx/toplevel.h>

#ifdef __WXGTK__
#include <gdk/gdk.h>
#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif
#endif

namespace {

bool WindowManagerMaximizes() {
#if defined(__WXGTK__) && defined(GDK_WINDOWING_X11)
  GdkDisplay* display = gdk_display_get_default();
  if (display && GDK_IS_X11_DISPLAY(display))
    return gdk_x11_screen_supports_net_wm_hint(gdk_display_get_default_screen(display),
                                               gdk_atom_intern_static_string("_NET_WM_STATE_MAXIMIZED_VERT"));
#endif
  // Displays that are not X11, and other platforms, are taken to support maximizing.
  return true;
}

}  // namespace

void MaximizeOrFillDisplay(wxTopLevelWindow& window) {
  // Sizing comes first, so the window already covers the work area even if Maximize has no effect.
  if (!WindowManagerMaximizes()) window.SetSize(wxGetClientDisplayRect());
  window.Maximize();
}

void RealizeAtItsSize(wxTopLevelWindow& window) {
#ifdef __WXGTK__
  if (GtkWidget* widget = window.GetHandle(); widget && !window.IsShown() && !gtk_widget_get_realized(widget))
    gtk_widget_realize(widget);
#else
  (void)window;
#endif
}
