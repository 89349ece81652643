// The shell's window-status and display callbacks on the real window: no
// frame while unseen, and frames resuming with a fresh frame-rate schedule.
#include <GL/freeglut.h>

#include <ctime>
#include <vector>

#include "app/frame.h"
#include "core/frame_state.h"
#include "gl/gl_support.h"
#include "platform/shell.h"
#include "settings/settings.h"

namespace {

class ShellPacing : public gltest::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    settings.starsOn = 0;
    // A steady run 6 s ago: the last frame then, its rate update half a
    // second ahead of it.
    const int now = glutGet(GLUT_ELAPSED_TIME);
    ASSERT_GT(now, 0);
    stepFrame(now - 6000);
    stepFrame(now - 5990);
    nextFpsUpdate = elapsedSeconds + 0.5;
    framesPerSecond = 57;
    framesThisSecond = 3;
  }
  void TearDown() override {
    onWindowStatus(GLUT_FULLY_RETAINED);
    gltest::pumpEvents();
  }
};

TEST_F(ShellPacing, NoFrameRunsWhileHiddenOrFullyCovered) {
  for (const int status : {GLUT_HIDDEN, GLUT_FULLY_COVERED}) {
    SCOPED_TRACE(status);
    onWindowStatus(status);
    const float before = elapsedSeconds;
    const int counted = framesThisSecond;
    onDisplay();
    EXPECT_EQ(framesThisSecond, counted);
    EXPECT_EQ(elapsedSeconds, before);
    onWindowStatus(GLUT_FULLY_RETAINED);
    onDisplay();
    EXPECT_GT(elapsedSeconds, before) << "drawn again once seen";
  }
}

TEST_F(ShellPacing, FramesResumeWithTheFrameRateScheduleStartedAfresh) {
  onWindowStatus(GLUT_HIDDEN);
  onWindowStatus(GLUT_FULLY_RETAINED);
  onDisplay();
  EXPECT_EQ(framesThisSecond, 1) << "the resuming frame is the first one counted";
  EXPECT_NEAR(nextFpsUpdate, elapsedSeconds + 1.0, 0.02);
  EXPECT_EQ(framesPerSecond, 57) << "the unseen seconds are not a reading of one frame";
  EXPECT_FLOAT_EQ(frameDelta, 0.05f) << "the long gap moves the scene one stall step on";
  const double scheduled = nextFpsUpdate;
  onDisplay();
  EXPECT_EQ(framesThisSecond, 2) << "later frames count on";
  EXPECT_DOUBLE_EQ(nextFpsUpdate, scheduled);
}

TEST_F(ShellPacing, PartlyCoveredKeepsDrawingOnTheOldSchedule) {
  onWindowStatus(GLUT_PARTIALLY_RETAINED);
  onDisplay();
  // The half second is long past: the schedule catches up as it always has.
  EXPECT_EQ(framesPerSecond, 4);
  EXPECT_EQ(framesThisSecond, 0);
}

double secondsNow() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

// The hidden window's wakes through GLUT's own timers: several seconds of
// them, so that a longer period cannot pass by the chance of one wake.
TEST_F(ShellPacing, HiddenItWakesAtLeastEveryHalfSecond) {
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
