#pragma once

#include <string>

#include <wx/popupwin.h>
#include <wx/timer.h>

// The small window that confirms a finished operation near the corner of the screen: a caption
// bar with the title, the program's icon and the text. It closes itself after its lifetime. A
// window of our own, so it shows the same on every desktop and under a virtual display.
class CDesktopAlert final : public wxPopupWindow {
 public:
  static constexpr int kLifetimeMs = 3000;

  // Shows the alert at the bottom right of the display that holds `owner`. `iconFile` is a picture
  // file; without a readable one the alert shows no icon.
  CDesktopAlert(wxWindow* owner, const std::wstring& title, const std::wstring& text, const std::wstring& iconFile);

  const std::wstring& GetTitle() const { return m_strTitle; }
  const std::wstring& GetText() const { return m_strText; }

 private:
  void OnLifetimeEnd(wxTimerEvent& event);

  std::wstring m_strTitle;
  std::wstring m_strText;
  wxTimer m_timer;
};
