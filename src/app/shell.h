#pragma once
// The shell: one-time set-up, GLUT's idle, display, reshape and window
// status callbacks, the pacing of frames, and the shutdown that ends the
// exit sequence.

#include "app/command_line.h"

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
