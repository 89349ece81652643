#pragma once
// The shell: GLUT's idle, display, reshape and window status callbacks,
// their registration, the pacing of frames, and the signals that end a run.

void onIdle();
void onDisplay();
void onReshape(int width, int height);
// GLUT's window status callback: no frames while the window is unseen.
void onWindowStatus(int status);
// Registers every callback, in the order the entry uses.
void registerCallbacks();

// SIGTERM, SIGINT and SIGHUP end the run at the next frame or wake: the
// handler only notes the signal, and endIfSignalled() runs the shutdown.
void catchEndSignals();
void endIfSignalled();

// For a frame loop of its own (a given window): when the next frame is
// due, and the frame itself, paced and counted as the display callback's.
struct Pace;
Pace nextFramePace();
void drawPacedFrame();
// Whether that window can be seen, as the window status callback tells it
// of GLUT's: no frames while not, and the frame rate restarts once it is.
void setGivenWindowSeen(bool seen);
