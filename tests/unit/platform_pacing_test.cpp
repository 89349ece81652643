#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>

#include "platform/pacing.h"

namespace {

TEST(FramePacing, OnlyHiddenAndFullyCoveredAreUnseen) {
  EXPECT_FALSE(windowSeen(GLUT_HIDDEN));
  EXPECT_FALSE(windowSeen(GLUT_FULLY_COVERED));
  EXPECT_TRUE(windowSeen(GLUT_FULLY_RETAINED));
  EXPECT_TRUE(windowSeen(GLUT_PARTIALLY_RETAINED));
}

TEST(FramePacing, PeriodIsRoundedUpSoFramesNeverComeCloser) {
  const struct {
    int maxFps;
    int64_t us;
  } cases[] = {{0, 0}, {1, 1000000}, {3, 333334}, {20, 50000}, {60, 16667}, {1000, 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maxFps);
    EXPECT_EQ(framePeriodUs(c.maxFps), c.us);
    if (c.maxFps > 0) {
      EXPECT_GE(framePeriodUs(c.maxFps) * c.maxFps, 1000000);
    }
  }
}

TEST(FramePacing, DecidesDrawSleepWaitOrUnseen) {
  constexpr int64_t t = 5000000000;  // any point on the clock
  const struct {
    const char* what;
    bool seen;
    int64_t periodUs;
    int64_t now, last;
    PaceAction action;
    int64_t sleepUs;
    int waitMs;
  } cases[] = {
      {"uncapped draws at once", true, 0, t, t, PaceAction::Draw, 0, 0},
      {"the first capped frame draws", true, 50000, t, -1, PaceAction::Draw, 0, 0},
      {"due exactly", true, 50000, t + 50000, t, PaceAction::Draw, 0, 0},
      {"late", true, 50000, t + 90000, t, PaceAction::Draw, 0, 0},
      {"1 us early sleeps 1 us", true, 50000, t + 49999, t, PaceAction::Sleep, 1, 0},
      {"under the timer's grain sleeps", true, 50000, t + 48001, t, PaceAction::Sleep, 1999, 0},
      {"2 ms early waits 2 ms", true, 50000, t + 48000, t, PaceAction::Wait, 0, 2},
      {"a timer never overshoots", true, 50000, t + 10500, t, PaceAction::Wait, 0, 39},
      {"just drawn at 60", true, 16667, t, t, PaceAction::Wait, 0, 16},
      {"a long wait is cut to the wake", true, 1000000, t + 1000, t, PaceAction::Wait, 0, 500},
      // -delay's microseconds, not a whole number of frames a second.
      {"a 30000 us delay, 1 us early", true, 30000, t + 29999, t, PaceAction::Sleep, 1, 0},
      {"a 30000 us delay, due", true, 30000, t + 30000, t, PaceAction::Draw, 0, 0},
      {"unseen uncapped", false, 0, t, t, PaceAction::Unseen, 0, 500},
      {"unseen even when due", false, 50000, t + 90000, t, PaceAction::Unseen, 0, 500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Pace p = paceFrame(c.seen, c.periodUs, c.now, c.last);
    EXPECT_EQ(p.action, c.action);
    if (c.action == PaceAction::Sleep) {
      EXPECT_EQ(p.waitUs, c.sleepUs);
    }
    if (c.action == PaceAction::Wait || c.action == PaceAction::Unseen) {
      EXPECT_EQ(p.waitMs, c.waitMs);
    }
  }
}

// The shell's glue sleeps exactly this span: the conversion is the
// only number between a Sleep decision and nanosleep.
TEST(FramePacing, SleepSpanIsTheDecisionsMicroseconds) {
  const struct {
    int64_t us;
    time_t seconds;
    long nanoseconds;
  } cases[] = {{0, 0, 0},       {1, 0, 1000},           {1999, 0, 1999000}, {999999, 0, 999999000},
               {1000000, 1, 0}, {1500001, 1, 500001000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.us);
    const timespec t = sleepSpan(c.us);
    EXPECT_EQ(t.tv_sec, c.seconds);
    EXPECT_EQ(t.tv_nsec, c.nanoseconds);
  }
}

// GLUT cannot take a timer back. A wait that ends before the pending
// wake arms a timer of its own; the older timer's wake then comes late
// and stale, and does nothing.
TEST(FramePacing, ArmsANewTimerOnlyWhenItEndsBeforeThePendingOne) {
  constexpr int64_t t = 7000000000;
  const struct {
    const char* what;
    int64_t pendingDueUs;  // -1: none pending
    int64_t nowUs;
    int waitMs;
    bool arm;
    int64_t dueUs;  // the pending deadline afterwards
  } cases[] = {
      {"none pending", -1, t, 16, true, t + 16000},
      {"a frame wait under the hidden wake", t + 400000, t, 16, true, t + 16000},
      {"the hidden wake under a frame wait", t + 10000, t, 500, false, t + 10000},
      {"the same deadline", t + 16000, t, 16, false, t + 16000},
      {"1 ms earlier", t + 17000, t, 16, true, t + 16000},
      {"a wait of 0 under anything", t + 1, t, 0, true, t},
      {"a pending one overdue", t - 3000, t, 16, false, t - 3000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WakeTimers timers;
    timers.dueUs = c.pendingDueUs;
    timers.armed = 41;
    EXPECT_EQ(armWake(timers, c.nowUs, c.waitMs), c.arm);
    EXPECT_EQ(timers.dueUs, c.dueUs);
    EXPECT_EQ(timers.armed, c.arm ? 42 : 41) << "the number the new timer carries";
  }
}

TEST(FramePacing, OnlyTheLastArmedTimersWakeCounts) {
  WakeTimers timers;
  ASSERT_TRUE(armWake(timers, 0, 500));  // the hidden state's wake
  const int hidden = timers.armed;
  ASSERT_TRUE(armWake(timers, 100000, 16));  // shown again: a frame's wait
  const int frame = timers.armed;
  EXPECT_TRUE(takeWake(timers, frame));
  EXPECT_EQ(timers.dueUs, -1) << "nothing pending once taken";
  EXPECT_FALSE(takeWake(timers, hidden)) << "the outlived wake is stale";
  EXPECT_TRUE(armWake(timers, 600000, 16)) << "and leaves no deadline behind";
  EXPECT_FALSE(takeWake(timers, hidden));
  EXPECT_EQ(timers.dueUs, 616000) << "a stale wake leaves the pending one alone";
  EXPECT_TRUE(takeWake(timers, timers.armed));
}

// Frames driven through the decision on a simulated clock, where a timer
// fires up to 1.9 ms early or 3 ms late and each frame takes 4 ms: frames
// never start closer than the period, and the rate stays within 10 % of
// the cap.
TEST(FramePacing, SimulatedRunKeepsTheCapWithoutSpinning) {
  for (const int cap : {20, 60, 144}) {
    SCOPED_TRACE(cap);
    int64_t now = 0, last = -1, first = 0, previous = -1, closest = INT64_MAX;
    int frames = 0, decisions = 0, jitter = 0;
    while (now < 10000000) {
      const Pace p = paceFrame(true, framePeriodUs(cap), now, last);
      ++decisions;
      if (p.action == PaceAction::Wait) {
        const int64_t err = (jitter++ % 5) * 1200 - 1900;  // -1.9 ms .. +2.9 ms
        now += p.waitMs * 1000 + err;
        continue;
      }
      if (p.action == PaceAction::Sleep) now += p.waitUs;
      if (previous >= 0 && now - previous < closest) closest = now - previous;
      if (frames == 0) first = now;
      previous = last = now;
      ++frames;
      now += 4000;
    }
    EXPECT_GE(closest, framePeriodUs(cap));
    const double rate = (frames - 1) / ((previous - first) * 1e-6);
    EXPECT_LE(rate, cap);
    EXPECT_GE(rate, 0.9 * cap);
    EXPECT_LT(decisions, frames * 4) << "a few wakes per frame, never a spin";
  }
}

}  // namespace
