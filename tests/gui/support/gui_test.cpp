#include "tests/gui/support/gui_test.h"

#include <cstdlib>
#include <system_error>
#include <utility>

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/window.h>

namespace {

// The dialogs a test runs for real (AllowRealModalDialogs).
std::function<bool(wxDialog*)> g_realModalWanted;

class UnexpectedDialogGuard : public wxModalDialogHook {
 protected:
  int Enter(wxDialog* dialog) override {
    if (g_realModalWanted && g_realModalWanted(dialog)) return wxID_NONE;
    wxString what = dialog->GetTitle();
    if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) what += " / " + box->GetMessage();
    ADD_FAILURE() << "unexpected modal dialog: " << what.utf8_string();
    return wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}
};

class LoopTimer : public wxTimer {
 public:
  explicit LoopTimer(std::function<void()> onTick) : m_onTick(std::move(onTick)) {}
  void Notify() override { m_onTick(); }

 private:
  std::function<void()> m_onTick;
};

}  // namespace

void InstallUnexpectedDialogGuard() {
  static UnexpectedDialogGuard guard;
  static bool registered = false;
  if (!registered) {
    guard.Register();
    registered = true;
  }
}

AllowRealModalDialogs::AllowRealModalDialogs(std::function<bool(wxDialog*)> wanted)
    : m_previous(std::exchange(g_realModalWanted, std::move(wanted))) {}

AllowRealModalDialogs::~AllowRealModalDialogs() { g_realModalWanted = std::move(m_previous); }

void ReportWxAssert(const wxChar* file, int line, const wxChar* func, const wxChar* cond, const wxChar* msg) {
  ADD_FAILURE_AT(wxString(file).utf8_string().c_str(), line)
      << "wx assert in " << wxString(func).utf8_string() << ": " << wxString(cond).utf8_string() << " "
      << wxString(msg).utf8_string();
}

int RunGuiTests(int argc, char** argv) {
  if (!wxEntryStart(argc, argv)) return 1;
  if (!wxTheApp->CallOnInit()) return 1;
  InstallUnexpectedDialogGuard();
  const int result = RUN_ALL_TESTS();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}

bool RunEventLoopUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  if (done()) return true;
  wxGUIEventLoop loop;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  bool finished = false;
  LoopTimer timer([&] {
    if (done()) {
      finished = true;
      loop.Exit();
    } else if (std::chrono::steady_clock::now() >= deadline) {
      loop.Exit();
    }
  });
  timer.Start(10);
  loop.Run();
  timer.Stop();
  return finished || done();
}

void RunEventLoopFor(std::chrono::milliseconds duration) {
  const auto deadline = std::chrono::steady_clock::now() + duration;
  RunEventLoopUntil([&] { return std::chrono::steady_clock::now() >= deadline; }, duration + std::chrono::seconds(5));
}

bool ClickButton(wxWindow* parent, int id) {
  auto* button = dynamic_cast<wxButton*>(parent->FindWindow(id));
  if (!button) return false;
  wxCommandEvent event(wxEVT_BUTTON, id);
  event.SetEventObject(button);
  button->ProcessWindowEvent(event);
  return true;
}

bool ClickWhenEnabled(wxWindow* parent, int id, std::chrono::milliseconds timeout) {
  auto* button = dynamic_cast<wxButton*>(parent->FindWindow(id));
  if (!button || !RunEventLoopUntil([button] { return button->IsEnabled(); }, timeout)) return false;
  return ClickButton(parent, id);
}

void HandlePostedEvents() {
  if (wxTheApp) wxTheApp->ProcessPendingEvents();
}

