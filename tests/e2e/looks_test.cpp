// The look options on the real binary: what the command line chooses is on
// the screen from the start, and the r key brings it back, not the
// defaults.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/support/clock.h"
#include "e2e/support/orvel.h"
#include "e2e/support/pixels.h"

namespace {

using e2e::paleStars;
using e2e::streakPixels;

class LooksE2e : public ::testing::Test {
 protected:
  void start(const std::vector<std::string>& args) {
    e2e::LaunchOptions options;
    options.args = args;
    ASSERT_TRUE(orvel.start(options));
    ASSERT_TRUE(orvel.waitForWindow());
    ASSERT_TRUE(orvel.waitPastFadeIn());
  }
  e2e::Orvel orvel;
};

// --letterbox 4: bars of 4 x 5 % of the height, top and bottom.
TEST_F(LooksE2e, LetterboxFourDrawsBarsOfAFifthOfTheHeightThatStayAfterR) {
  start({"--letterbox", "4"});
  // Stars just inside each bar: the picture reaches the bars' edges.
  const auto barsAndScene = [](const e2e::Image& i) {
    return e2e::letterboxFourBarsBlack(i) && e2e::litInsideTopBarEdge(i, 40) &&
           e2e::litInsideBottomBarEdge(i, 40);
  };
  for (const char* when : {"start", "after_r"}) {
    SCOPED_TRACE(when);
    // The message line (the start message, r's "Reset") lies above the
    // rows looked at.
    const e2e::Image shot = orvel.screenshotUntil(barsAndScene, 15);
    shot.save(e2e::shotPath(std::string("looks_letterbox_") + when));
    EXPECT_TRUE(e2e::letterboxFourBarsBlack(shot));
    EXPECT_TRUE(e2e::litInsideTopBarEdge(shot, 40));
    EXPECT_TRUE(e2e::litInsideBottomBarEdge(shot, 40));
    if (std::string(when) == "start") {
      orvel.key('r');
      // A frame begun after the key is on the screen: the reset is done.
      ASSERT_TRUE(orvel.waitFrames(2));
    }
  }
  EXPECT_TRUE(orvel.alive());
}

TEST_F(LooksE2e, NoStarsLeavesTheSkyBlackAndTheFlowerDrawn) {
  start({"--no-stars"});
  e2e::FlowerCensus census;
  const e2e::Image shot = e2e::screenshotUntilFlower(orvel, 20, census);
  shot.save(e2e::shotPath("looks_no_stars"));
  EXPECT_TRUE(e2e::showsFlower(census)) << e2e::describe(census);
  // Several pictures, none with a star; then r keeps them off: the
  // pictures after it are read only once frames begun after the key are
  // on the screen.
  size_t stars = paleStars(shot);
  for (int i = 0; i < 4; ++i) {
    e2e::sleepMs(250);
    stars = std::max(stars, paleStars(orvel.screenshot()));
  }
  EXPECT_LE(stars, 3u) << "before r";
  orvel.key('r');
  ASSERT_TRUE(orvel.waitFrames(2)) << "no frame drawn after r";
  size_t afterReset = 0;
  for (int i = 0; i < 4; ++i) {
    afterReset = std::max(afterReset, paleStars(orvel.screenshot()));
    e2e::sleepMs(250);
  }
  EXPECT_LE(afterReset, 3u) << "after r";
}

// The measure above, on the default start: hundreds of stars.
TEST_F(LooksE2e, WithoutOptionsTheStarsShow) {
  start({});
  const e2e::Image shot =
      orvel.screenshotUntil([](const e2e::Image& i) { return paleStars(i) > 100; }, 10);
  EXPECT_GT(paleStars(shot), 100u);
}

// --trails --fade 0.05: each frame darkens the last by little, so the
// stars of the turning view leave streaks; --fade alone turns no trails on.
TEST_F(LooksE2e, TrailsWithALowFadeLeaveStreaks) {
  start({"--fade", "0.05"});
  int plain = 0;
  for (int i = 0; i < 5; ++i) {
    plain = std::max(plain, streakPixels(orvel.screenshot()));
    e2e::sleepMs(300);
  }
  orvel.key(27);
  orvel.key(27);
  EXPECT_EQ(orvel.waitExit(10), 0);

  e2e::Orvel trails;
  e2e::LaunchOptions options;
  options.args = {"--trails", "--fade", "0.05"};
  ASSERT_TRUE(trails.start(options));
  ASSERT_TRUE(trails.waitForWindow());
  ASSERT_TRUE(trails.waitPastFadeIn());
  const int enough = std::max(1000, 5 * plain);
  const e2e::Image shot =
      trails.screenshotUntil([&](const e2e::Image& i) { return streakPixels(i) > enough; }, 15);
  shot.save(e2e::shotPath("looks_trails"));
  EXPECT_GT(streakPixels(shot), enough) << "without --trails at most " << plain;
}

}  // namespace
