#pragma once
// Windows for the e2e tests, through Xlib: the connection; finding a
// window, its place and size; waiting for it to be viewable or to have a
// size; mapping, minimising, resizing and focusing it as a window manager
// or its owner would; the pointer; what the screen shows of a window; and
// the windows a test brings of its own: xlogo as a host or a cover, openbox
// as the window manager, and plain X windows of kinds xlogo cannot give.
#include <string>
#include <vector>

#include "e2e/support/pixels.h"
#include "e2e/support/processes.h"

// Xlib's own types, declared without its header: Xlib.h defines macros
// (None, Bool, Status...) that collide with GoogleTest in the test files.
typedef struct _XDisplay Display;
typedef unsigned long Window;

namespace e2e {

// The screen script/test gives its Xvfb.
constexpr int kScreenW = 1024;
constexpr int kScreenH = 768;

// A connection to DISPLAY's server, tried again for a while: Xvfb now and
// then hangs up a connection opened right after another client went away,
// and accepts one a moment later. From then on an X error fails only its
// own request, where Xlib's default ends the process: a window that is gone
// or half off the screen is an answer for the test. Null if none came.
::Display* openDisplay(double timeoutSeconds = 5);

::Window rootWindow(::Display* d);
// Size of the default screen.
void screenSize(::Display* d, int& width, int& height);

struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;  // relative to the root window
};
// The window's place and size; all 0 when it cannot be read (gone).
Geometry geometry(::Display* d, ::Window w);
// Waits until the window has this size.
bool waitForSize(::Display* d, ::Window w, int width, int height, double timeoutSeconds);

// The first window of this name in the tree under the root, or 0.
::Window findWindowByName(::Display* d, const char* name);
// The first child of a window, made by whichever client (Orvel's, in a host).
::Window firstChild(::Display* d, ::Window w);
// The children of a window in their stacking order, the lowest first.
std::vector<::Window> stackingOrder(::Display* d, ::Window parent);
// Puts a window under its siblings, as its owner or a window manager would.
void lowerWindow(::Display* d, ::Window w);
// The id as a settings dialog passes it ("0x" and hex digits).
std::string windowIdText(::Window w);
// An id that names no window: one made by this connection and destroyed.
::Window goneWindowId(::Display* d);

// Whether the window is viewable (mapped, and every ancestor mapped), and
// a bounded wait for it to become so or not. A window that cannot be read
// is neither: the wait for it to go unseen does not end on a window gone.
bool viewable(::Display* d, ::Window w);
bool waitViewable(::Display* d, ::Window w, bool wanted, double timeoutSeconds);
// Maps or unmaps the window, as its owner would.
void mapWindow(::Display* d, ::Window w, bool mapped);
// Iconifies the window through the window manager (ICCCM), or maps it
// again, raised.
void minimise(::Display* d, ::Window w);
void restore(::Display* d, ::Window w);
// Sets the window's size as a window manager or its owner would: the
// window's client gets a configure event.
void resize(::Display* d, ::Window w, int width, int height);
// Gives the window the keyboard focus, so keys reach it wherever the
// pointer is.
void focus(::Display* d, ::Window w);
// Destroys a window of any client, as its owner going would.
void destroyWindow(::Display* d, ::Window w);

// Where the pointer is, on the root window; -1, -1 when it cannot be read.
struct Point {
  int x = -1, y = -1;
};
Point pointer(::Display* d);
void putPointer(::Display* d, int x, int y);

// What the screen shows where the window is: the screenshot of a window of
// any client, its size, in window coordinates. Full screen without a window
// manager may leave a window at (1, 1) or (-1, -1), reaching a pixel past
// the root; the part off the screen stays black. Empty when the window
// cannot be read or lies wholly off the screen.
Image screenshot(::Display* d, ::Window w);
// Share of a depth-32 window's pixels whose alpha is not full: the pixels a
// compositing manager would show as see-through. -1 when the window is not
// of depth 32 or cannot be read.
double partialAlphaShare(::Display* d, ::Window w);

// The atoms of the root window's properties now. The test servers do not
// reset between tests, so what a window manager or the screensaver daemon
// sets on the root stays there after it has gone, unless deleted.
std::vector<unsigned long> rootProperties();
// Deletes the root window's properties other than these.
void deleteRootPropertiesBut(const std::vector<unsigned long>& kept);

// Counts the windows made anywhere on the screen from start() on.
class CreationWatch {
 public:
  explicit CreationWatch(::Display* d) : display_(d) {}
  void start();  // forgets what came before
  int created();

 private:
  ::Display* display_;
};

// xlogo at a place and size of the test's choosing, for the life of the
// object: a window that is not ours to draw in, or, over the whole screen,
// a cover over every other window. Without a window manager X keeps the
// geometry asked for.
class Host {
 public:
  Host(int x, int y, int width, int height);
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;
  bool installed() const { return xlogo_.started(); }
  // Waits until its window is viewable; its id, or 0.
  ::Window waitShown(::Display* d, double timeoutSeconds);
  std::string idText() const { return windowIdText(window_); }

 private:
  Process xlogo_;
  ::Window window_ = 0;
};

// openbox on the test's display for the life of the object. What it leaves
// on the root window (its workspaces, and the check window's id, which a
// later manager's start would be taken by) is deleted once it has gone.
class WindowManager {
 public:
  WindowManager();
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;
  bool installed() const { return openbox_.started(); }
  // Waits until the manager announces itself on the root window.
  bool waitReady(double timeoutSeconds);
  // Ends the manager (SIGTERM, as a session's end does) and waits for it:
  // it gives its windows back to the root at their size from before it
  // managed them. What it left on the root stays until the object goes.
  void stop();

 private:
  std::vector<unsigned long> rootProperties_;  // atoms on the root before the manager
  Process openbox_;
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
  std::string idText() const { return windowIdText(window_); }

 private:
  ::Display* display_;
  ::Window window_ = 0;
  unsigned long colormap_ = 0;
};

}  // namespace e2e
