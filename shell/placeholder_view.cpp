#include "shell/placeholder_view.h"

#include <array>

#include <wx/app.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "platform/base/string_table.h"
#include "platform/base/wformat.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"
#include "shell/child_frame.h"
#include "shell/lumvia_app.h"
#include "shell/main_frame.h"
#include "views/model/view_numbers.h"

wxIMPLEMENT_DYNAMIC_CLASS(CPlaceholderView, wxView);

namespace {

// The title of each template's view, in template order.
constexpr std::array<int, kViewTemplateCount> kViewTitleIds = {
    IDS_SPECTRUM_VIEW, IDS_REFLECTIVITY_VIEW, IDS_TRANSMISSIVITY_VIEW, IDS_ABSORBANCE_VIEW, IDS_REL_IRRADIANCE_VIEW,
    IDS_ABS_IRRADIANCE_VIEW, IDS_COLOR, IDS_RAMAN_VIEW, IDS_POWER, IDS_CONCENTRATION};

wxColour ToColour(ColorRef c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

CMainFrame* MainFrame() { return wxTheApp ? dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow()) : nullptr; }

}  // namespace

bool CPlaceholderView::OnCreate(wxDocument* doc, long) {
  CMainFrame* frame = MainFrame();
  if (!frame) return false;
  const auto& templates = wxGetApp().m_pViewTemplates;
  for (size_t i = 0; i < templates.size(); ++i)
    if (templates[i] == doc->GetDocumentTemplate()) m_template = static_cast<ViewTemplate>(i);

  // The number given out by the frame just before the view was made (0 when none was).
  m_numberClaim = ClaimViewNumber(frame->ViewNumbers(Kind()), frame->IsViewNumberGiven());
  m_nViewNumber = m_numberClaim.number;

  const std::wstring name = LoadResString(kViewTitleIds[static_cast<size_t>(ToInt(m_template))]);
  const std::wstring title = m_nViewNumber > 0 ? platform::FormatW(L"%s(%d)", name, m_nViewNumber + 1) : name;
  m_strTitle = ToWx(title);
  doc->SetTitle(m_strTitle);

  auto* child = new CChildFrame(doc, this, frame, m_strTitle);
  m_pPage = new wxPanel(child);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_pPage, 1, wxEXPAND);
  child->SetSizer(sizer);
  SetViewColors(m_colors);
  child->Show();
  return true;
}

bool CPlaceholderView::OnClose(bool deleteWindow) {
  if (!wxView::OnClose(deleteWindow)) return false;
  Activate(false);
  if (deleteWindow && GetFrame()) {
    GetFrame()->Destroy();
    SetFrame(nullptr);
  }
  return true;
}

void CPlaceholderView::OnDraw(wxDC*) {}

void CPlaceholderView::OnChangeFilename() {
  if (GetDocument()) GetDocument()->SetTitle(m_strTitle);
  if (auto* child = dynamic_cast<CChildFrame*>(GetFrame())) child->SetTitle(m_strTitle);
}

CPlaceholderView::~CPlaceholderView() {
  if (CMainFrame* frame = MainFrame()) ReleaseViewNumber(frame->ViewNumbers(Kind()), m_numberClaim);
}

void CPlaceholderView::SetViewColors(const ViewColors& colors) {
  m_colors = colors;
  if (!m_pPage) return;
  m_pPage->SetBackgroundColour(ToColour(colors.background));
  m_pPage->Refresh();
}
