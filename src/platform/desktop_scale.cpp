// Reads what the desktop and the screen report for the overlay scale: the
// glue beside the pure choice (platform/overlay_scale.cpp).
#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cstdlib>
#include <string>

#include "core/overlay_fit.h"
#include "platform/overlay_scale.h"

namespace {
// The resources as screen 0's root window holds them now (what xrdb
// writes), the whole property whatever its length; XResourceManagerString
// keeps the string of the moment the display was opened. Null when there
// are none; XFree the result.
unsigned char* currentResources(Display* display) {
  if (display == nullptr) return nullptr;
  // Its length first, then all of it; a property that grew in between is
  // asked for again.
  long longs = 0;
  for (int attempt = 0; attempt < 4; ++attempt) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, RootWindow(display, 0), XA_RESOURCE_MANAGER, 0, longs, False,
                           XA_STRING, &type, &format, &count, &after, &data) != Success) {
      return nullptr;
    }
    if (type != XA_STRING || format != 8) {
      if (data != nullptr) XFree(data);
      return nullptr;
    }
    // Xlib ends the data with a zero byte of its own: it reads as a string.
    if (after == 0) return data;
    if (data != nullptr) XFree(data);
    longs += static_cast<long>((after + 3) / 4);
  }
  return nullptr;
}
}  // namespace

std::string xftDpiResource(const char* resources) {
  if (resources == nullptr) return "";
  XrmInitialize();
  XrmDatabase database = XrmGetStringDatabase(resources);
  if (database == nullptr) return "";
  char* type = nullptr;
  XrmValue value{};
  std::string found;
  if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr) {
    found = value.addr;
  }
  XrmDestroyDatabase(database);
  return found;
}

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
  // Every reshape reads them, and a resize storm brings many: a database
  // is built again only when the string has changed.
  static std::string lastResources;
  static std::string xftDpi;
  static bool read = false;
  unsigned char* resources = currentResources(glXGetCurrentDisplay());
  const char* text = reinterpret_cast<const char*>(resources);
  if (!read || lastResources != (text != nullptr ? text : "")) {
    lastResources = text != nullptr ? text : "";
    xftDpi = xftDpiResource(text);
    read = true;
  }
  if (resources != nullptr) XFree(resources);
  in.xftDpi = xftDpi.c_str();
  keepDesktopScale(desktopScale(in));
}
