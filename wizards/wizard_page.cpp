#include "wizards/wizard_page.h"

#include <utility>

#include <wx/panel.h>

#include "wizards/prop_sheet.h"

CWizardPage::CWizardPage(std::wstring caption) : m_strCaption(std::move(caption)) {}

CWizardPage::~CWizardPage() {
  DestroyWindow();
}

IWizardHost& CWizardPage::Host() const {
  return m_pSheet->Host();
}

void CWizardPage::CreateWindow(wxWindow* parent) {
  if (m_pWindow) return;
  m_pWindow = new wxPanel(parent, wxID_ANY);
  // The panel may also go with its parent (the sheet's page area) without DestroyWindow.
  m_pWindow->Bind(wxEVT_DESTROY, &CWizardPage::OnWindowDestroyed, this);
  OnInitDialog();
}

void CWizardPage::DestroyWindow() {
  if (!m_pWindow) return;
  wxPanel* window = m_pWindow;
  OnDestroyWindow();
  window->Unbind(wxEVT_DESTROY, &CWizardPage::OnWindowDestroyed, this);
  m_pWindow = nullptr;
  window->Destroy();
}

void CWizardPage::OnWindowDestroyed(wxWindowDestroyEvent& event) {
  // The destroy event of every child control comes here too; only the panel's own counts.
  if (m_pWindow && event.GetEventObject() == m_pWindow) {
    OnDestroyWindow();
    m_pWindow = nullptr;
  }
  event.Skip();
}
