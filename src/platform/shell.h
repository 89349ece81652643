#pragma once
// The shell: one-time set-up, GLUT's idle, display, reshape and window
// status callbacks, the pacing of frames, and the shutdown that ends the
// exit sequence.

#include "platform/command_line.h"

// What the command line asked of the start-up; set by the entry before
// initialise(), read by initialise() and the pacing callbacks. All off
// unless an option was given.
extern StartOptions startOptions;

void initialise();
void onIdle();
void onDisplay();
void onReshape(int width, int height);
// GLUT's window status callback: no frames while the window is unseen.
void onWindowStatus(int status);
// Deletes the star-field lists and every texture in the table.
void shutdown();
// Registers every callback, in the order the entry uses.
void registerCallbacks();

// The window the frames go to, GLUT's own or a given one: every call that
// needs a window goes through these, so no subsystem asks which it is. In a
// given window the cursor, the pointer and the window's size and state are
// its owner's, and those requests are skipped.
void windowSize(int& width, int& height);
int windowFullScreenState();  // GLUT_FULL_SCREEN's answer
void setWindowCursor(int glutCursor);
void warpWindowPointer(int x, int y);
void reshapeWindow(int width, int height);
void makeWindowFullScreen();
void swapWindowBuffers();
void requestRedisplay();

// SIGTERM, SIGINT and SIGHUP end the run at the next frame or wake: the
// handler only notes the signal, and endIfSignalled() runs the shutdown.
void catchEndSignals();
void endIfSignalled();

// For a frame loop of its own (a given window): when the next frame is
// due, and the frame itself, paced and counted as the display callback's.
struct Pace;
Pace nextFramePace();
void drawPacedFrame();
