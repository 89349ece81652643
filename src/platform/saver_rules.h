#pragma once
// The decisions of a run in a given window and of its ending, pure so the
// unit tests check them without a display or a signal.

#include <csignal>
#include <cstdint>

#include "core/start_options.h"

// A screensaver should not take several cores: without --max-fps or -delay
// a run in a given window starts its frames at least this many microseconds
// apart (about 33 a second), the stock hacks' usual delay.
constexpr int kGivenWindowDelayUs = 30000;

// The shortest time between frame starts, in microseconds, 0 for none:
// --max-fps's, else -delay's, else the given window's default.
int64_t framePeriodFor(const StartOptions& start);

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

// What GLX and X say of a visual; the frames need RGBA, double buffering and
// a depth buffer, as GLUT's window is asked for, and a pixel of colour only:
// planes beyond red, green and blue are an alpha channel that a compositing
// manager shows, and the petals would write theirs there.
struct VisualTraits {
  int useGl, rgba, doubleBuffer, depthBits;
  int windowDepth, colourBits;  // X's depth, and the bits set in its colour masks
};
bool visualHoldsFrames(const VisualTraits& v);

// Set-up: each step (the child, its colormap, the context) is judged with
// the X errors it raised. A step that failed because the given window has
// gone meanwhile ends the run as the window's end does, quietly.
enum class StepOutcome { Done, Gone, Failed };
StepOutcome judgeSetUpStep(bool errorSeen, bool givenStillThere);

// X's and GLX's error codes that say a window or drawable no longer exists;
// a GLX error is numbered from the extension's error base.
constexpr int kBadWindowCode = 3;
constexpr int kBadDrawableCode = 9;
constexpr int kGlxBadDrawableOffset = 2;

// An X error in the frame loop: "no such window" on the given window or on
// Orvel's window inside it means the owner has let it go; anything else is
// a fault worth a line.
struct LoopError {
  int errorCode;
  unsigned long resource;
};
bool errorMeansGone(const LoopError& e, int glxErrorBase, unsigned long given, unsigned long drawn);
// How that error ends the run: the owner letting go is a normal end,
// status 0 and no line; a fault ends it with status 1 after a line.
struct LoopErrorEnd {
  int status;
  bool reported;
};
LoopErrorEnd loopErrorEnd(const LoopError& e, int glxErrorBase, unsigned long given,
                          unsigned long drawn);

// Whether frames can be seen in the given window: Orvel's window (the child,
// or the root drawn on directly) is viewable, which needs it and each of its
// ancestors mapped, and not fully covered.
bool givenWindowSeen(bool viewable, bool fullyObscured);

// Orvel's window among its siblings. Inside an owner's window it is a plain
// child; as a child of the root it is a top-level, which no window manager
// may frame and which stays under every other window, as a desktop's
// background does.
struct ChildPlacement {
  bool overrideRedirect;
  bool keepLowest;
};
ChildPlacement placeChild(bool parentIsRoot);
// A sibling was restacked (restacked, now at the bottom or not): whether
// Orvel's window, kept lowest, must be lowered again.
bool lowerAgain(unsigned long child, unsigned long restacked, bool restackedToBottom);
