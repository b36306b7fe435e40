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

  CSimpleSplashWnd() = default;

  // Loads the picture and shows the window centred on the work area, owned by `parent`. When the
  // picture cannot be loaded it says so in a "Warn" box and returns false (no window is made).
  // Without `reportMissing` a picture that cannot be loaded is no message of its own (the
  // start-up notes have said why the branding is missing).
  [[nodiscard]] bool Create(wxWindow* parent, const std::wstring& picturePath, bool reportMissing = true);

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
