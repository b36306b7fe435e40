/*
 * Draws a two-half up-down button and turns presses into spin events. A left press or double click
 * captures the mouse, sends one step at once and starts a one-shot timer. Each tick sends another
 * step and rearms at the shorter period, so a held press repeats until a release or a lost capture
 * ends it through EndPress. m_bPressed and m_bPressedUp are shared by the mouse handlers, the
 * timer and the painter, which draws the pressed half sunken.
 */
#include "views/cursor_spin.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/renderer.h>
#include <wx/spinbutt.h>

namespace {

// A held button repeats after this pause, then at this period.
constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatPeriodMs = 60;
// The size the control asks sizers for when given none.
constexpr int kBestHeightPx = 22;
// The arrow's half width within its half of the control.
constexpr int kArrowHalfWidthPx = 3;

}  // namespace

CCursorSpin::CCursorSpin(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxControl(parent, id, pos, size, wxBORDER_NONE | wxWANTS_CHARS) {
  // The paint handler clears and draws every pixel itself through a buffered DC, so the background
  // must not be erased first, which would flicker.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CCursorSpin::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CCursorSpin::OnLeftDown, this);
  // A quick second click arrives as a double click rather than a second press; binding it here
  // makes each click of the pair a step.
  Bind(wxEVT_LEFT_DCLICK, &CCursorSpin::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &CCursorSpin::OnLeftUp, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CCursorSpin::OnCaptureLost, this);
  Bind(wxEVT_KEY_DOWN, &CCursorSpin::OnKeyDown, this);
  // The timer belongs to the control, so its ticks reach the control's own handlers.
  Bind(wxEVT_TIMER, &CCursorSpin::OnRepeat, this, m_repeat.GetId());
}

CCursorSpin::~CCursorSpin() {
  // Stopping the timer first keeps a pending tick from reaching a control being destroyed.
  m_repeat.Stop();
  if (HasCapture()) ReleaseMouse();
}

wxSize CCursorSpin::DoGetBestSize() const { return wxSize(kWidthPx, kBestHeightPx); }

void CCursorSpin::SendStep(bool up) {
  // wxSpinEvent propagates like a command event, so with the control's id it reaches the parent's
  // handlers too.
  wxSpinEvent event(up ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, GetId());
  event.SetEventObject(this);
  ProcessWindowEvent(event);
}

void CCursorSpin::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxSize size = GetClientSize();
  dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
  dc.Clear();
  // The lower half takes the odd pixel: a height of 21 gives an upper half of 10 and a lower half
  // of 11.
  const int half = size.GetHeight() / 2;
  const wxRect upper(0, 0, size.GetWidth(), half);
  const wxRect lower(0, half, size.GetWidth(), size.GetHeight() - half);
  wxRendererNative& renderer = wxRendererNative::Get();
  renderer.DrawPushButton(this, dc, upper, m_bPressed && m_bPressedUp ? int{wxCONTROL_PRESSED} : 0);
  renderer.DrawPushButton(this, dc, lower, m_bPressed && !m_bPressedUp ? int{wxCONTROL_PRESSED} : 0);

  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(IsEnabled() ? GetForegroundColour() : wxColour(128, 128, 128)));
  const auto drawArrow = [&](const wxRect& rect, bool up) {
    const int cx = rect.GetLeft() + rect.GetWidth() / 2;
    const int cy = rect.GetTop() + rect.GetHeight() / 2;
    // The arrow's half width is 3 at most and a third of the half's height, but at least 1: a half
    // 11 high gives 3, one 4 high gives 1.
    const int h = std::max(1, std::min(kArrowHalfWidthPx, rect.GetHeight() / 3));
    wxPoint points[3];
    if (up) {
      // With h = 3 the base runs from cx-3 to cx+4 at cy+2 and the tip sits at cy-2.
      points[0] = wxPoint(cx - h, cy + h / 2 + 1);
      points[1] = wxPoint(cx + h + 1, cy + h / 2 + 1);
      points[2] = wxPoint(cx, cy - h / 2 - 1);
    } else {
      points[0] = wxPoint(cx - h, cy - h / 2);
      points[1] = wxPoint(cx + h + 1, cy - h / 2);
      points[2] = wxPoint(cx, cy + h / 2 + 2);
    }
    dc.DrawPolygon(3, points);
  };
  drawArrow(upper, true);
  drawArrow(lower, false);
}

void CCursorSpin::OnLeftDown(wxMouseEvent& event) {
  m_bPressed = true;
  // The middle row itself counts as the lower half, as the painter starts the lower rectangle
  // there.
  m_bPressedUp = event.GetY() < GetClientSize().GetHeight() / 2;
  // Capturing keeps the release coming here even when the pointer leaves the control.
  if (!HasCapture()) CaptureMouse();
  Refresh();
  SendStep(m_bPressedUp);
  m_repeat.StartOnce(kFirstRepeatMs);
}

void CCursorSpin::OnLeftUp(wxMouseEvent&) { EndPress(); }

void CCursorSpin::OnCaptureLost(wxMouseCaptureLostEvent&) { EndPress(); }

// Runs on both release and lost capture; the timer and capture are dropped in any case, and only
// the repaint is skipped when nothing was pressed.
void CCursorSpin::EndPress() {
  m_repeat.Stop();
  if (HasCapture()) ReleaseMouse();
  if (!m_bPressed) return;
  m_bPressed = false;
  Refresh();
}

void CCursorSpin::OnRepeat(wxTimerEvent&) {
  // A tick still queued after the release sends nothing.
  if (!m_bPressed) return;
  SendStep(m_bPressedUp);
  // Held for one second, this gives the first step, one at 400 ms and then one every 60 ms: about
  // 12 steps in all.
  m_repeat.StartOnce(kRepeatPeriodMs);
}

void CCursorSpin::OnKeyDown(wxKeyEvent& event) {
  switch (event.GetKeyCode()) {
    case WXK_UP: SendStep(true); break;
    case WXK_DOWN: SendStep(false); break;
    default: event.Skip(); break;  // other keys keep their usual meaning (Tab moves on)
  }
}
