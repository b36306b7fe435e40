#pragma once

#include <chrono>
#include <string>

#include <wx/bitmap.h>
#include <wx/frame.h>

// The splash window shown while the main frame is built: the start-page picture with a status
// line and the version. Each change of the status repaints it at once and holds the start-up for
// half a second. It cannot be closed by the user; the frame destroys it when its creation ends.
// User-interface thread only.
class CSimpleSplashWnd final : public wxFrame {
 public:
  // The title of the window (never shown: the window has no caption).
  static constexpr const wchar_t* kTitle = L"Parvex initizlizing ...";
  static constexpr int kStatusHoldMs = 500;
  // How long the window system is given to show the window when it is made.
  static constexpr int kFirstPaintMs = 50;
  // The run-log line of a start page that cannot be loaded (%s: its path).
  static constexpr const wchar_t* kLoadFailText = L"Load start page bmp fail! (%s)";

  CSimpleSplashWnd() = default;

  // Loads the picture and shows the window centred on the work area, owned by `parent`. False
  // when the picture cannot be loaded (no window is made; the caller logs it).
  [[nodiscard]] bool Create(wxWindow* parent, const std::wstring& picturePath);

  void SetVersionText(const std::wstring& version);
  void SetStatusText(const std::wstring& text);
  const std::wstring& StatusText() const { return m_strStatus; }

 private:
  void OnPaint(wxPaintEvent& event);
  void HoldWhilePainting(std::chrono::milliseconds duration);

  wxBitmap m_bitmap;
  int m_nWidth = 0;
  int m_nHeight = 0;
  std::wstring m_strStatus = L"initialize ...";
  std::wstring m_strVersion;
};
