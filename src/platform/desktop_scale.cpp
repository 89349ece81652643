// Reads what the desktop and the screen report for the overlay scale: the
// glue beside the pure choice (platform/overlay_scale.cpp).
#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>

#include "core/overlay_fit.h"
#include "platform/overlay_scale.h"

namespace {
// How much of the resources is read, in 32-bit units: 64 KiB, far more
// than a desktop's resource database holds.
constexpr long kResourceLongs = 16384;
}  // namespace

namespace {
// The resources as screen 0's root window holds them now (what xrdb
// writes); XResourceManagerString keeps the string of the moment the
// display was opened. Null when there are none; XFree the result.
unsigned char* currentResources(Display* display) {
  if (display == nullptr) return nullptr;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, RootWindow(display, 0), XA_RESOURCE_MANAGER, 0, kResourceLongs,
                         False, XA_STRING, &type, &format, &count, &after, &data) != Success) {
    return nullptr;
  }
  // Xlib ends the data with a zero byte of its own: it reads as a string.
  if (data != nullptr && (type != XA_STRING || format != 8)) {
    XFree(data);
    data = nullptr;
  }
  return data;
}
}  // namespace

ScaleInputs readScaleInputs() {
  ScaleInputs in;
  in.requested = requestedOverlayScale();
  in.gdkScale = std::getenv("GDK_SCALE");
  in.screenWidth = glutGet(GLUT_SCREEN_WIDTH);
  in.screenHeight = glutGet(GLUT_SCREEN_HEIGHT);
  in.screenWidthMm = glutGet(GLUT_SCREEN_WIDTH_MM);
  in.screenHeightMm = glutGet(GLUT_SCREEN_HEIGHT_MM);
  return in;
}

void readDesktopScale() {
  ScaleInputs in = readScaleInputs();
  // GLUT's own connection: the resources are read where the window lives.
  unsigned char* resources = currentResources(glXGetCurrentDisplay());
  in.resources = reinterpret_cast<const char*>(resources);
  keepDesktopScale(desktopScale(in));
  if (resources != nullptr) XFree(resources);
}
