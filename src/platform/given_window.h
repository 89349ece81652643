#pragma once
// Drawing into a window that exists already: a screensaver daemon's
// (--root) or a settings dialog's preview (--window-id). It installs a
// window seam table of its own (core/window.h); nothing else needs to know.

struct CommandLine;

// Sets up the given window and draws in it until a signal, or until the
// window is gone; then the usual shutdown and status 0. Returns only when
// the window cannot be used: the status, after one line on stderr.
int runInGivenWindow(CommandLine& line);
