// Tells whether the X pointer is visible where it is now: prints "shown" or "hidden" (a
// cursor image with no opaque pixel, as a program sets to hide the pointer). Asks the XFixes
// extension for the cursor's image. Usage: pointer_shown

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "pointer_shown: cannot open the display\n");
    return 1;
  }
  int event_base = 0, error_base = 0;
  if (!XFixesQueryExtension(display, &event_base, &error_base)) {
    std::fprintf(stderr, "pointer_shown: the display has no XFixes extension\n");
    return 1;
  }
  XFixesCursorImage* image = XFixesGetCursorImage(display);
  if (!image) {
    std::fprintf(stderr, "pointer_shown: no cursor image\n");
    return 1;
  }
  bool opaque = false;
  for (int i = 0; i < int(image->width) * int(image->height); ++i) {
    // Pixels are ARGB in longs; alpha is the top byte.
    if ((image->pixels[i] >> 24) & 0xFF) opaque = true;
  }
  std::printf("%s\n", opaque ? "shown" : "hidden");
  XFree(image);
  XCloseDisplay(display);
  return 0;
}
