#pragma once
// The window seam: everything the frame and the user interface ask of the
// window, the screen and the clock (but its size, which the reshape
// reports into windowState, core/frame_state.h), as one table of functions that
// platform/ fills at start, for GLUT's window or for a given one (a
// screensaver's). So no layer below platform asks which window it draws
// in, none calls GLUT or Xlib for these itself, and none needs GLUT or
// Xlib to link: until a table is installed every request is answered as
// by no window at all (a size of 0 x 0, a clock at 0, no OpenGL function,
// nothing done). A unit test may install a table of its own to see what a
// decision asks of the window.

// An OpenGL entry point beyond 1.1, as the context's library gives it.
using GlFunction = void (*)();

struct WindowSeam {
  int (*fullScreenState)();  // GLUT_FULL_SCREEN's answer
  void (*setCursor)(int glutCursor);
  void (*warpPointer)(int x, int y);
  void (*reshape)(int width, int height);
  void (*makeFullScreen)();
  // The f key's switch between a 600 x 600 window and full screen, which
  // platform follows up until the window is what was asked for.
  void (*switchToWindowed)();
  void (*switchToFullScreen)();
  void (*swapBuffers)();
  void (*redisplay)();
  int (*clockMs)();  // milliseconds since the toolkit started (GLUT_ELAPSED_TIME)
  void (*screenSize)(int& width, int& height);
  // Looked up by name in the context's library; null when it has none. The
  // caller decides from the context's version and extensions whether it
  // may be called.
  GlFunction (*lookUpGlFunction)(const char* name);
};

// Puts a table in force; every entry must be set.
void installWindowSeam(const WindowSeam& seam);
// The table in force: the installed one, or the no-window one.
const WindowSeam& windowSeam();
// The no-window table, for a test to start its own from.
const WindowSeam& noWindowSeam();

// The requests, as the layers below platform make them: each goes to the
// table in force.
int windowFullScreenState();
void setWindowCursor(int glutCursor);
void warpWindowPointer(int x, int y);
void reshapeWindow(int width, int height);
void makeWindowFullScreen();
void switchToWindowed();
void switchToFullScreen();
void swapWindowBuffers();
void requestRedisplay();
int windowClockMs();
void screenSize(int& width, int& height);
GlFunction lookUpGlFunction(const char* name);
