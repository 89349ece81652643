#pragma once
// The shell: GLUT's idle, display, reshape and window status callbacks,
// their registration, the pacing of frames, and the signals that end a run.

#include "platform/draw_limits.h"

void onIdle();
void onDisplay();
void onReshape(int width, int height);
// GLUT's keyboard callback: the key's command, then, while the window is
// unseen and no frame will come to do it, the end of an exit the key made
// due.
void onShellKeyboard(unsigned char key, int x, int y);
// GLUT's window status callback: no frames while the window is unseen.
void onWindowStatus(int status);
// Registers every callback, in the order the entry uses.
void registerCallbacks();

// SIGTERM, SIGINT and SIGHUP end the run, by that signal's default action,
// so that a parent sees the signal. Until startNotingEndSignals(), called
// just before the main loop (or the given window's loop) starts, the
// handler ends the process at once; from then on it only notes the signal,
// and endIfSignalled() at the next frame or wake runs the shutdown and the
// cleanup at exit, then raises the signal again. Call catchEndSignals
// before registering any cleanup at exit, so that all of it runs first.
void catchEndSignals();
void startNotingEndSignals();
void endIfSignalled();

// The shell's timer wakes taken so far (stale ones not counted): tests
// count them to see how often a hidden window wakes.
int shellWakes();

// For a frame loop of its own (a given window): when the next frame is
// due, and the frame itself, paced and counted as the display callback's.
struct Pace;
Pace nextFramePace();
void drawPacedFrame();

// Reads the driver's limits once its context is current; until then, and
// where it tells none, the software swap's bound (draw_limits.h) holds. A
// frame that comes due while the window is above them is skipped, with one line
// on stderr the first time.
void readDrawLimits();
const DrawLimits& currentDrawLimits();
// Whether that window can be seen, as the window status callback tells it
// of GLUT's: no frames while not, and the frame rate restarts once it is.
void setGivenWindowSeen(bool seen);
