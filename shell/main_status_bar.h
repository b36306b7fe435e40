#pragma once

#include <string>

#include <wx/bmpbndl.h>
#include <wx/statusbr.h>

#include "shell/model/connection_indicator.h"

class wxGauge;
class wxPanel;

// The main frame's status bar: the message pane, then, while spectra take long, a progress pane,
// and always last the connection pane, a light-blue field with the connection icon and text.
// The coloured field and the progress bar are child windows placed on their fields. Owned by the
// frame; user-interface thread only.
class CMainStatusBar final : public wxStatusBar {
 public:
  // The connection pane's background (red 191, green 219, blue 255).
  static wxColour ConnectionPaneColour() { return wxColour(191, 219, 255); }
  static constexpr int kProgressPaneWidthPx = 200;

  CMainStatusBar(wxWindow* parent, wxWindowID id, const wxBitmapBundle& connectedIcon,
                 const wxBitmapBundle& disconnectedIcon);

  // the message pane
  void SetMessage(const std::wstring& text);
  std::wstring Message() const;

  // the connection pane (always the last one)
  void ShowConnection(ConnectionIcon icon, const std::wstring& text);
  ConnectionIcon ShownConnectionIcon() const { return m_connectionIcon; }
  std::wstring ConnectionText() const { return m_strConnectionText; }
  int ConnectionPaneIndex() const { return GetFieldsCount() - 1; }
  // The coloured window on the connection pane (for tests reading its pixels).
  wxWindow* ConnectionPaneWindow() const;

  // the progress pane between the two
  void ShowProgressPane(bool show);
  bool IsProgressPaneShown() const { return m_bProgressShown; }
  void SetProgress(int percent);
  int Progress() const;

 private:
  void ApplyFields();
  void PlaceChildren();
  void OnSize(wxSizeEvent& event);
  void PaintConnectionPane();
  int ConnectionPaneWidth() const;

  wxBitmapBundle m_iconConnected;
  wxBitmapBundle m_iconDisconnected;
  wxPanel* m_pConnectionPane = nullptr;
  wxGauge* m_pProgress = nullptr;
  bool m_bProgressShown = false;
  ConnectionIcon m_connectionIcon = ConnectionIcon::None;
  std::wstring m_strConnectionText;

  wxDECLARE_EVENT_TABLE();
};
