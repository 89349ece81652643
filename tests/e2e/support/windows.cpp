/*
 * Drives and inspects an X server for the tests: finds windows by name, waits on their state,
 * reads pixels back and runs small helper clients. Functions that take a Display expect one from
 * openDisplay, which also installs the error handler that turns a request on a vanished window
 * into a failed result instead of an exit. Changes are followed by XSync where the server must
 * have handled them on return, and by XFlush where sending is enough, the effect then being waited
 * for by polling. WindowManager records the root window's properties before starting openbox, so
 * that its destructor can remove what was added since.
 */
#include "e2e/support/windows.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "e2e/support/clock.h"

namespace e2e {

namespace {
// Xlib's default handler prints the error and exits the process. Windows of other clients can
// vanish between two requests, so errors are swallowed here and callers go by the return values. A
// lost connection is an I/O error and does not come through this handler.
int ignoreXError(Display*, XErrorEvent*) {
  return 0;
}

// The window's map state, or -1 when it cannot be read.
int mapState(Display* d, Window w) {
  XWindowAttributes a;
  return w != 0 && XGetWindowAttributes(d, w, &a) ? a.map_state : -1;
}

bool hasName(Display* d, Window w, const char* want) {
  char* name = nullptr;
  bool match = false;
  if (XFetchName(d, w, &name) && name) {
    match = std::strcmp(name, want) == 0;
    XFree(name);
  }
  return match;
}

// Depth first, testing a window before its children, so an outer window wins over an inner one of
// the same name. A window that vanishes during the walk makes XQueryTree fail, which ends only
// that branch.
Window findByName(Display* d, Window root, const char* want) {
  if (hasName(d, root, want)) return root;
  Window rootRet, parent, *children = nullptr;
  unsigned int n = 0;
  if (!XQueryTree(d, root, &rootRet, &parent, &children, &n)) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < n && !found; ++i) found = findByName(d, children[i], want);
  if (children) XFree(children);
  return found;
}
}  // namespace

// The caller owns the connection and closes it. The first attempt comes before the clock is looked
// at, so a timeout of 0 still tries once. The error handler is set for the whole process, not for
// this connection alone.
Display* openDisplay(double timeoutSeconds) {
  XSetErrorHandler(ignoreXError);
  const double end = now() + timeoutSeconds;
  Display* d = XOpenDisplay(nullptr);
  while (!d && now() < end) {
    sleepMs(50);
    d = XOpenDisplay(nullptr);
  }
  return d;
}

Window rootWindow(Display* d) {
  return DefaultRootWindow(d);
}

void screenSize(Display* d, int& width, int& height) {
  width = DisplayWidth(d, DefaultScreen(d));
  height = DisplayHeight(d, DefaultScreen(d));
}

Geometry geometry(Display* d, Window w) {
  Geometry g;
  if (!w) return g;
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a)) return g;
  Window child;
  // The attributes' own x and y are relative to the parent, which is a frame once a window manager
  // has reparented the window. Translating the window's corner gives its place on the root
  // instead.
  XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &g.x, &g.y, &child);
  g.width = a.width;
  g.height = a.height;
  return g;
}

bool waitForSize(Display* d, Window w, int width, int height, double timeoutSeconds) {
  const double end = now() + timeoutSeconds;
  while (now() < end) {
    const Geometry g = geometry(d, w);
    if (g.width == width && g.height == height) return true;
    sleepMs(50);
  }
  return false;
}

Window findWindowByName(Display* d, const char* name) {
  return findByName(d, DefaultRootWindow(d), name);
}

Window firstChild(Display* d, Window w) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(d, w, &root, &parent, &children, &count)) return 0;
  // XQueryTree lists children from bottom to top, so this is the lowest in the stack, not the
  // topmost.
  const Window first = count > 0 ? children[0] : 0;
  if (children != nullptr) XFree(children);
  return first;
}

