// The scene as a user sees it in the real binary: a fade-in from black over
// two seconds, then the green stem, the petals, the yellow flare at the
// light and the stars.
//
// The fade is read on the start message, which shows from the first frame
// at a place of its own: its ink is the font's white times what the fade
// leaves, whatever the scene behind does.
//
// The light circles the flower in about 25 seconds and the camera wanders,
// so the flare is out of view or behind the petals for part of each orbit;
// the test waits, bounded, for a picture that shows everything. The stem
// and the petals are judged by their own colours in solid areas (the
// shared flowerCensus), so white text cannot pass for petals.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "e2e/support/clock.h"
#include "e2e/support/orvel.h"
#include "e2e/support/pixels.h"
#include "e2e/support/text.h"

namespace {

// What flowerCensus does not judge.
struct LightsCensus {
  int flare = 0;  // bright yellow
  int stars = 0;  // bright single points on black
};

int brightness(const unsigned char* p) {
  return (p[0] + p[1] + p[2]) / 3;
}

LightsCensus lightsCensus(const e2e::Image& img) {
  LightsCensus c;
  const int w = img.width, h = img.height;
  // The start message (top rows) and the flying title (just above the
  // bottom tenth) are white text; keep them out of the star count.
  const int titleTop = static_cast<int>(h * 0.9) - 70, titleBottom = static_cast<int>(h * 0.9) + 5;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = img.at(x, y);
      const int r = p[0], g = p[1], b = p[2];
      if (r > 170 && g > 170 && b < 110) ++c.flare;
      const bool textBand = y < 40 || (y >= titleTop && y <= titleBottom);
      if (!textBand && x >= 3 && y >= 3 && x < w - 3 && y < h - 3 && r > 120 && g > 120 &&
          b > 120) {
        bool alone = true;
        for (int d : {-3, 3}) {
          alone = alone && brightness(img.at(x + d, y)) < 30 && brightness(img.at(x, y + d)) < 30;
        }
        if (alone) ++c.stars;
      }
    }
  }
  return c;
}

bool showsEverything(const e2e::FlowerCensus& flower, const LightsCensus& lights) {
  return e2e::showsFlower(flower) && lights.flare >= 30 && lights.stars >= 100;
}

TEST(SceneStartup, FadesInThenShowsStemPetalsFlareAndStars) {
  e2e::Orvel orvel;
  const double launched = e2e::now();
  ASSERT_TRUE(orvel.start());
  ASSERT_TRUE(orvel.waitForWindow());
  // Screenshots of a window still growing to full screen can fail in X.
  ASSERT_TRUE(orvel.waitForSize(1024, 768));
  const double first = orvel.waitForFirstPicture();
  ASSERT_GE(first, 0) << "nothing drawn";

  // The message's brightness through the fade, each value at the first
  // screenshot that showed it, until the fade is over and before the
  // message's three seconds are (the program's clock started by the first
  // picture, so 2.5 s after it the fade is over).
  const std::string message = "Press ? key for Help Screen";
  e2e::Image early, faded;
  std::vector<double> when, level;
  double previous = -1, brightest = 0;
  while (e2e::now() < first + 2.5) {
    const double begin = e2e::now();
    const e2e::Image img = orvel.screenshot();
    const double ink = e2e::matchText(img, message).inkBrightness;
    if (early.width == 0) early = img;
    if (ink > brightest) brightest = ink, faded = img;
    if (ink != previous && ink > 0.05 && ink < 0.9) {
      when.push_back(0.5 * (begin + e2e::now()));
      level.push_back(ink);
    }
    previous = ink;
  }
  const double earlyInk = e2e::matchText(early, message).inkBrightness;
  early.save(e2e::shotPath("scene-early"));
  faded.save(e2e::shotPath("scene-after-fade"));
  EXPECT_LT(earlyInk, 0.75) << "the first picture is dimmed";
  EXPECT_GT(brightest, 0.9) << "and the fade ends at full brightness";
  ASSERT_GE(when.size(), 3u) << "too few steps of the fade seen";
  // A star passing behind a glyph's soft edge moves the value by far less.
  for (size_t i = 1; i < level.size(); ++i) {
    EXPECT_GT(level[i], level[i - 1] - 0.02) << "it only rises";
  }
  // A rise of half the full brightness a second, from black when the
  // program's clock starts (between the fork and the first picture).
  const e2e::Line line = e2e::fitLine(when, level);
  ASSERT_TRUE(line.valid);
  const double fromBlack = -line.intercept / line.slope;
  std::printf(
      "[scene] fade-in: %zu steps, %.3f of full brightness a second, from black %.2f s "
      "after the fork (first picture %.2f s)\n",
      when.size(), line.slope, fromBlack - launched, first - launched);
  EXPECT_NEAR(line.slope, 0.5, 0.5 * 0.25) << "brightness a second";
  EXPECT_GT(fromBlack, launched - 0.3) << "the fade began before the program";
  EXPECT_LT(fromBlack, first + 0.5)
      << "the fade began after the first picture, " << fromBlack - first << " s";

  e2e::FlowerCensus flower;
  LightsCensus lights;
  const e2e::Image full = orvel.screenshotUntil(
      [&](const e2e::Image& img) {
        flower = e2e::flowerCensus(img);
        lights = lightsCensus(img);
        return showsEverything(flower, lights);
      },
      60);
  full.save(e2e::shotPath("scene-everything"));
  EXPECT_TRUE(showsEverything(flower, lights))
      << e2e::describe(flower) << ", flare " << lights.flare << ", stars " << lights.stars
      << " (see e2e-shots/scene-everything)";
  EXPECT_TRUE(orvel.alive());
}

}  // namespace
