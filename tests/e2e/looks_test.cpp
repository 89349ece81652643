// The look options on the real binary: what the command line chooses is on
// the screen from the start, and the r key brings it back, not the
// defaults.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/harness.h"
#include "e2e/input_support.h"
#include "e2e/scene_colours.h"

namespace {

constexpr int kW = e2e::kScreenW, kH = e2e::kScreenH;

// Rows [top, bottom) as pixel indices, leaving out the message line at the
// top and the band of the flying title, which are drawn over the bars.
std::vector<int> rows(int top, int bottom) {
  std::vector<int> pixels;
  const int titleTop = kH * 9 / 10 - 70, titleBottom = kH * 9 / 10 + 10;
  for (int y = std::max(top, 30); y < std::min(bottom, kH); ++y) {
    if (y >= titleTop && y < titleBottom) continue;
    for (int x = 0; x < kW; ++x) pixels.push_back(y * kW + x);
  }
  return pixels;
}

int litCount(const e2e::Image& img, const std::vector<int>& pixels, int level) {
  return static_cast<int>(e2e::litShare(img, pixels, level) * pixels.size() + 0.5);
}

// Stars: lone points (e2e::starPixels) in the stars' pale colours, every
// channel 150 or more. The flower's lone pixels (a thorn's tip, a ray of
// the flare) have a dark channel, and a petal's pale fringe the petals'
// colour (red the largest channel, green and blue equal).
size_t paleStars(const e2e::Image& img) {
  size_t n = 0;
  for (int p : e2e::starPixels(img)) {
    const unsigned char* c = img.at(p % img.width, p / img.width);
    n += std::min({c[0], c[1], c[2]}) >= 150 && e2e::classify(c) != e2e::SceneColour::Petal ? 1 : 0;
  }
  return n;
}

// Streak pixels: lit pixels (a channel at 30 or more) with 7 to 16 lit
// pixels in the 7 x 7 box around them, as on a line one or two pixels
// wide. A lone star has fewer, the flower's solid areas and their edges
// more; the message line and the title's band are left out.
int streakPixels(const e2e::Image& img) {
  const auto lit = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return 0;
    const unsigned char* c = img.at(x, y);
    return std::max({c[0], c[1], c[2]}) >= 30 ? 1 : 0;
  };
  int n = 0;
  for (int p : rows(40, kH)) {
    const int x = p % kW, y = p / kW;
    if (!lit(x, y)) continue;
    int box = 0;
    for (int dy = -3; dy <= 3; ++dy) {
      for (int dx = -3; dx <= 3; ++dx) box += lit(x + dx, y + dy);
    }
    n += box >= 7 && box <= 16 ? 1 : 0;
  }
  return n;
}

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

// --letterbox 4: bars of 4 x 5 % of the height. Wide points spill two rows.
constexpr int kBarRows = kH * 20 / 100;
constexpr int kSpill = 2;

TEST_F(LooksE2e, LetterboxFourDrawsBarsOfAFifthOfTheHeightThatStayAfterR) {
  start({"--letterbox", "4"});
  const auto barsBlack = [](const e2e::Image& i) {
    return litCount(i, rows(0, kBarRows - kSpill), 1) == 0 &&
           litCount(i, rows(kH - kBarRows + kSpill, kH), 1) == 0;
  };
  // Stars just inside each bar: the picture reaches the bars' edges.
  const auto sceneToTheEdges = [](const e2e::Image& i) {
    return litCount(i, rows(kBarRows, kBarRows + 40), 30) >= 3 &&
           litCount(i, rows(kH - kBarRows - 40, kH - kBarRows), 30) >= 3;
  };
  for (const char* when : {"start", "after_r"}) {
    SCOPED_TRACE(when);
    // The message line (the start message, r's "Reset") lies above the
    // rows looked at.
    const e2e::Image shot = orvel.screenshotUntil(
        [&](const e2e::Image& i) { return barsBlack(i) && sceneToTheEdges(i); }, 15);
    shot.save(e2e::shotPath(std::string("looks_letterbox_") + when));
    EXPECT_TRUE(barsBlack(shot)) << "top " << litCount(shot, rows(0, kBarRows - kSpill), 1)
                                 << ", bottom "
                                 << litCount(shot, rows(kH - kBarRows + kSpill, kH), 1);
    EXPECT_TRUE(sceneToTheEdges(shot));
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
  // Several pictures, none with a star; then r keeps them off.
  size_t stars = paleStars(shot);
  for (int i = 0; i < 8; ++i) {
    if (i == 4) orvel.key('r');
    e2e::sleepMs(250);
    stars = std::max(stars, paleStars(orvel.screenshot()));
  }
  EXPECT_LE(stars, 3u);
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
