#pragma once
// The window seam's table for GLUT's own window (core/window.h), which the
// entry installs before the window is made.
#include "core/window.h"

const WindowSeam& glutWindowSeam();
// The screen's size as GLUT reports it; a given window's table answers
// with it too, since GLUT still reports the screen there.
void glutScreenSize(int& width, int& height);
