#pragma once
// Drawing into a window that exists already: a screensaver daemon's
// (--root) or a settings dialog's preview (--window-id). The window seam
// (window.cpp) asks here first; nothing else needs to know.

#include "platform/command_line.h"

// Sets up the given window and draws in it until a signal, or until the
// window is gone; then the usual shutdown and status 0. Returns only when
// the window cannot be used: the status, after one line on stderr.
int runInGivenWindow(CommandLine& line);

// Whether the frames go to a given window rather than GLUT's.
bool drawingInGivenWindow();
// The given window's size as last reported by the X server.
void givenWindowSize(int& width, int& height);
void swapGivenWindow();
