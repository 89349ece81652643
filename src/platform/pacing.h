#pragma once
// Frame pacing: whether the next frame is drawn now, after a wait, or not
// at all while the window cannot be seen. Pure, over the clock values and
// the window's status, so it is checked without a window; the shell's
// callbacks act on the answer.

#include <cstdint>
#include <ctime>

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

// seen: the window status; periodUs the shortest time between frame
// starts, 0 uncapped; lastStartUs < 0 when no capped frame has started yet.
// Times on one monotonic microsecond clock.
Pace paceFrame(bool seen, int64_t periodUs, int64_t nowUs, int64_t lastStartUs);

// The span nanosleep is given for a Sleep decision's waitUs.
timespec sleepSpan(int64_t us);
// Sleeps a Sleep decision's waitUs in place.
void sleepUs(int64_t us);

// The shell's wake-up timers. GLUT cannot take a timer back, and the
// hidden state's long wake may still be pending when a frame's short wait
// begins, so a wait that ends before the pending wake arms a timer of its
// own. Each timer carries the number it was armed with; the wake of an
// older one, firing later, is stale and does nothing.
struct WakeTimers {
  int64_t dueUs = -1;  // the pending wake's deadline; -1 when none is pending
  int armed = 0;       // the number of the last timer armed
};
// Whether a wait of waitMs from nowUs needs a timer: when none is pending
// or the pending one is due later. If so, keeps the new deadline and
// numbers the new timer (timers.armed).
bool armWake(WakeTimers& timers, int64_t nowUs, int waitMs);
// A timer's wake, by its number: true for the pending one, which is then
// taken; false for a stale one.
bool takeWake(WakeTimers& timers, int number);