std::vector<Window> stackingOrder(Display* d, Window parent) {
  Window root = 0, up = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(d, parent, &root, &up, &children, &count)) return {};
  // Bottom first, topmost last. Without children the pointer is null and the count 0, which makes
  // an empty range.
  std::vector<Window> order(children, children + count);
  if (children != nullptr) XFree(children);
  return order;
}

void lowerWindow(Display* d, Window w) {
  XLowerWindow(d, w);
  XSync(d, False);
}

std::string windowIdText(Window w) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%lx", w);
  return text;
}

// The id was really allocated and then destroyed, so it is well formed but names no window.
Window goneWindowId(Display* d) {
  const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  destroyWindow(d, w);
  return w;
}

bool viewable(Display* d, Window w) {
  return mapState(d, w) == IsViewable;
}

bool waitViewable(Display* d, Window w, bool wanted, double timeoutSeconds) {
  const double end = now() + timeoutSeconds;
  for (;;) {
    const int state = mapState(d, w);
    // An unreadable state is -1 and fits neither wish: waiting for a destroyed window to become
    // not viewable runs into the timeout.
    if (state >= 0 && (state == IsViewable) == wanted) return true;
    if (now() >= end) return false;
    sleepMs(20);
  }
}

void mapWindow(Display* d, Window w, bool mapped) {
  if (mapped) {
    XMapWindow(d, w);
  } else {
    XUnmapWindow(d, w);
  }
  XSync(d, False);
}

void minimise(Display* d, Window w) {
  // This only sends a request to the root window, so it takes a running window manager to act on
  // it.
  XIconifyWindow(d, w, DefaultScreen(d));
  XFlush(d);
}

void restore(Display* d, Window w) {
  XMapRaised(d, w);
  XFlush(d);
}

void resize(Display* d, Window w, int width, int height) {
  XResizeWindow(d, w, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XFlush(d);
}

void focus(Display* d, Window w) {
  // The server refuses focus to a window that is not viewable; that error is swallowed, so wait
  // for the window to be viewable first.
  XSetInputFocus(d, w, RevertToParent, CurrentTime);
  XFlush(d);
}

void destroyWindow(Display* d, Window w) {
  XDestroyWindow(d, w);
  XSync(d, False);
}

Point pointer(Display* d) {
  Point p;
  Window root, child;
  int wx, wy;
  unsigned mask;
  if (!XQueryPointer(d, DefaultRootWindow(d), &root, &child, &p.x, &p.y, &wx, &wy, &mask)) {
    // XQueryPointer also fails when the pointer is on another screen, having already filled in
    // coordinates that belong to that screen.
    p = Point{};
  }
  return p;
}

void putPointer(Display* d, int x, int y) {
  XWarpPointer(d, 0, DefaultRootWindow(d), 0, 0, 0, 0, x, y);
  XSync(d, False);
}

// Reads the root at the window's place, so whatever covers the window is in the picture too. The
// image keeps the window's full size, with parts off the screen left black.
Image screenshot(Display* d, Window w) {
  Image img;
  const Geometry g = geometry(d, w);
  if (g.width <= 0 || g.height <= 0) return img;
  // XGetImage fails (and Xlib exits) on a rectangle outside the root, so
  // only what lies on the screen is read.
  int x0 = std::max(g.x, 0), y0 = std::max(g.y, 0);
  int x1 = g.x + g.width, y1 = g.y + g.height;
  XWindowAttributes root;
  if (XGetWindowAttributes(d, DefaultRootWindow(d), &root)) {
    x1 = std::min(x1, root.width);
    y1 = std::min(y1, root.height);
  }
  if (x1 <= x0 || y1 <= y0) return img;
  XImage* x = XGetImage(d, DefaultRootWindow(d), x0, y0, x1 - x0, y1 - y0, AllPlanes, ZPixmap);
  if (!x) return img;
  img.width = g.width;
  img.height = g.height;
  img.rgb.assign(static_cast<size_t>(g.width) * g.height * 3, 0);
  // The common 32-bit little-endian layout is read directly: a call per
  // pixel makes a screenshot slow enough in the sanitizer build to miss
  // frames.
  const bool direct = x->bits_per_pixel == 32 && x->byte_order == LSBFirst &&
                      x->red_mask == 0xFF0000 && x->green_mask == 0xFF00 && x->blue_mask == 0xFF;
  for (int yy = 0; yy < y1 - y0; ++yy) {
    const unsigned char* row = reinterpret_cast<const unsigned char*>(x->data) +
                               static_cast<size_t>(yy) * x->bytes_per_line;
    for (int xx = 0; xx < x1 - x0; ++xx) {
      // Shifts from the clipped rectangle back to window coordinates. A window at x = -10, 100
      // wide, is read from x0 = 0 to x1 = 90, and its first pixel read lands in column 10.
      const size_t at = static_cast<size_t>(yy + y0 - g.y) * g.width + (xx + x0 - g.x);
      unsigned char* o = &img.rgb[at * 3];
      if (direct) {
        // Little-endian 0x00RRGGBB lies in memory as blue, green, red, unused.
        o[0] = row[xx * 4 + 2];
        o[1] = row[xx * 4 + 1];
        o[2] = row[xx * 4];
        continue;
      }
      unsigned long p = XGetPixel(x, xx, yy);
      o[0] = (p >> 16) & 0xFF;
      o[1] = (p >> 8) & 0xFF;
      o[2] = p & 0xFF;
    }
  }
  XDestroyImage(x);
  return img;
}

double partialAlphaShare(Display* d, Window w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a) || a.depth != 32) return -1;
  // The bits no colour mask claims are the alpha: masks 0xFF0000, 0xFF00 and 0xFF leave
  // 0xFF000000. A pixel counts as partial unless all of these bits are set, so 3 such pixels of 12
  // give 0.25.
  const unsigned long alpha =
      0xFFFFFFFFul & ~(a.visual->red_mask | a.visual->green_mask | a.visual->blue_mask);
  if (alpha == 0) return -1;
  XImage* img = XGetImage(d, w, 0, 0, static_cast<unsigned>(a.width),
                          static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
  if (img == nullptr) return -1;
  long partial = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) partial += (XGetPixel(img, x, y) & alpha) != alpha;
  }
  XDestroyImage(img);
  return static_cast<double>(partial) / (static_cast<double>(a.width) * a.height);
}

