#include "shell/dev_manager.h"

#include "platform/base/string_table.h"
#include "platform/wx/wx_text.h"
#include "res/string_ids.h"

wxBEGIN_EVENT_TABLE(CDevManager, wxDialog)
  EVT_CLOSE(CDevManager::OnClose)
wxEND_EVENT_TABLE()

CDevManager::CDevManager(wxWindow* parent, ILogSink& log)
    : wxDialog(parent, wxID_ANY, ToWx(LoadResString(IDS_DEVICE_MANAGER_CAPTION)), wxDefaultPosition,
               wxSize(560, 380), wxDEFAULT_DIALOG_STYLE),
      m_connection(log) {}

bool CDevManager::IsConnected() const { return m_connection.IsConnected(); }

void CDevManager::CloseDevice() { m_connection.Disconnect(); }

void CDevManager::OnClose(wxCloseEvent& event) {
  // Closing the window only hides it: the device manager lives until the program ends. A close
  // that cannot be refused (the frame going) destroys it.
  if (event.CanVeto()) {
    event.Veto();
    Hide();
  } else {
    Destroy();
  }
}
