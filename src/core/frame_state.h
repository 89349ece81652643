#pragma once
// The state of the run that every layer reads, as records by lifetime: the
// frame clock, what the session holds, the window, the pointer. Each
// member's initialiser is its value at the start of the run; reset gives
// none of them back, but for the pointer's button and the window's
// full-screen flag (app/reset).

#include <cstdint>

// The clock, written only by the frame driver (app/frame) and read
// everywhere.
struct FrameClock {
  int elapsedMs = 0;           // GLUT elapsed ms, sampled once per frame; the seed
  float elapsedSeconds = 0;    // the run's clock in seconds (clockMs * 0.001)
  int64_t clockMs = 0;         // milliseconds since GLUT started, never wrapping
  int lastFrameMs = 0;         // elapsedMs of the previous frame
  float frameDelta = 0;        // clamped seconds since the previous frame
  int framesThisSecond = 0;    // frames toward the next rate update
  double nextFpsUpdate = 1.0;  // elapsedSeconds of the next rate update
  int framesPerSecond = 30;    // frames counted in the last whole second
};
extern FrameClock frameClock;

// What the run holds whatever reset does: the panel and the help screen
// stay as the user left them, the letterbox cycle re-synchronises itself.
// Written by the keys, the mouse, the panel and the frame driver.
struct Session {
  int panelOpen = 0;       // the control panel is shown and operated
  int helpShown = 0;       // the help screen is shown
  int letterboxStep = 0;   // -5 to 6; the l key's cycle, letterbox = abs(letterboxStep)
  int clearNextFrame = 0;  // one-time colour clear in the next frame
};
extern Session session;

// The window as the program means it. The size is what the reshape
// callback (or a given window's ConfigureNotify) last reported, written by
// platform alone: the window's one size, which the frame and every reader
// in it take through currentWindowGeometry() (core/window_geometry).
struct WindowState {
  int windowWidth = 0;
  int windowHeight = 0;
  // The window is meant to be full-screen: the f key switches it, the
  // cursor rule reads it. Reset sets it without touching the window, and a
  // --window start clears it after the first reset.
  int fullScreen = 1;
};
extern WindowState windowState;

// The pointer as the mouse callbacks (input/mouse) last saw it, read once
// a frame by the manual camera and the panel.
constexpr int kPointerCentreX = 500;  // pointerCentre, GLUT window pixels
constexpr int kPointerCentreY = 500;
struct Pointer {
  int pointerDX = 0;       // pointer x - 500 at the last mouse event
  int pointerDY = 0;       // pointer y - 500 (y down, as GLUT reports)
  int warpPending = 0;     // a mouse event came since the last warp; the camera clears it
  int leftButtonDown = 0;  // the left button is held; reset lets it go
};
extern Pointer pointer;
