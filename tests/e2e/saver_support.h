#pragma once
// Shared by the given-window e2e tests: a host window that is not ours, the
// pointer, and the share of a picture that has changed from another.
#include <sys/types.h>

#include <string>

#include "e2e/harness.h"

namespace e2e {

// xlogo at a place and size of the test's choosing, for the life of the
// object. Without a window manager X keeps the geometry asked for.
class Host {
 public:
  Host(int x, int y, int width, int height);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;
  bool installed() const { return pid_ != -1; }
  // Waits until its window is viewable; its id, or 0.
  ::Window waitShown(::Display* d, double timeoutSeconds);
  // The id as a settings dialog passes it.
  std::string idText() const;

 private:
  pid_t pid_ = -1;
  ::Window window_ = 0;
};

// Sets the window's size, as its owner would, through xdotool.
bool resizeWindow(::Window w, int width, int height);

// Where the pointer is, on the root window.
struct Point {
  int x = -1, y = -1;
};
Point pointer(::Display* d);
void putPointer(::Display* d, int x, int y);

::Window rootWindow(::Display* d);

// The window's size, or false when it is gone.
bool windowSize(::Display* d, ::Window w, int& width, int& height);
// Destroys a window of any client, as its owner going would.
void destroyWindow(::Display* d, ::Window w);
// An id that names no window: one made by this connection and destroyed.
::Window goneWindowId(::Display* d);

// Counts the windows made anywhere on the screen from start() on.
class CreationWatch {
 public:
  explicit CreationWatch(::Display* d) : display_(d) {}
  void start();  // forgets what came before
  int created();

 private:
  ::Display* display_;
};

// Share of pixels inside a rectangle (top-left origin) that are near
// white (every channel 200 or more): xlogo's background.
double whiteShare(const Image& img, int x0, int y0, int x1, int y1);
// Pixels inside a rectangle with a channel of 80 or more: something drawn.
int litPixels(const Image& img, int x0, int y0, int x1, int y1);

}  // namespace e2e
