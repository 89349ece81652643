#pragma once
// Frame state shared by every subsystem: the clock, the frame delta, the
// window size, the pointer and the few flags the frame driver acts on.
// Written by the frame driver (clock values), platform's reshape callback
// (window size), the mouse callbacks (pointer) and the input and panel
// commands (flags); read everywhere.

#include <cstdint>

extern int elapsedMs;         // GLUT elapsed ms, sampled once per frame; the seed
extern float elapsedSeconds;  // the run's clock in seconds (clockMs * 0.001)
extern int64_t clockMs;       // milliseconds since GLUT started, never wrapping
extern int lastFrameMs;       // elapsedMs of the previous frame
extern float frameDelta;      // clamped seconds since the previous frame
extern int framesThisSecond;  // frames toward the next rate update
extern double nextFpsUpdate;  // elapsedSeconds of the next rate update
extern int framesPerSecond;   // frames counted in the last whole second
extern int paused;            // camera drifters stopped
extern int exiting;           // an exit fade is under way
extern float exitStartTime;   // start of the exit fade; meaningful only while exiting
extern int clearNextFrame;    // one-time colour clear in the next frame
extern int panelOpen;         // the control panel is shown and operated
extern int helpShown;         // the help screen is shown
extern int windowWidth;       // last size reported by the reshape callback
extern int windowHeight;

// The pointer as the mouse callbacks (input/mouse) last saw it, read once
// a frame by the manual camera and the panel.
constexpr int kPointerCentreX = 500;  // pointerCentre, GLUT window pixels
constexpr int kPointerCentreY = 500;
extern int pointerDX;       // pointer x - 500 at the last mouse event
extern int pointerDY;       // pointer y - 500 (y down, as GLUT reports)
extern int warpPending;     // a mouse event came since the last warp
extern int leftButtonDown;  // the left button is held

// Puts every value above back to its start, for tests and soak runs.
void resetFrameState();

// The window's real size and the overlay's logical size, from one place.
// Everything drawn in window pixels (the scene, the letterbox, the
// full-window quads) reads width and height; the overlays and the panel lay
// themselves out in logicalWidth x logicalHeight and are drawn scale times
// larger from the lower-left corner, so at most scale - 1 pixels at the
// right and top edges are left to the scene.
struct WindowGeometry {
  int width;
  int height;
  int scale;
  int logicalWidth;
  int logicalHeight;
};
WindowGeometry windowGeometry(int width, int height, int scale);
// Window pixels (counted from the left or bottom edge) to logical ones;
// rounds toward minus infinity, so a pointer left of the window stays so.
int toLogicalPixels(int windowPixels, int scale);
// A pointer in window pixels with y counted from the top, as X reports it,
// in logical pixels with y counted from the bottom, as the panel reads it.
// The rows left over at the top belong to no logical row inside the window.
struct LogicalPoint {
  int x;
  int y;
};
LogicalPoint logicalPointer(const WindowGeometry& g, int x, int yFromTop);

// The current geometry: the window's size (the window seam's windowSize: for
// GLUT's window a glutGet of GLUT_WINDOW_WIDTH and _HEIGHT) with the overlay scale fitted to it. On
// X11 each such glutGet is a round trip to the X server, about 40 us under Xvfb, and a frame with
// the help screen and the panel open needs the size some 75 times. So a frame asks GLUT once, as it
// starts, and every reader inside the frame gets that answer, scale included: the scale never
// changes within a frame. Outside a frame (input callbacks, tests calling a drawing routine on its
// own) GLUT is asked on every call.
WindowGeometry currentWindowGeometry();
int currentWindowWidth();
int currentWindowHeight();
// The frame driver's brackets around one frame. The sized form holds the
// given size instead of GLUT's.
void holdWindowSize();
void holdWindowSize(int width, int height);
void releaseWindowSize();
