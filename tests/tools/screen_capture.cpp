// Saves the whole X screen as a PNG file: lumvia_screen_capture <file.png>
// Used by scripts/run on a headless machine and by tests that look at the real program.
#include <cstdio>

#include <gdk/gdk.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: lumvia_screen_capture <file.png>\n");
    return 2;
  }
  if (!gdk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "lumvia_screen_capture: cannot open the display\n");
    return 1;
  }
  GdkWindow* root = gdk_get_default_root_window();
  const int width = gdk_window_get_width(root);
  const int height = gdk_window_get_height(root);
  GdkPixbuf* picture = gdk_pixbuf_get_from_window(root, 0, 0, width, height);
  if (!picture) {
    std::fprintf(stderr, "lumvia_screen_capture: cannot read the screen\n");
    return 1;
  }
  GError* error = nullptr;
  const gboolean saved = gdk_pixbuf_save(picture, argv[1], "png", &error, nullptr);
  g_object_unref(picture);
  if (!saved) {
    std::fprintf(stderr, "lumvia_screen_capture: %s\n", error ? error->message : "cannot write the file");
    if (error) g_error_free(error);
    return 1;
  }
  return 0;
}
