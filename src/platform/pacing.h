#pragma once
// Frame pacing: whether the next frame is drawn now, after a wait, or not
// at all while the window cannot be seen. Pure, over the clock values and
// the window's status, so it is checked without a window; the shell's
// callbacks act on the answer.

#include <cstdint>

// While unseen, and while a capped frame waits, the shell wakes at least
// this often to end an exit that has come due.
constexpr int kWakeMs = 500;

// GLUT's window status (glutWindowStatusFunc): hidden or fully covered
// means no frame can be seen; fully or partly shown means it can.
bool windowSeen(int glutStatus);

enum class PaceAction {
  Draw,    // start the frame now
  Sleep,   // sleep waitUs in place (less than a timer's grain), then draw
  Wait,    // wake in waitMs through a timer and decide again
  Unseen,  // draw nothing; wake in waitMs to look after an exit
};

struct Pace {
  PaceAction action;
  int64_t waitUs;  // Sleep
  int waitMs;      // Wait, Unseen
};

// Shortest time between frame starts for a cap, rounded up so that frames
// never come closer than 1/maxFps s.
int64_t framePeriodUs(int maxFps);

// seen: the window status; maxFps 0 is uncapped; lastStartUs < 0 when no
// capped frame has started yet. Times on one monotonic microsecond clock.
Pace paceFrame(bool seen, int maxFps, int64_t nowUs, int64_t lastStartUs);

// Sleeps a Sleep decision's waitUs in place.
void sleepUs(int64_t us);
