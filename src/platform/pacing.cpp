// Frame pacing decisions. A timer's wake is coarse (whole milliseconds,
// and GLUT's own millisecond clock can fire it up to one early), so a wait
// shorter than two milliseconds is slept in place rather than spun or
// handed to a timer; a longer one goes to a timer, never more than kWakeMs
// ahead, so the main loop keeps handling events meanwhile.
#include "platform/pacing.h"

#include <GL/freeglut.h>

#include <ctime>

namespace {
constexpr int64_t kTimerGrainUs = 2000;
}  // namespace

bool windowSeen(int glutStatus) {
  return glutStatus != GLUT_HIDDEN && glutStatus != GLUT_FULLY_COVERED;
}

int64_t framePeriodUs(int maxFps) {
  if (maxFps <= 0) return 0;
  return (1000000 + maxFps - 1) / maxFps;
}

Pace paceFrame(bool seen, int64_t periodUs, int64_t nowUs, int64_t lastStartUs) {
  if (!seen) return {PaceAction::Unseen, 0, kWakeMs};
  if (periodUs <= 0 || lastStartUs < 0) return {PaceAction::Draw, 0, 0};
  const int64_t left = lastStartUs + periodUs - nowUs;
  if (left <= 0) return {PaceAction::Draw, 0, 0};
  if (left < kTimerGrainUs) return {PaceAction::Sleep, left, 0};
  // The timer may fire a little early; the wake decides again and sleeps
  // the rest.
  const int64_t ms = left / 1000;
  return {PaceAction::Wait, 0, ms < kWakeMs ? static_cast<int>(ms) : kWakeMs};
}

timespec sleepSpan(int64_t us) {
  return {static_cast<time_t>(us / 1000000), static_cast<long>(us % 1000000) * 1000};
}

void sleepUs(int64_t us) {
  const timespec t = sleepSpan(us);
  nanosleep(&t, nullptr);
}

bool armWake(WakeTimers& timers, int64_t nowUs, int waitMs) {
  const int64_t due = nowUs + static_cast<int64_t>(waitMs) * 1000;
  if (timers.dueUs >= 0 && timers.dueUs <= due) return false;
  timers.dueUs = due;
  // Numbers wrap long after any timer armed with an old one has fired.
  timers.armed = timers.armed == INT32_MAX ? 1 : timers.armed + 1;
  return true;
}

bool takeWake(WakeTimers& timers, int number) {
  if (timers.dueUs < 0 || number != timers.armed) return false;
  timers.dueUs = -1;
  return true;
}
