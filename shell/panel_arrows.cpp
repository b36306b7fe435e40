/*
 * Vertical spin-button arrows; under GTK 3 they attach a CSS provider that greys the buttons'
 * signs while disabled and remove it when enabled.
 */
#include "shell/panel_arrows.h"

#include <string>

#include <wx/settings.h>

#ifdef __WXGTK3__
#include <gtk/gtk.h>
#endif

CPanelArrows::CPanelArrows(wxWindow* parent)
    : wxSpinButton(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL) {}

CPanelArrows::~CPanelArrows() {
#ifdef __WXGTK3__
  if (m_pDisabledLook) g_object_unref(m_pDisabledLook);
#endif
}

void CPanelArrows::DoEnable(bool enable) {
  wxSpinButton::DoEnable(enable);
#ifdef __WXGTK3__
  GtkStyleContext* style = gtk_widget_get_style_context(GetHandle());
  if (enable) {
    // The provider is only detached, not freed, so a later disable can attach it again.
    if (m_pDisabledLook) gtk_style_context_remove_provider(style, GTK_STYLE_PROVIDER(m_pDisabledLook));
    return;
  }
  // The provider is built once, on the first disable, and reused afterwards; the destructor
  // releases it.
  if (!m_pDisabledLook) {
    // The signs are symbolic icons, drawn in the buttons' text colour.
    const wxColour grey = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    const std::string css = "button{color:" + std::string(grey.GetAsString(wxC2S_CSS_SYNTAX).utf8_str()) + ";}";
    m_pDisabledLook = gtk_css_provider_new();
    gtk_css_provider_load_from_data(m_pDisabledLook, css.c_str(), -1, nullptr);
  }
  gtk_style_context_add_provider(style, GTK_STYLE_PROVIDER(m_pDisabledLook), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
#endif
}
