#pragma once
// The decisions of a run in a given window and of its ending, pure so the
// unit tests check them without a display or a signal.

#include <csignal>

#include "platform/command_line.h"

// A screensaver should not take several cores: without --max-fps a run in a
// given window draws at most this many frames a second.
constexpr int kGivenWindowMaxFps = 60;

// The frame cap the run uses: the one asked for, else the given window's
// default, else none.
int frameCapFor(const StartOptions& start);

enum class WindowPick {
  Found,     // id holds the window
  Unusable,  // the variable is set to something that is no window id
};

struct PickedWindow {
  WindowPick pick;
  unsigned long id;
};

// The window --root draws in: the one the daemon names in
// XSCREENSAVER_WINDOW (value nullptr when unset), else the root window.
// An empty value counts as unset, as a shell's VAR= leaves it.
PickedWindow pickRootWindow(const char* xscreensaverWindow, unsigned long rootWindow);

// The signals that end a run at once, with the usual shutdown and status 0:
// a daemon's SIGTERM, a terminal's SIGINT and SIGHUP.
constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};
bool signalEndsRun(int signalNumber);

// What GLX says of a visual; the frames need RGBA, double buffering and a
// depth buffer, as GLUT's window is asked for.
struct VisualTraits {
  int useGl, rgba, doubleBuffer, depthBits;
};
bool visualHoldsFrames(const VisualTraits& v);
