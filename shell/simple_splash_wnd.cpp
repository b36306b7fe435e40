#include "shell/simple_splash_wnd.h"

#include <chrono>
#include <thread>

#include <wx/app.h>
#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/settings.h>

#include "platform/wx/wx_text.h"

namespace {

// The status line's colour (red 38, green 70, blue 6).
const wxColour kStatusColour(38, 70, 6);

// Lets the window system handle drawing (and nothing else: no input, no timers). Before the
// program's event loop runs there is no active loop to yield in, so a passing one is made.
void YieldForDrawing() {
  if (wxEventLoopBase* active = wxEventLoopBase::GetActive()) {
    active->YieldFor(wxEVT_CATEGORY_UI);
    return;
  }
  wxGUIEventLoop loop;
  wxEventLoopActivator activate(&loop);
  loop.YieldFor(wxEVT_CATEGORY_UI);
}

wxString Ellipsized(wxDC& dc, const wxString& text, int widthPx) {
  return wxControl::Ellipsize(text, dc, wxELLIPSIZE_END, widthPx);
}

}  // namespace

bool CSimpleSplashWnd::Create(wxWindow* parent, const std::wstring& picturePath) {
  wxImage picture;
  {
    wxLogNull noLog;  // the caller reports a missing picture, once
    if (!picture.LoadFile(ToWx(picturePath)) || !picture.IsOk()) return false;
  }
  m_bitmap = wxBitmap(picture);
  m_nWidth = m_bitmap.GetWidth();
  m_nHeight = m_bitmap.GetHeight();

  // Centred on the work area; a picture larger than the area gives negative offsets.
  const wxRect area = wxGetClientDisplayRect();
  const wxPoint origin(area.GetLeft() + (area.GetWidth() - m_nWidth) / 2,
                       area.GetTop() + (area.GetHeight() - m_nHeight) / 2);
  if (!wxFrame::Create(parent, wxID_ANY, ToWx(kTitle), origin, wxSize(m_nWidth, m_nHeight),
                       wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT | wxSTAY_ON_TOP))
    return false;
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CSimpleSplashWnd::OnPaint, this);
  // The user cannot close the splash window; the frame destroys it.
  Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) {
    if (event.CanVeto()) event.Veto();
  });
  Show();
  Raise();
  HoldWhilePainting(std::chrono::milliseconds(kFirstPaintMs));
  return true;
}

void CSimpleSplashWnd::SetVersionText(const std::wstring& version) {
  m_strVersion = version;
  if (IsShown()) Refresh();
}

void CSimpleSplashWnd::SetStatusText(const std::wstring& text) {
  if (text == m_strStatus) return;
  m_strStatus = text;
  if (!GetHandle() || !IsShown()) return;
  Refresh();
  Update();
  HoldWhilePainting(std::chrono::milliseconds(kStatusHoldMs));
}

void CSimpleSplashWnd::HoldWhilePainting(std::chrono::milliseconds duration) {
  // The start-up runs before the event loop does, and the window system draws a window only from
  // its own loop: let it draw while the start-up is held.
  constexpr std::chrono::milliseconds kSlice{10};
  const auto end = std::chrono::steady_clock::now() + duration;
  do {
    YieldForDrawing();
    std::this_thread::sleep_for(kSlice);
  } while (std::chrono::steady_clock::now() < end);
}

void CSimpleSplashWnd::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  dc.DrawBitmap(m_bitmap, 0, 0);
  const wxRect client(GetClientSize());
  const int l = client.GetLeft();
  const int t = client.GetTop();
  const int r = client.GetRight() + 1;
  const int b = client.GetBottom() + 1;
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

  if (!m_strStatus.empty()) {
    const wxRect band(wxPoint(l + 16, b - 54), wxPoint(r - 16 - 1, b - 6 - 1));
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    dc.SetTextForeground(kStatusColour);
    dc.DrawLabel(Ellipsized(dc, ToWx(m_strStatus), band.GetWidth()), band, wxALIGN_CENTER);
  }

  const int left = l + static_cast<int>((r - l) * 350.0 / 450.0);
  const int bottom = b - static_cast<int>((b - t) * 25.0 / 300.0);
  const int top = bottom - static_cast<int>((bottom - t) * 15.0 / 300.0);
  const wxRect version(wxPoint(left, top), wxPoint(r - 1, bottom - 1));
  dc.SetTextForeground(*wxWHITE);
  dc.DrawLabel(Ellipsized(dc, ToWx(m_strVersion), version.GetWidth()), version, wxALIGN_LEFT | wxALIGN_TOP);
}
