/*
 * Sends focus and resize requests to the X server, picks keysyms by a wrapping index and reads a
 * process's resident memory from /proc, with no state kept between calls.
 */
#include "e2e/reliability_x.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace relx {

void focus(Display* display, Window window) {
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  // Without the flush the request could sit in Xlib's buffer. Nothing here waits for the server to
  // act on it.
  XFlush(display);
}

void resize(Display* display, Window window, int width, int height) {
  XResizeWindow(display, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XFlush(display);
}

void screenSize(Display* display, int& width, int& height) {
  width = DisplayWidth(display, DefaultScreen(display));
  height = DisplayHeight(display, DefaultScreen(display));
}

unsigned long specialKeysym(int index) {
  static const KeySym kSyms[kSpecialKeyCount] = {
      XK_F1,    XK_F2,   XK_F3,    XK_F4,   XK_F5,   XK_F6,   XK_F7,
      XK_F8,    XK_F9,   XK_F10,   XK_F11,  XK_F12,  XK_Left, XK_Up,
      XK_Right, XK_Down, XK_Prior, XK_Next, XK_Home, XK_End,  XK_Insert};
  // Wraps round, so 21 gives F1 again. The index must not be negative.
  return kSyms[index % kSpecialKeyCount];
}

unsigned long controlKeysym(int index) {
  static const KeySym kSyms[kControlKeyCount] = {XK_Tab, XK_Return, XK_BackSpace, XK_Delete};
  return kSyms[index % kControlKeyCount];
}

long residentKb(pid_t pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/status", static_cast<int>(pid));
  FILE* f = std::fopen(path, "r");
  if (!f) return -1;
  char line[256];
  long kb = -1;
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, "VmRSS:", 6) == 0) {
      // strtol skips the padding and stops at the unit, so "VmRSS:  5120 kB" gives 5120. Without
      // such a line kb stays -1.
      kb = std::strtol(line + 6, nullptr, 10);
      break;
    }
  }
  std::fclose(f);
  return kb;
}

}  // namespace relx
