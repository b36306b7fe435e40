/*
 * A document view that finds the main frame as both IViewHost and IViewFrameFactory, and fails
 * creation when either is missing. It takes its template from the document template's view name,
 * claims a view number and titles itself from both. It then fills a frame-made child window with a
 * panel coloured through SetViewColors. OnClose destroys the child window, and the destructor
 * gives the number claim back.
 */
#include "shell/placeholder_view.h"

#include <array>

#include <wx/app.h>
#include <wx/aui/tabmdi.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "shell/view_templates.h"
#include "views/model/view_host.h"
#include "views/model/view_numbers.h"
#include "views/view_frame_factory.h"

wxIMPLEMENT_DYNAMIC_CLASS(CPlaceholderView, wxView);

namespace {

// The title of each template's view, in template order.
constexpr std::array<int, kViewTemplateCount> kViewTitleIds = {
    IDS_SPECTRUM_VIEW, IDS_REFLECTIVITY_VIEW, IDS_TRANSMISSIVITY_VIEW, IDS_ABSORBANCE_VIEW, IDS_REL_IRRADIANCE_VIEW,
    IDS_ABS_IRRADIANCE_VIEW, IDS_COLOR, IDS_RAMAN_VIEW, IDS_POWER, IDS_CONCENTRATION};

// ColorRef holds red in the lowest byte and blue in bits 16 to 23, so 0x0000FF is red.
wxColour ToColour(ColorRef c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The main frame, reached like the measurement views reach it.
template <class Interface>
Interface* FrameAs() {
  // Null when there is no app or the top window lacks the interface.
  return wxTheApp ? dynamic_cast<Interface*>(wxTheApp->GetTopWindow()) : nullptr;
}

}  // namespace

bool CPlaceholderView::OnCreate(wxDocument* doc, long) {
  IViewHost* host = FrameAs<IViewHost>();
  auto* factory = FrameAs<IViewFrameFactory>();
  if (!host || !factory) return false;
  // A view name that names no template keeps the default, Spectrum.
  if (doc->GetDocumentTemplate())
    m_template = ViewTemplateNamed(doc->GetDocumentTemplate()->GetViewName().utf8_string()).value_or(m_template);

  // The number given out by the frame just before the view was made (0 when none was).
  m_numberClaim = ClaimViewNumber(host->ViewNumbers(Kind()), host->IsViewNumberGiven());
  m_nViewNumber = m_numberClaim.number;

  const std::wstring name = LoadResString(kViewTitleIds[static_cast<size_t>(ToInt(m_template))]);
  // Number 0 gives the plain name; number 1 gives "name(2)", because the shown count is the number
  // plus one.
  const std::wstring title = m_nViewNumber > 0 ? platform::FormatW(L"%s(%d)", name, m_nViewNumber + 1) : name;
  m_strTitle = ToWx(title);
  doc->SetTitle(m_strTitle);

  wxWindow* child = factory->CreateViewFrame(doc, this, m_strTitle);
  if (!child) return false;
  m_pPage = new wxPanel(child);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_pPage, 1, wxEXPAND);
  child->SetSizer(sizer);
  // Colours stored before the page existed are applied now; before this point SetViewColors only
  // stores them.
  SetViewColors(m_colors);
  child->Show();
  return true;
}

bool CPlaceholderView::OnClose(bool deleteWindow) {
  if (!wxView::OnClose(deleteWindow)) return false;
  Activate(false);
  if (deleteWindow && GetFrame()) {
    // The frame is destroyed and then detached, so the view no longer points at a window that is
    // going away.
    GetFrame()->Destroy();
    SetFrame(nullptr);
  }
  return true;
}

void CPlaceholderView::OnDraw(wxDC*) {}

void CPlaceholderView::OnChangeFilename() {
  if (GetDocument()) GetDocument()->SetTitle(m_strTitle);
  if (auto* child = dynamic_cast<wxAuiMDIChildFrame*>(GetFrame())) child->SetTitle(m_strTitle);
}

CPlaceholderView::~CPlaceholderView() {
  // The number is handed back only while the frame is still reachable as the host.
  if (IViewHost* host = FrameAs<IViewHost>()) ReleaseViewNumber(host->ViewNumbers(Kind()), m_numberClaim);
}

void CPlaceholderView::SetViewColors(const ViewColors& colors) {
  m_colors = colors;
  if (!m_pPage) return;
  m_pPage->SetBackgroundColour(ToColour(colors.background));
  m_pPage->Refresh();
}
