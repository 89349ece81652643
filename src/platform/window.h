#pragma once
// The window seam's table for GLUT's own window (core/window.h), which the
// entry installs before the window is made.
#include "core/window.h"

const WindowSeam& glutWindowSeam();
// The screen's size as GLUT reports it; a given window's table answers
// with it too, since GLUT still reports the screen there.
void glutScreenSize(int& width, int& height);
// After each reshape of GLUT's window: a full screen the window manager
// gave back on its way out is made the screen's size again
// (window_switch.h).
void keepFullScreenAlone();
