// The start options on the real binary, on the bare Xvfb screen: a window
// instead of full screen, the frame-rate line from the start, a frame cap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "e2e/support/clock.h"
#include "e2e/support/orvel.h"
#include "e2e/support/pacing.h"
#include "e2e/support/text.h"

namespace {

using e2e::kScreenH;
using e2e::kScreenW;

e2e::LaunchOptions with(std::vector<std::string> args) {
  e2e::LaunchOptions o;
  o.args = std::move(args);
  return o;
}

TEST(CitizenStartE2e, WindowOptionStartsInA600WindowAndTheFirstFGoesFullScreen) {
  e2e::Orvel orvel;
  ASSERT_TRUE(orvel.start(with({"--window"})));
  ASSERT_TRUE(orvel.waitForWindow());
  ASSERT_TRUE(orvel.waitForSize(600, 600))
      << orvel.geometry().width << "x" << orvel.geometry().height;
  // Full screen would have come within a pass or two of the main loop.
  e2e::sleepMs(1500);
  EXPECT_EQ(orvel.geometry().width, 600);
  EXPECT_EQ(orvel.geometry().height, 600);
  orvel.key('f');
  EXPECT_TRUE(orvel.waitForSize(kScreenW, kScreenH))
      << orvel.geometry().width << "x" << orvel.geometry().height;
  orvel.key('f');
  EXPECT_TRUE(orvel.waitForSize(600, 600));
  orvel.screenshot().save(e2e::shotPath("citizen-window"));
}

TEST(CitizenStartE2e, WindowOptionTakesGlutsGeometry) {
  e2e::Orvel orvel;
  ASSERT_TRUE(orvel.start(with({"-geometry", "400x300+50+60", "--window"})));
  ASSERT_TRUE(orvel.waitForWindow());
  ASSERT_TRUE(orvel.waitForSize(400, 300));
  EXPECT_EQ(orvel.geometry().x, 50);
  EXPECT_EQ(orvel.geometry().y, 60);
}

// A petal, the flare or a star behind the line spoils its glyphs; the
// program's own keys take them away: the scene drawn as points (w twice),
// the stars off (u).
void clearBehindTheFrameRateLine(e2e::Orvel& orvel) {
  orvel.type("wwu");
}

TEST(CitizenStartE2e, FpsOptionShowsTheFrameRateLineFromTheStartAndCSwitchesItOff) {
  e2e::Orvel orvel;
  ASSERT_TRUE(orvel.start(with({"--window", "--fps"})));
  ASSERT_TRUE(orvel.waitForWindow());
  const double shown = e2e::now();
  ASSERT_TRUE(orvel.waitForSize(600, 600));
  clearBehindTheFrameRateLine(orvel);
  // Bright once the 2-second fade-in is over.
  const int fps = e2e::waitForFrameRate(orvel, 8);
  EXPECT_GE(fps, 1) << "no frame-rate line " << e2e::now() - shown << " s after the window came";
  orvel.key('c');
  ASSERT_TRUE(orvel.waitFrames(2));
  const e2e::Image off = orvel.screenshot();
  EXPECT_EQ(e2e::readFrameRate(off), -1) << "c switches the line off";
}

TEST(CitizenStartE2e, WithoutTheFpsOptionNoFrameRateLineIsShown) {
  e2e::Orvel orvel;
  ASSERT_TRUE(orvel.start(with({"--window"})));
  ASSERT_TRUE(orvel.waitForWindow());
  ASSERT_TRUE(orvel.waitForSize(600, 600));
  clearBehindTheFrameRateLine(orvel);
  ASSERT_TRUE(orvel.waitPastFadeIn());
  EXPECT_EQ(e2e::waitForFrameRate(orvel, 1.5), -1);
  orvel.key('c');
  EXPECT_GE(e2e::waitForFrameRate(orvel, 5), 1) << "the reader does read the line once shown";
}

// Readings of the frame-rate line over some seconds, past the first update.
std::vector<int> frameRates(const std::vector<std::string>& args, int count,
                            const std::vector<std::string>& environment = {}) {
  e2e::Orvel orvel;
  std::vector<int> seen;
  e2e::LaunchOptions options = with(args);
  options.environment = environment;
  if (!orvel.start(options) || !orvel.waitForWindow() || !orvel.waitForSize(600, 600)) {
    return seen;
  }
  clearBehindTheFrameRateLine(orvel);
  e2e::sleepMs(2500);  // past the fade-in and the first updates
  return e2e::frameRates(orvel, count);
}

// Above, the cap holds at any load; below, the run never sleeps while
// behind its schedule, as its own pacing record shows.
TEST(CitizenStartE2e, MaxFpsHoldsTheFrameRateLineAtTheCap) {
  e2e::PacingRecord record = e2e::newPacingRecord();
  const std::vector<int> capped =
      frameRates({"--window", "--fps", "--max-fps", "20"}, 5, record.environment());
  record.read(e2e::capPeriodUs(20));
  ASSERT_EQ(capped.size(), 5u);
  for (const int fps : capped) EXPECT_LE(fps, 21) << "capped at 20";
  EXPECT_TRUE(record.behind.empty())
      << record.behind.size() << " of " << record.sleeps << " sleeps asked for while behind, first "
      << record.behind.front();
  std::printf("frame-rate line capped at 20: %d..%d, %d sleeps, %zu behind its schedule\n",
              *std::min_element(capped.begin(), capped.end()),
              *std::max_element(capped.begin(), capped.end()), record.sleeps, record.behind.size());
}

}  // namespace
