#include "e2e/saver_support.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "e2e/citizen_support.h"

namespace e2e {

Host::Host(int x, int y, int width, int height) {
  if (std::system("command -v xlogo >/dev/null 2>&1") != 0) return;
  const std::string geometry = std::to_string(width) + "x" + std::to_string(height) + "+" +
                               std::to_string(x) + "+" + std::to_string(y);
  pid_ = fork();
  if (pid_ == 0) {
    execlp("xlogo", "xlogo", "-geometry", geometry.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
}

Host::~Host() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

::Window Host::waitShown(::Display* d, double timeoutSeconds) {
  const double end = now() + timeoutSeconds;
  while (now() < end) {
    const ::Window w = findWindowByName(d, "xlogo");
    XWindowAttributes a;
    if (w != 0 && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) {
      window_ = w;
      return w;
    }
    sleepMs(50);
  }
  return 0;
}

std::string Host::idText() const {
  char text[32];
  std::snprintf(text, sizeof text, "0x%lx", window_);
  return text;
}

bool resizeWindow(::Window w, int width, int height) {
  const std::string command = "xdotool windowsize " + std::to_string(w) + " " +
                              std::to_string(width) + " " + std::to_string(height);
  return std::system(command.c_str()) == 0;
}

Point pointer(::Display* d) {
  Point p;
  ::Window root, child;
  int wx, wy;
  unsigned mask;
  XQueryPointer(d, DefaultRootWindow(d), &root, &child, &p.x, &p.y, &wx, &wy, &mask);
  return p;
}

void putPointer(::Display* d, int x, int y) {
  XWarpPointer(d, 0, DefaultRootWindow(d), 0, 0, 0, 0, x, y);
  XSync(d, False);
}

::Window rootWindow(::Display* d) {
  return DefaultRootWindow(d);
}

bool windowSize(::Display* d, ::Window w, int& width, int& height) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a)) return false;
  width = a.width;
  height = a.height;
  return true;
}

void destroyWindow(::Display* d, ::Window w) {
  XDestroyWindow(d, w);
  XSync(d, False);
}

::Window goneWindowId(::Display* d) {
  const ::Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  destroyWindow(d, w);
  return w;
}

void CreationWatch::start() {
  XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
  XSync(display_, True);
}

int CreationWatch::created() {
  XSync(display_, False);
  int n = 0;
  while (XPending(display_) > 0) {
    XEvent e;
    XNextEvent(display_, &e);
    n += e.type == CreateNotify;
  }
  return n;
}

TestWindow::TestWindow(::Display* d, ::Window parent, int x, int y, int width, int height,
                       Kind kind)
    : display_(d) {
  const unsigned w = static_cast<unsigned>(width), h = static_cast<unsigned>(height);
  if (kind == Kind::Plain) {
    window_ = XCreateSimpleWindow(d, parent, x, y, w, h, 0, BlackPixel(d, DefaultScreen(d)),
                                  WhitePixel(d, DefaultScreen(d)));
  } else if (kind == Kind::NoDrawing) {
    XSetWindowAttributes none{};
    window_ = XCreateWindow(d, parent, x, y, w, h, 0, 0, InputOnly, CopyFromParent, 0, &none);
  } else {
    XVisualInfo argb{};
    if (!XMatchVisualInfo(d, DefaultScreen(d), 32, TrueColor, &argb)) return;
    colormap_ = XCreateColormap(d, DefaultRootWindow(d), argb.visual, AllocNone);
    XSetWindowAttributes set{};
    set.colormap = colormap_;
    set.background_pixel = 0xFFFFFFFF;  // white, opaque
    set.border_pixel = 0;
    window_ = XCreateWindow(d, parent, x, y, w, h, 0, 32, InputOutput, argb.visual,
                            CWColormap | CWBackPixel | CWBorderPixel, &set);
  }
  XMapWindow(d, window_);
  XSync(d, False);
}

TestWindow::~TestWindow() {
  if (window_ != 0) XDestroyWindow(display_, window_);
  if (colormap_ != 0) XFreeColormap(display_, colormap_);
  XSync(display_, False);
}

std::string TestWindow::idText() const {
  char text[32];
  std::snprintf(text, sizeof text, "0x%lx", window_);
  return text;
}

bool waitForSceneInHost(Orvel& o, bool pastFadeIn) {
  const Image first = o.screenshotUntil(
      [](const Image& img) {
        return img.width > 0 && whiteShare(img, 0, 0, img.width, img.height) < 0.5;
      },
      30);
  if (first.width == 0 || whiteShare(first, 0, 0, first.width, first.height) >= 0.5) {
    return false;
  }
  if (!pastFadeIn) return true;
  sleepMs(2100);
  return o.waitFrames(2);
}

bool waitMoving(Orvel& o, double timeoutSeconds, Image* last) {
  const double end = now() + timeoutSeconds;
  double moved = 0;
  Image b;
  while (moved < 0.01 && now() < end) {
    const Image a = o.screenshot();
    sleepMs(300);
    b = o.screenshot();
    moved = changedShare(a, b);
  }
  if (last != nullptr) *last = b;
  return moved >= 0.01;
}

bool viewable(::Display* d, ::Window w) {
  XWindowAttributes a;
  return XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
}

bool waitViewable(::Display* d, ::Window w, bool wanted, double timeoutSeconds) {
  const double end = now() + timeoutSeconds;
  while (viewable(d, w) != wanted) {
    if (now() >= end) return false;
    sleepMs(20);
  }
  return true;
}

void mapWindow(::Display* d, ::Window w, bool mapped) {
  if (mapped) {
    XMapWindow(d, w);
  } else {
    XUnmapWindow(d, w);
  }
  XSync(d, False);
}

::Window firstChild(::Display* d, ::Window w) {
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(d, w, &root, &parent, &children, &count)) return 0;
  const ::Window first = count > 0 ? children[0] : 0;
  if (children != nullptr) XFree(children);
  return first;
}

double partialAlphaShare(::Display* d, ::Window w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a) || a.depth != 32) return -1;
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

double whiteShare(const Image& img, int x0, int y0, int x1, int y1) {
  long white = 0, n = 0;
  for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) {
      const unsigned char* p = img.at(x, y);
      white += p[0] >= 200 && p[1] >= 200 && p[2] >= 200;
      ++n;
    }
  }
  return n ? static_cast<double>(white) / n : 0;
}

int litPixels(const Image& img, int x0, int y0, int x1, int y1) {
  int lit = 0;
  for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) {
      const unsigned char* p = img.at(x, y);
      lit += std::max({p[0], p[1], p[2]}) >= 80;
    }
  }
  return lit;
}

}  // namespace e2e
