// The shell's window-status and display callbacks on the real window: no
// frame while unseen, and frames resuming with a fresh frame-rate schedule.
#include <GL/freeglut.h>

#include <ctime>
#include <vector>

#include "app/frame.h"
#include "core/frame_state.h"
#include "gl/gl_support.h"
#include "platform/shell.h"
#include "settings/controls.h"
#include "settings/look.h"

namespace {

class PlatformShellPacingGl : public gltest::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    look.starsOn = 0;
    steadyRunSixSecondsAgo();
  }
  // A steady run 6 s ago: the last frame then, its rate update half a
  // second ahead of it.
  static void steadyRunSixSecondsAgo() {
    const int now = glutGet(GLUT_ELAPSED_TIME);
    ASSERT_GT(now, 0);
    stepFrame(now - 6000);
    stepFrame(now - 5990);
    frameClock.nextFpsUpdate = frameClock.elapsedSeconds + 0.5;
    frameClock.framesPerSecond = 57;
    frameClock.framesThisSecond = 3;
  }
  void TearDown() override {
    onWindowStatus(GLUT_FULLY_RETAINED);
    gltest::pumpEvents();
  }
};

TEST_F(PlatformShellPacingGl, NoFrameRunsWhileHiddenOrFullyCovered) {
  for (const int status : {GLUT_HIDDEN, GLUT_FULLY_COVERED}) {
    SCOPED_TRACE(status);
    onWindowStatus(status);
    const float before = frameClock.elapsedSeconds;
    const int counted = frameClock.framesThisSecond;
    onDisplay();
    EXPECT_EQ(frameClock.framesThisSecond, counted);
    EXPECT_EQ(frameClock.elapsedSeconds, before);
    onWindowStatus(GLUT_FULLY_RETAINED);
    onDisplay();
    EXPECT_GT(frameClock.elapsedSeconds, before) << "drawn again once seen";
  }
}

// Both ways a window is told unseen and seen again: GLUT's window status
// for Orvel's own window, the given window's loop for a window it was
// handed (whose frames the loop draws itself).
TEST_F(PlatformShellPacingGl, FramesResumeWithTheFrameRateScheduleStartedAfresh) {
  const struct {
    const char* way;
    void (*hide)();
    void (*show)();
    void (*frame)();
  } ways[] = {
      {"window status", [] { onWindowStatus(GLUT_HIDDEN); },
       [] { onWindowStatus(GLUT_FULLY_RETAINED); }, onDisplay},
      {"given window", [] { setGivenWindowSeen(false); }, [] { setGivenWindowSeen(true); },
       drawPacedFrame},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    steadyRunSixSecondsAgo();
    w.hide();
    w.show();
    w.frame();
    EXPECT_EQ(frameClock.framesThisSecond, 1) << "the resuming frame is the first one counted";
    EXPECT_NEAR(frameClock.nextFpsUpdate, frameClock.elapsedSeconds + 1.0, 0.02);
    EXPECT_EQ(frameClock.framesPerSecond, 57)
        << "the unseen seconds are not a reading of one frame";
    EXPECT_FLOAT_EQ(frameClock.frameDelta, 0.05f)
        << "the long gap moves the scene one stall step on";
    const double scheduled = frameClock.nextFpsUpdate;
    w.frame();
    EXPECT_EQ(frameClock.framesThisSecond, 2) << "later frames count on";
    EXPECT_DOUBLE_EQ(frameClock.nextFpsUpdate, scheduled);
  }
}

// A covered window that keeps the focus still takes keys, and draws no
// frame that could end the fade: the second exit key ends the run there
// and then, with status 0. Seen, the same key leaves the end to the next
// frame. (The ending runs in a process of its own, started afresh.)
TEST_F(PlatformShellPacingGl, ASecondExitKeyEndsACoveredRunAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const int now = glutGet(GLUT_ELAPSED_TIME);
  stepFrame(now);
  // Twenty seconds into the run, long past the fade-in.
  frameClock.clockMs = 20000;
  frameClock.elapsedSeconds = 20.0f;
  onWindowStatus(GLUT_FULLY_COVERED);
  onShellKeyboard('q', 0, 0);  // covered, the first exit key: the fade begins, nothing is due
  ASSERT_EQ(controls.exiting, 1) << "the first exit key starts the fade";
  EXPECT_FLOAT_EQ(controls.exitStartTime, 20.0f);
  onWindowStatus(GLUT_FULLY_RETAINED);
  onShellKeyboard('q', 0, 0);  // seen: the run goes on until the next frame
  EXPECT_FLOAT_EQ(controls.exitStartTime, 15.0f);
  EXPECT_EQ(stepFrame(now + 20), FrameEnd::Exit) << "the frame ends it";
  controls.exitStartTime = frameClock.elapsedSeconds;
  onWindowStatus(GLUT_FULLY_COVERED);
  EXPECT_EXIT(onShellKeyboard('q', 0, 0), ::testing::ExitedWithCode(0), "");
  // Here the run goes on: seen again, its resumed schedule taken by a frame,
  // so the next test starts on a steady one.
  onWindowStatus(GLUT_FULLY_RETAINED);
  onDisplay();
}

TEST_F(PlatformShellPacingGl, PartlyCoveredKeepsDrawingOnTheOldSchedule) {
  onWindowStatus(GLUT_PARTIALLY_RETAINED);
  onDisplay();
  // The half second is long past: the schedule catches up as it always has.
  EXPECT_EQ(frameClock.framesPerSecond, 4);
  EXPECT_EQ(frameClock.framesThisSecond, 0);
}

double secondsNow() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

// The hidden window's wakes through GLUT's own timers: several seconds of
// them, so that a longer period cannot pass by the chance of one wake.
TEST_F(PlatformShellPacingGl, HiddenItWakesAtLeastEveryHalfSecond) {
  onWindowStatus(GLUT_HIDDEN);
  std::vector<double> wakes;
  int counted = shellWakes();
  const double start = secondsNow();
  const timespec nap{0, 2000000};
  while (secondsNow() - start < 4.0) {
    glutMainLoopEvent();
    if (shellWakes() != counted) {
      counted = shellWakes();
      wakes.push_back(secondsNow());
    }
    nanosleep(&nap, nullptr);
  }
  ASSERT_GE(wakes.size(), 3u) << "no steady wakes while hidden";
  const double meanPeriod = (wakes.back() - wakes.front()) / (wakes.size() - 1);
  EXPECT_LT(meanPeriod, 0.7) << wakes.size() << " wakes";
  EXPECT_GT(meanPeriod, 0.3) << "one timer at a time, not a spin";
}

}  // namespace
