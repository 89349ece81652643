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

// A window of the test's own where xlogo cannot serve: inside another
// window (an ancestor to unmap), over others (a cover), with an alpha
// channel (depth 32, as a compositing desktop's windows may have), or one
// that nothing can be drawn in (InputOnly). White and mapped, for the life
// of the object.
class TestWindow {
 public:
  enum class Kind { Plain, Argb, NoDrawing };  // NoDrawing: InputOnly
  TestWindow(::Display* d, ::Window parent, int x, int y, int width, int height,
             Kind kind = Kind::Plain);
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;
  // 0 when the screen offers no such visual.
  ::Window id() const { return window_; }
  std::string idText() const;

 private:
  ::Display* display_;
  ::Window window_ = 0;
  unsigned long colormap_ = 0;
};

// Waits for the scene in a host that is not Orvel's: the harness's
// first-picture wait would take the host's own picture for ours, so the
// first frame is the first that covers the white (xlogo's, a TestWindow's).
// Past the fade-in: a frame begun two seconds after that one is shown.
bool waitForSceneInHost(Orvel& o, bool pastFadeIn);
// Waits until two screenshots 300 ms apart differ over 1 % of the watched
// window (the flower never stands still while frames come); the last one.
bool waitMoving(Orvel& o, double timeoutSeconds, Image* last = nullptr);

// Whether the window is viewable (mapped, and every ancestor mapped), and
// a bounded wait for it to become so or not.
bool viewable(::Display* d, ::Window w);
bool waitViewable(::Display* d, ::Window w, bool wanted, double timeoutSeconds);
void mapWindow(::Display* d, ::Window w, bool mapped);
// The first child of a window, made by whichever client (Orvel's, in a host).
::Window firstChild(::Display* d, ::Window w);

// Share of a depth-32 window's pixels whose alpha is not full: the pixels a
// compositing manager would show as see-through. -1 when the window is not
// of depth 32 or cannot be read.
double partialAlphaShare(::Display* d, ::Window w);

// Share of pixels inside a rectangle (top-left origin) that are near
// white (every channel 200 or more): xlogo's background.
double whiteShare(const Image& img, int x0, int y0, int x1, int y1);
// Pixels inside a rectangle with a channel of 80 or more: something drawn.
int litPixels(const Image& img, int x0, int y0, int x1, int y1);

}  // namespace e2e
