#pragma once
// The window seam: everything the frame and the user interface ask of the
// window, the screen and the clock. platform/ answers it, for GLUT's window
// or for a given one (a screensaver's), so no layer below it asks which
// window it draws in, and none calls GLUT or Xlib for these itself. In a
// given window the cursor, the pointer and the window's size and state are
// its owner's, and those requests are skipped.

// The window's size in pixels (for GLUT's window a glutGet of
// GLUT_WINDOW_WIDTH and _HEIGHT: a round trip to the X server each).
void windowSize(int& width, int& height);
int windowFullScreenState();  // GLUT_FULL_SCREEN's answer
void setWindowCursor(int glutCursor);
void warpWindowPointer(int x, int y);
void reshapeWindow(int width, int height);
void makeWindowFullScreen();
void swapWindowBuffers();
void requestRedisplay();

// The f key's switch between a 600 x 600 window and full screen. The
// toolkit does not always carry a switch out as asked, so platform follows
// each one up until the window is what was asked for.
void switchToWindowed();
void switchToFullScreen();

// Milliseconds since the toolkit started (GLUT_ELAPSED_TIME).
int windowClockMs();
// The screen the window is on, in pixels.
void screenSize(int& width, int& height);

// An OpenGL entry point beyond 1.1, looked up by name in the context's
// library; null when the library has none. The caller decides from the
// context's version and extensions whether it may be called.
using GlFunction = void (*)();
GlFunction lookUpGlFunction(const char* name);
