#pragma once

#include <wx/spinbutt.h>

#ifdef __WXGTK3__
typedef struct _GtkCssProvider GtkCssProvider;
#endif

// The arrows beside a box of the control panel: a spin button without a text part of its own.
// GTK draws the two buttons of such a spin button alike whether it is sensitive or not (only its
// text part would show the difference), so while disabled these arrows draw their signs in the
// theme's greyed text colour. Created with their parent, which deletes them; user-interface
// thread only.
class CPanelArrows final : public wxSpinButton {
 public:
  explicit CPanelArrows(wxWindow* parent);
  ~CPanelArrows() override;

 protected:
  void DoEnable(bool enable) override;

 private:
#ifdef __WXGTK3__
  GtkCssProvider* m_pDisabledLook = nullptr;  // the style of the disabled signs, owned here
#endif
};
