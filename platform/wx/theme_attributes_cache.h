#pragma once

#include <optional>

#include <wx/event.h>
#include <wx/window.h>

// A window that looks up its default look (the theme's font and colours) once instead of at
// every use. wx asks for it whenever the window has no font or colour of its own: each paint
// context made for the window asks three times, and on GTK each answer is a style lookup, which
// costs more than painting a live chart's new curve. The answer stays the same while the theme
// does; a theme change forgets it.
// User-interface thread only.
template <class Base>
class CThemeAttributesCache : public Base {
 public:
  using Base::Base;

  wxVisualAttributes GetDefaultAttributes() const override {
    // Before its platform window exists the window knows no theme yet.
    if (Base::GetHandle() == nullptr) return Base::GetDefaultAttributes();
    if (!m_attributes) m_attributes = Base::GetDefaultAttributes();
    return *m_attributes;
  }

 private:
  // Bound as the window object is made (before or after its platform window).
  struct ThemeChangeBinding {
    explicit ThemeChangeBinding(CThemeAttributesCache& window) {
      window.Bind(wxEVT_SYS_COLOUR_CHANGED, [&window](wxSysColourChangedEvent& event) {
        window.m_attributes.reset();
        event.Skip();
      });
    }
  };

  mutable std::optional<wxVisualAttributes> m_attributes;
  ThemeChangeBinding m_themeChange{*this};
};
