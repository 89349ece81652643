// The scene as a user sees it in the real binary: within the first half
// second a much darker picture (the fade-in), then the green stem, the
// petals, the yellow flare at the light and the stars.
//
// The light circles the flower in about 25 seconds and the camera wanders,
// so the flare is out of view or behind the petals for part of each orbit;
// the test waits, bounded, for a picture that shows everything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/harness.h"

namespace {

struct Census {
  int stem = 0;   // green, as the unlit-to-lit stem shows
  int petal = 0;  // anything lit that is neither green nor yellow
  int flare = 0;  // bright yellow
  int stars = 0;  // bright single points on black
};

int brightness(const unsigned char* p) {
  return (p[0] + p[1] + p[2]) / 3;
}

Census census(const e2e::Image& img) {
  Census c;
  const int w = img.width, h = img.height;
  // The start message (top rows) and the flying title (just above the
  // bottom tenth) are white text; keep them out of the star count.
  const int titleTop = static_cast<int>(h * 0.9) - 70, titleBottom = static_cast<int>(h * 0.9) + 5;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = img.at(x, y);
      const int r = p[0], g = p[1], b = p[2];
      if (g > 60 && g > 2 * r && g > 2 * b) {
        ++c.stem;
      } else if (r > 170 && g > 170 && b < 110) {
        ++c.flare;
      } else if (brightness(p) > 40) {
        ++c.petal;
      }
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

bool showsEverything(const Census& c, int pixels) {
  return c.stem >= 150 && c.petal >= pixels / 20 && c.flare >= 30 && c.stars >= 100;
}

TEST(SceneStartup, FadesInThenShowsStemPetalsFlareAndStars) {
  e2e::Orvel orvel;
  const double launched = e2e::now();
  ASSERT_TRUE(orvel.start());
  ASSERT_TRUE(orvel.waitForWindow());
  // Screenshots of a window still growing to full screen can fail in X.
  ASSERT_TRUE(orvel.waitForSize(1024, 768, 2));

  // The first drawn picture, as early as it comes, and one after the fade.
  e2e::Image early;
  double earlyAt = -1;
  while (e2e::now() - launched < 1.0) {
    e2e::Image img = orvel.screenshot();
    if (img.width > 0 && img.meanBrightness() > 0.2) {
      early = img;
      earlyAt = e2e::now() - launched;
      break;
    }
    e2e::sleepMs(20);
  }
  ASSERT_GE(earlyAt, 0) << "nothing drawn within a second";
  while (e2e::now() - launched < 2.6) e2e::sleepMs(50);
  const e2e::Image faded = orvel.screenshot();
  early.save(e2e::shotPath("scene-early.ppm"));
  faded.save(e2e::shotPath("scene-after-fade.ppm"));
  EXPECT_LT(earlyAt, 0.5 + 0.2) << "first picture came late";
  EXPECT_LT(early.meanBrightness(), 0.5 * faded.meanBrightness())
      << "early " << early.meanBrightness() << " at " << earlyAt << " s, after the fade "
      << faded.meanBrightness();

  const int pixels = faded.width * faded.height;
  Census last;
  const e2e::Image full = orvel.screenshotUntil(
      [&](const e2e::Image& img) {
        last = census(img);
        return showsEverything(last, pixels);
      },
      60);
  full.save(e2e::shotPath("scene-everything.ppm"));
  EXPECT_TRUE(showsEverything(last, pixels))
      << "stem " << last.stem << ", petals " << last.petal << ", flare " << last.flare << ", stars "
      << last.stars << " (see e2e-shots/scene-everything)";
  EXPECT_TRUE(orvel.alive());
}

}  // namespace