bool HandleSimulatedInput(std::chrono::milliseconds timeout) {
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return false;
  // The simulator's own connection is synced after each event it makes, so the server has made
  // the windows' events; after this round trip they have all come in on the program's connection,
  // and once none waits there GDK has taken them into its queue.
  gdk_display_sync(display);
  if (!RunEventLoopUntil([display] { return !gdk_display_has_pending(display); }, timeout)) return false;
  // GDK holds a last pointer motion back for the next frame, but hands it out before any event
  // queued after it: an empty event queued now comes after every event of the input, and once
  // the queue is empty they have all been handed to the windows.
  GdkEvent* last = gdk_event_new(GDK_NOTHING);
  gdk_display_put_event(display, last);
  gdk_event_free(last);
  const bool handled = RunEventLoopUntil(
      [display] {
        GdkEvent* queued = gdk_display_peek_event(display);
        if (!queued) return true;
        gdk_event_free(queued);
        return false;
      },
      timeout);
  // What the handlers left for idle time, and the events they posted.
  if (wxTheApp) wxTheApp->ProcessIdle();
  HandlePostedEvents();
  return handled;
}

std::filesystem::path ArtifactPath(std::string_view fileName) {
  const char* root = std::getenv("LUMVIA_TEST_ARTIFACTS");
  std::filesystem::path folder = root && *root ? root : std::filesystem::temp_directory_path() / "lumvia-artifacts";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return folder / fileName;
}

void TypeInto(wxTextCtrl* edit, const char* text) {
  wxUIActionSimulator keys;
  keys.MouseMove(edit->GetScreenRect().GetPosition() + wxPoint(8, edit->GetSize().GetHeight() / 2));
  keys.MouseClick();
  ASSERT_TRUE(HandleSimulatedInput());
  edit->SetFocus();
  edit->SelectAll();
  HandlePostedEvents();
  keys.Text(text);
  ASSERT_TRUE(HandleSimulatedInput());
}

void ClickOn(wxWindow* window) {
  ASSERT_NE(window, nullptr);
  wxUIActionSimulator pointer;
  pointer.MouseMove(window->GetScreenRect().GetPosition() + window->GetSize() / 2);
  pointer.MouseClick();
  ASSERT_TRUE(HandleSimulatedInput());
}

void ChooseRadioButton(wxRadioButton* radio) {
  if (!radio) {
    ADD_FAILURE() << "no such radio button";
    return;
  }
  radio->SetValue(true);
  wxCommandEvent click(wxEVT_RADIOBUTTON, radio->GetId());
  click.SetEventObject(radio);
  click.SetInt(1);
  radio->ProcessWindowEvent(click);
}

wxImage WindowPixelsOnScreen(wxWindow* window) {
  if (!window) return wxImage();
  GdkWindow* drawn = window->GTKGetDrawingWindow();
  const wxSize size = window->GetClientSize();
  if (!drawn || size.x <= 0 || size.y <= 0) return wxImage();
  // What the window showed last: the display's pixels at the window's place, read from the root
  // window once the X server has done every request sent so far.
  GdkDisplay* display = gdk_window_get_display(drawn);
  gdk_display_sync(display);
  int left = 0;
  int top = 0;
  gdk_window_get_origin(drawn, &left, &top);
  GdkPixbuf* pixels =
      gdk_pixbuf_get_from_window(gdk_screen_get_root_window(gdk_window_get_screen(drawn)), left, top, size.x, size.y);
  if (!pixels) return wxImage();
  wxImage image(size.x, size.y, false);
  const int stride = gdk_pixbuf_get_rowstride(pixels);
  const int channels = gdk_pixbuf_get_n_channels(pixels);
  const guchar* data = gdk_pixbuf_get_pixels(pixels);
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x) {
      const guchar* p = data + y * stride + x * channels;
      image.SetRGB(x, y, p[0], p[1], p[2]);
    }
  g_object_unref(pixels);
  return image;
}

bool SaveWindowScreenshot(wxWindow* window, const std::filesystem::path& file) {
  if (!window) return false;
  window->Update();
  // GTK draws the widget tree (native controls included) into an off-screen cairo surface.
  GtkWidget* widget = window->GetHandle();
  if (!widget) return false;
  const int width = gtk_widget_get_allocated_width(widget);
  const int height = gtk_widget_get_allocated_height(widget);
  if (width <= 1 || height <= 1) return false;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  gtk_widget_draw(widget, cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const bool ok = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}
