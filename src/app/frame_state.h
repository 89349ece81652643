#pragma once
// Frame state shared by every subsystem: the clock, the frame delta, the
// window size and the few flags the frame driver acts on. Written by the
// frame driver (clock values), the shell (window size) and the input and
// panel commands (flags); read everywhere.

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

// Puts every value above back to its start, for tests and soak runs.
void resetFrameState();

// GLUT's current window size (glutGet of GLUT_WINDOW_WIDTH and _HEIGHT). On
// X11 each such glutGet is a round trip to the X server, about 40 us under
// Xvfb, and a frame with the help screen and the panel open needs the size
// some 75 times. So a frame asks GLUT once, as it starts, and every reader
// inside the frame gets that answer; outside a frame (input callbacks, tests
// calling a drawing routine on its own) GLUT is asked on every call.
int currentWindowWidth();
int currentWindowHeight();
// The frame driver's brackets around one frame.
void holdWindowSize();
void releaseWindowSize();
