#include "shell/main_frame.h"

#include "platform/base/wformat.h"
#include "platform/wx/wx_text.h"
#include "shell/lumvia_app.h"

CMainFrame::CMainFrame(CLumviaApp& app) : m_app(app) {}

bool CMainFrame::Create() {
  const std::wstring title = platform::FormatW(L"%s_V%s", m_app.m_strAppName, m_app.m_strVersion);
  if (!wxFrame::Create(nullptr, wxID_ANY, ToWx(title), wxDefaultPosition, wxSize(1200, 800))) return false;
  Maximize();
  return true;
}
