/*
 * Gives end-to-end tests a window owned by another process, direct Xlib access to windows and the
 * pointer, and pixel counts over screenshots. Host forks xlogo on construction and reaps it on
 * destruction; waitShown must succeed before idText gives a usable id. CreationWatch likewise
 * needs start() before created(), on one display connection.
 */
#include "e2e/saver_support.h"

#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace e2e {

Host::Host(int x, int y, int width, int height) {
  if (std::system("command -v xlogo >/dev/null 2>&1") != 0) return;
  const std::string geometry = std::to_string(width) + "x" + std::to_string(height) + "+" +
                               std::to_string(x) + "+" + std::to_string(y);
  pid_ = fork();
  if (pid_ == 0) {
    execlp("xlogo", "xlogo", "-geometry", geometry.c_str(), static_cast<char*>(nullptr));
    // Reached only if exec fails; _exit keeps the child from running the parent's exit handlers or
    // flushing its copied stdio buffers.
    _exit(127);
  }
}

Host::~Host() {
  // With pid_ still -1, kill would signal every process this user may signal.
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
    // A window can be found before it is mapped, so its id is kept only once it is viewable.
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
  // destroyWindow syncs, so the server has dropped the id before the caller passes it on.
  destroyWindow(d, w);
  return w;
}

void CreationWatch::start() {
  XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
  // True discards every queued event on this connection, not just creations.
  XSync(display_, True);
}

int CreationWatch::created() {
  XSync(display_, False);
  int n = 0;
  // Drains the queue, so a second call counts only newer windows.
  while (XPending(display_) > 0) {
    XEvent e;
    XNextEvent(display_, &e);
    n += e.type == CreateNotify;
  }
  return n;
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
  // A rectangle outside the image gives 0: x from 400 to 640 in a 400-wide image visits no pixel.
  return n ? static_cast<double>(white) / n : 0;
}

int litPixels(const Image& img, int x0, int y0, int x1, int y1) {
  int lit = 0;
  for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) {
      const unsigned char* p = img.at(x, y);
      // The brightest channel decides: (0, 0, 90) counts as lit.
      lit += std::max({p[0], p[1], p[2]}) >= 80;
    }
  }
  return lit;
}

}  // namespace e2e
