#pragma once

#include <wx/docview.h>

#include "shell/model/frame_settings.h"
#include "views/model/measure_kind.h"
#include "views/model/view_numbers.h"
#include "views/model/view_template.h"

class wxPanel;

// The stand-in view of every document template until the measurement views exist: an empty
// chart-coloured page titled after its kind, which takes the last view number of its kind when
// it is made and gives it back when it goes. Owned by the document machinery; user-interface
// thread only.
class CPlaceholderView final : public wxView {
 public:
  bool OnCreate(wxDocument* doc, long flags) override;
  bool OnClose(bool deleteWindow) override;
  void OnDraw(wxDC* dc) override;
  // Keeps the view's own title when the document is named.
  void OnChangeFilename() override;
  ~CPlaceholderView() override;

  // The view's chart colours (background, foreground, grid), as the frame's colour rule gives them.
  void SetViewColors(const ViewColors& colors);

  ViewTemplate Template() const { return m_template; }
  MeasureKind Kind() const { return MeasureKindOf(m_template); }
  int ViewNumber() const { return m_nViewNumber; }
  ColorRef BackgroundColor() const { return m_colors.background; }

 private:
  ViewTemplate m_template = ViewTemplate::Spectrum;
  int m_nViewNumber = 0;
  ViewNumberClaim m_numberClaim;
  wxString m_strTitle;
  ViewColors m_colors{kWhite, 0, 0};
  wxPanel* m_pPage = nullptr;

  wxDECLARE_DYNAMIC_CLASS(CPlaceholderView);
};