std::vector<unsigned long> rootProperties() {
  std::vector<unsigned long> list;
  Display* d = openDisplay();
  if (!d) return list;
  int n = 0;
  Atom* atoms = XListProperties(d, DefaultRootWindow(d), &n);
  if (atoms) list.assign(atoms, atoms + n);
  if (atoms) XFree(atoms);
  XCloseDisplay(d);
  return list;
}

// Atoms are numbered by the server, not per connection, so a list taken over an earlier connection
// still compares correctly, as long as the server has not reset in between.
void deleteRootPropertiesBut(const std::vector<unsigned long>& kept) {
  Display* d = openDisplay();
  if (!d) return;
  int n = 0;
  Atom* atoms = XListProperties(d, DefaultRootWindow(d), &n);
  for (int i = 0; atoms && i < n; ++i) {
    if (std::find(kept.begin(), kept.end(), atoms[i]) == kept.end()) {
      XDeleteProperty(d, DefaultRootWindow(d), atoms[i]);
    }
  }
  if (atoms) XFree(atoms);
  XSync(d, False);
  XCloseDisplay(d);
}

void CreationWatch::start() {
  XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
  // True discards every event queued on this connection, so windows created before the start are
  // not counted.
  XSync(display_, True);
}

int CreationWatch::created() {
  // The round trip brings in all events the server has sent so far. The loop then drains the
  // queue, other event types included, so the next call counts only newer windows.
  XSync(display_, False);
  int n = 0;
  while (XPending(display_) > 0) {
    XEvent e;
    XNextEvent(display_, &e);
    n += e.type == CreateNotify;
  }
  return n;
}

