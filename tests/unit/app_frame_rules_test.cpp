// The frame's pure rules: the gap between two samples of the toolkit's int
// clock, the animation delta it gives, the letterbox's picture and field of
// view, the fade-in; when an exit fade is under way and when it has run its
// course, the run's clock read at a wake between frames, and the frame-rate
// count started afresh after frames unseen; the pace of the animated flare
// texture and where the flying title goes.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "app/frame_rules.h"
#include "core/frame_state.h"
#include "settings/controls.h"

TEST(AppFrameRules, GapCarriesAcrossTheClocksWrapAndNeverGoesBack) {
  const struct {
    int previousMs, nowMs, gapMs;
  } cases[] = {
      {3500, 3600, 100},
      {100000000, 100000017, 17},
      {INT_MAX - 5, INT_MIN + 10, 16},
      {INT_MAX - 10, INT_MIN + 5, 16},
      {500, 400, 0},
      {0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(frameGapMs(c.previousMs, c.nowMs), c.gapMs) << c.previousMs << " to " << c.nowMs;
  }
}

TEST(AppFrameRules, DeltaIsTheGapInSecondsUpToATenthThenAStallStep) {
  const struct {
    int gapMs;
    float delta;
  } cases[] = {{0, 0.0f}, {17, 0.017f}, {100, 0.1f}, {101, 0.05f}, {110, 0.05f}, {3500, 0.05f}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(clampFrameDelta(c.gapMs), c.delta) << c.gapMs << " ms";
  }
}

// Bars of 5 % of the height per step, each edge cut to a whole pixel; the
// field of view narrowed by 29 degrees at the widest bars.
TEST(AppFrameRules, LetterboxNarrowsThePictureAndTheFieldOfView) {
  const struct {
    int letterbox, height;
    int y0, pictureHeight;
    double fov;
  } cases[] = {
      {0, 768, 0, 768, 90},
      {6, 768, 230, 307, 61},
      {3, 768, 115, 537, 75.5},
      {6, 600, 180, 240, 61},
      {1, 600, 30, 540, 90 - 29.0 / 6},
      {6, 0, 0, 0, 61},
      {4, 1, 0, 0, 90 - 29.0 * 4 / 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "letterbox " << c.letterbox << " in " << c.height);
    const LetterboxViewport box = letterboxViewport(c.letterbox, c.height);
    EXPECT_EQ(box.y0, c.y0);
    EXPECT_EQ(box.height, c.pictureHeight);
    EXPECT_DOUBLE_EQ(letterboxFov(90, c.letterbox), c.fov);
  }
}

TEST(AppFrameRules, FadeInRunsFromOpaqueToNoneInTwoSeconds) {
  const struct {
    float seconds, alpha;
  } cases[] = {{0, 1}, {0.5f, 0.75f}, {1, 0.5f}, {1.5f, 0.25f}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(fadeInAlpha(c.seconds), c.alpha) << c.seconds << " s";
  }
  for (float seconds : {kFadeSeconds, 2.5f, 1e6f}) {
    EXPECT_LT(fadeInAlpha(seconds), 0.0f) << "no fade-in quad at " << seconds << " s";
  }
}

namespace {

class AppFrameRulesExit : public ::testing::Test {
 protected:
  void SetUp() override { startOver(); }
  void TearDown() override { startOver(); }
  static void startOver() {
    frameClock = FrameClock{};
    controls = Controls{};
  }
};

TEST_F(AppFrameRulesExit, ExitIsDueMoreThanTwoSecondsOnAndNeverInTheFadeIn) {
  const struct {
    bool underWay;
    float start;
    double now;
    bool due;
  } cases[] = {
      {true, 10.0f, 12.0, false},  // exactly 2 s: the fade is complete only after
      {true, 10.0f, 12.001, true},
      {true, 10.0f, 11.0, false},
      {false, 10.0f, 30.0, false},
      {true, 0.5f, 2.6, true},
      {true, 0.5f, 2.4, false},
      // A second exit key (the start put 5 s back) in the fade-in waits for
      // its end, then ends at once.
      {true, -4.0f, 1.0, false},
      {true, -4.0f, 1.999, false},
      {true, -4.0f, 2.0, true},
      {true, 95.0f, 100.0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.start << " at " << c.now);
    EXPECT_EQ(exitDue(c.underWay, c.start, c.now), c.due);
  }
}

TEST_F(AppFrameRulesExit, ExitIsUnderWayOnceStartedUntilReset) {
  EXPECT_FALSE(exitUnderWay());
  controls.exiting = 1;
  controls.exitStartTime = 0;  // a start at the clock's zero is still an exit
  EXPECT_TRUE(exitUnderWay());
  controls = Controls{};  // what every reset gives the controls
  EXPECT_FALSE(exitUnderWay());
}

TEST_F(AppFrameRulesExit, ClockBetweenFramesCarriesTheFramesClockAcrossTheGap) {
  frameClock.clockMs = 90000;  // the run's clock at the last frame
  frameClock.lastFrameMs = 40000;
  EXPECT_DOUBLE_EQ(clockSecondsAt(40000), 90.0);
  EXPECT_DOUBLE_EQ(clockSecondsAt(42500), 92.5);
  EXPECT_DOUBLE_EQ(clockSecondsAt(39000), 90.0) << "a clock going back adds nothing";
  frameClock.lastFrameMs = 2147483000;  // GLUT's int clock wraps
  EXPECT_DOUBLE_EQ(clockSecondsAt(-2147483647 - 1 + 352), 91.0) << "1000 ms across the wrap";
}

TEST_F(AppFrameRulesExit, RestartedFrameRateCountsFromTheResumingFrame) {
  frameClock.framesThisSecond = 57;
  frameClock.nextFpsUpdate = 3.0;  // the schedule from before a long unseen spell
  frameClock.framesPerSecond = 60;
  restartFrameRate(250.25);
  EXPECT_EQ(frameClock.framesThisSecond, 0);
  EXPECT_DOUBLE_EQ(frameClock.nextFpsUpdate, 251.25);
  EXPECT_EQ(frameClock.framesPerSecond, 60)
      << "the line keeps its last reading until the next update";
}

}  // namespace

namespace {

TEST(AppFrameRulesFlareTimer, StepsOnceTheDeltasAddUpToMoreThanSeventyMs) {
  const struct {
    float delta;
    std::vector<bool> steps;
  } cases[] = {
      {0.05f, {false, true, false, true, false, true}},
      {0.1f, {true, true, true}},
      {0.02f, {false, false, false, true, false, false, false, true}},
      {0.036f, {false, true, false, true}},  // 0.072 is past the step
      {0.071f, {true, true, true}},
      {0.069f, {false, true, false, true}},
      {0.0f, {false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delta);
    float timer = 0;
    for (size_t frame = 0; frame < c.steps.size(); ++frame) {
      EXPECT_EQ(advanceAnimationTimer(timer, c.delta), c.steps[frame]) << "frame " << frame + 1;
      if (c.steps[frame]) {
        EXPECT_EQ(timer, 0.0f);  // the remainder is dropped
      }
    }
  }
}

TEST(AppFrameRulesTitle, SlidesFromTheLeftEdgeAtNinetyPercentDown) {
  const struct {
    float seconds;
    int width, height, x, y;
  } cases[] = {{4.0f, 800, 600, 400, 540},
               {0.0f, 1024, 768, 0, 691},
               {8.0f, 1024, 768, 1024, 691},
               {9.99f, 800, 600, 999, 540}};
  for (const auto& c : cases) {
    const TitlePlacement p = titlePlacement(c.seconds, c.width, c.height);
    EXPECT_EQ(p.x, c.x) << c.seconds;
    EXPECT_EQ(p.y, c.y) << c.seconds;
  }
}

}  // namespace