Host::Host(int x, int y, int width, int height) {
  if (!e2e::installed("xlogo")) return;
  const std::string geometry = std::to_string(width) + "x" + std::to_string(height) + "+" +
                               std::to_string(x) + "+" + std::to_string(y);
  Launch launch;
  launch.argv = {"xlogo", "-geometry", geometry};
  xlogo_.start(launch);
}

Window Host::waitShown(Display* d, double timeoutSeconds) {
  const double end = now() + timeoutSeconds;
  while (now() < end) {
    const Window w = findWindowByName(d, "xlogo");
    if (w != 0 && viewable(d, w)) {
      window_ = w;
      return w;
    }
    sleepMs(50);
  }
  return 0;
}

WindowManager::WindowManager() {
  if (!e2e::installed("openbox")) return;
  // A check window left by a manager that has gone would pass for this
  // one's before it is up.
  rootProperties_ = rootProperties();
  if (Display* d = openDisplay()) {
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    XDeleteProperty(d, DefaultRootWindow(d), check);
    XSync(d, False);
    XCloseDisplay(d);
    // The snapshot was taken before the deletion and may still hold this atom. Left in the list,
    // it would make the destructor keep the property openbox sets.
    rootProperties_.erase(std::remove(rootProperties_.begin(), rootProperties_.end(), check),
                          rootProperties_.end());
  }
  Launch launch;
  launch.argv = {"openbox", "--sm-disable"};
  openbox_.start(launch);
}

WindowManager::~WindowManager() {
  if (!openbox_.started()) return;
  // The manager ends before the cleanup, so that it cannot set properties again behind it.
  openbox_.end();
  deleteRootPropertiesBut(rootProperties_);
}

void WindowManager::stop() {
  openbox_.end();
}

bool WindowManager::waitReady(double timeoutSeconds) {
  const double end = now() + timeoutSeconds;
  while (now() < end) {
    FILE* p = popen("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null", "r");
    char line[256] = {};
    const bool got = p && std::fgets(line, sizeof line, p) != nullptr;
    if (p) pclose(p);
    // xprop prints "window id" only when the property holds a window; otherwise its line says that
    // there is none.
    if (got && std::string(line).find("window id") != std::string::npos) return true;
    sleepMs(100);
  }
  return false;
}

TestWindow::TestWindow(Display* d, Window parent, int x, int y, int width, int height, Kind kind)
    : display_(d) {
  const unsigned w = static_cast<unsigned>(width), h = static_cast<unsigned>(height);
  if (kind == Kind::Plain) {
    window_ = XCreateSimpleWindow(d, parent, x, y, w, h, 0, BlackPixel(d, DefaultScreen(d)),
                                  WhitePixel(d, DefaultScreen(d)));
  } else if (kind == Kind::NoDrawing) {
    XSetWindowAttributes none{};
    // An InputOnly window must have depth 0 and no border. The value mask is 0, so nothing in the
    // attributes is read.
    window_ = XCreateWindow(d, parent, x, y, w, h, 0, 0, InputOnly, CopyFromParent, 0, &none);
  } else {
    XVisualInfo argb{};
    if (!XMatchVisualInfo(d, DefaultScreen(d), 32, TrueColor, &argb)) return;
    colormap_ = XCreateColormap(d, DefaultRootWindow(d), argb.visual, AllocNone);
    XSetWindowAttributes set{};
    // A visual other than the parent's needs a colormap of its own and an explicit border pixel,
    // or the server rejects the window with BadMatch.
    set.colormap = colormap_;
    set.background_pixel = 0xFFFFFFFF;  // white, opaque
    set.border_pixel = 0;
    window_ = XCreateWindow(d, parent, x, y, w, h, 0, 32, InputOutput, argb.visual,
                            CWColormap | CWBackPixel | CWBorderPixel, &set);
  }
  XMapWindow(d, window_);
  XSync(d, False);
}

// Uses the display passed to the constructor, so that connection must still be open here.
TestWindow::~TestWindow() {
  if (window_ != 0) XDestroyWindow(display_, window_);
  if (colormap_ != 0) XFreeColormap(display_, colormap_);
  XSync(display_, False);
}

}  // namespace e2e
