// Trails and letterbox on the real binary, with real keys. With the trails
// on (space) the picture is not cleared between frames but darkened a
// little, so whatever moves leaves a fading trail; F11 slows the fading
// down enough for screenshots to follow it. The l key steps the letterbox
// bars through their cycle, and each step clears the picture once, so bars
// that grow over old trails are black at once.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "e2e/support/clock.h"
#include "e2e/support/orvel.h"
#include "e2e/support/pixels.h"
#include "e2e/support/text.h"

namespace {

using e2e::kPointSpill;
using e2e::litCount;
using e2e::sceneRows;

// F11 presses that take the blanking percentage from 0.5 to about 0.05:
// old pictures keep about a tenth of their brightness after a second.
constexpr int kSlowFadePresses = 45;
// And to about 0.0125: a trail pixel of 30 levels takes some 3 seconds to
// reach black, on any machine (the last levels go one at a time, by time
// or, when frames come slowly, by frame).
constexpr int kSlowerFadePresses = 72;

// The message the last of those presses shows, by the key's own rule (the
// factor applied in double precision, the product kept as a float).
std::string slowFadeMessage(int presses) {
  float percentage = 0.5f;
  for (int i = 0; i < presses; ++i) percentage = static_cast<float>(percentage * 0.95);
  char text[80];
  std::snprintf(text, sizeof text, "Blanking Percentage: %4.2f\n", 100.0 * percentage);
  return text;
}

// The letterbox bars in screen rows: [0, top) and [bottom, height).
struct Bars {
  int top, bottom;
};
Bars barsFor(int letterbox, int height) {
  const double f = letterbox * 0.05;
  const int y0 = static_cast<int>(f * height), y1 = static_cast<int>((1 - f) * height);
  return {height - y1, height - y0};
}

// Waits until the program's fade has run for at least this long. The fade
// follows the sum of the frames' deltas, which counts a gap of up to 0.1 s
// in full and a longer one as 0.05 s: so both the time and a frame for
// every 0.05 s of it must have passed.
void waitFadeTime(e2e::Orvel& orvel, double seconds) {
  const double end = e2e::now() + seconds;
  orvel.waitFrames(static_cast<int>(std::ceil(seconds / 0.05)), 30 + seconds);
  const double left = end - e2e::now();
  if (left > 0) e2e::sleepMs(static_cast<int>(left * 1000) + 1);
}

class InputTrailsE2e : public e2e::FullScreenRun {
 protected:
  // Trails on, fading slowly: F11 turns them on itself, space off (so that
  // the message is read over a clean picture) and on again.
  void slowTrails(int presses = kSlowFadePresses) {
    for (int i = 0; i < presses; ++i) orvel.keySym(XK_F11);
    orvel.key(' ');
    ASSERT_TRUE(showsMessage(slowFadeMessage(presses), 10));
    orvel.key(' ');
  }
};

// Mean brightness of the given pixels.
double meanAt(const e2e::Image& img, const std::vector<int>& pixels) {
  double sum = 0;
  for (int p : pixels) {
    const unsigned char* c = img.at(p % img.width, p / img.width);
    sum += (c[0] + c[1] + c[2]) / 3.0;
  }
  return pixels.empty() ? 0 : sum / pixels.size();
}

// Share of the given pixels, of those lit in a, that are darker in b.
double dimmedShare(const e2e::Image& a, const e2e::Image& b, const std::vector<int>& pixels) {
  int lit = 0, dimmed = 0;
  for (int p : pixels) {
    const unsigned char* ca = a.at(p % a.width, p / a.width);
    const unsigned char* cb = b.at(p % b.width, p / b.width);
    const int va = ca[0] + ca[1] + ca[2], vb = cb[0] + cb[1] + cb[2];
    if (va == 0) continue;
    ++lit;
    dimmed += vb < va;
  }
  return lit == 0 ? 0 : static_cast<double>(dimmed) / lit;
}

// The pixels 5 to the right and 5 down of the given ones, leaving out any
// that are among them.
std::vector<int> besides(const std::vector<int>& pixels, int width, int height) {
  std::vector<int> out;
  for (int p : pixels) {
    const int x = p % width + 5, y = p / width + 5;
    if (x >= width || y >= height) continue;
    const int q = y * width + x;
    if (!std::binary_search(pixels.begin(), pixels.end(), q)) out.push_back(q);
  }
  return out;
}

// The new star pixels of b that were not star pixels of a.
std::vector<int> newStars(const e2e::Image& a, const e2e::Image& b) {
  const std::vector<int> pa = e2e::starPixels(a), pb = e2e::starPixels(b);
  std::vector<int> fresh;
  std::set_difference(pb.begin(), pb.end(), pa.begin(), pa.end(), std::back_inserter(fresh));
  return fresh;
}

}  // namespace

TEST_F(InputTrailsE2e, MovingStarsLeaveFadingTrailsAndSpaceEndsThem) {
  slowTrails();
  // The manual camera: the view moves only with the mouse. (Its message is
  // not read here: with the view still, a star may sit behind it.)
  orvel.key('v');
  orvel.moveTo(500, 500);  // the pointer at the centre: no turn
  e2e::sleepMs(2500);      // the streaks of the moving camera fade
  // The slow fade takes longer when frames come slowly (under the
  // sanitizers): two shots half a second apart are compared until the
  // streaks are gone and the stars stand still.
  e2e::Image held = orvel.screenshot();
  double overlap = 0;
  for (const double end = e2e::now() + 6; e2e::now() < end && overlap <= 0.5;) {
    e2e::sleepMs(500);
    e2e::Image next = orvel.screenshot();
    overlap = e2e::starOverlap(held, next);
    held = std::move(next);
  }
  ASSERT_GT(overlap, 0.5) << "the view holds";
  const e2e::Image before = orvel.screenshot();
  const std::vector<int> oldStars = e2e::starPixels(before);
  ASSERT_GT(oldStars.size(), 100u);

  orvel.moveInSteps(700, 500);  // a turn of about 20 degrees
  // The stars show at their new places...
  const e2e::Image turned = orvel.screenshotUntil(
      [&](const e2e::Image& i) { return newStars(before, i).size() > oldStars.size() / 3; }, 3);
  ASSERT_GT(newStars(before, turned).size(), oldStars.size() / 3) << "the view turned";
  // ...while their old places are still lit,
  const double trail = e2e::litShare(turned, oldStars, 30);
  last = turned;
  save("input-trails");
  EXPECT_GT(trail, 0.6) << "the old star positions trail behind";
  // and fade from one screenshot to the next.
  std::vector<e2e::Image> fading = {turned};
  std::vector<double> brightness = {meanAt(turned, oldStars)};
  for (int i = 0; i < 4; ++i) {
    waitFadeTime(orvel, 0.25);
    fading.push_back(orvel.screenshot());
    brightness.push_back(meanAt(fading.back(), oldStars));
  }
  EXPECT_LT(brightness[1], brightness[0] * 0.8) << "dimmer after a quarter of a second";
  // Pixel by pixel: the flower's smear and the flare pass over some of the
  // old places and can lift their mean for a moment.
  EXPECT_GT(dimmedShare(fading[1], fading[2], oldStars), 0.5) << "dimmer still";
  EXPECT_LT(brightness[4], brightness[0] * 0.5) << "and fading on";
  // Gone: the old places are no brighter than the pixels beside them, which
  // the flower's own fading smear may cover as well.
  waitFadeTime(orvel, 1.5);
  const e2e::Image gone = orvel.screenshot();
  const std::vector<int> beside = besides(oldStars, gone.width, gone.height);
  EXPECT_GT(meanAt(turned, oldStars), meanAt(turned, beside) + 20) << "a trail to see at first";
  EXPECT_LT(meanAt(gone, oldStars), meanAt(gone, beside) + 8) << "and gone";

  // Trails off: a turn leaves nothing behind.
  orvel.key(' ');
  ASSERT_TRUE(orvel.waitFrames(2));
  const e2e::Image still = orvel.screenshot();
  const std::vector<int> stars = e2e::starPixels(still);
  orvel.moveInSteps(300, 500);
  const e2e::Image back = orvel.screenshotUntil(
      [&](const e2e::Image& i) { return e2e::starOverlap(still, i) < e2e::kMoved; }, 3);
  ASSERT_LT(e2e::starOverlap(still, back), e2e::kMoved) << "the view turned back";
  // With trails the old places stay lit (above 0.6, checked above); without,
  // only stars of the new view that happen to land near them (under ASan's
  // slower frames the turn is smaller and up to about a third do). The first
  // shot under kMoved can still hold up to that share of the old stars
  // themselves, so the places are read once the view has clearly left them.
  const e2e::Image away = orvel.screenshotUntil(
      [&](const e2e::Image& i) { return e2e::starOverlap(still, i) < e2e::kMoved / 4; }, 2);
  EXPECT_LT(e2e::litShare(away, stars, 30), 0.45) << "no trail without the trails effect";
}

// With the trails on and the automatic camera moving, the whole picture
// fills with star trails; every l press must still leave its bars black.
TEST_F(InputTrailsE2e, LetterboxCyclesItsBarsAndClearsThemOverTrails) {
  // So slow that trails left in a bar would still show seconds after the
  // press: the frame after it clears them, well within kClearSeconds.
  slowTrails(kSlowerFadePresses);
  constexpr double kClearSeconds = 1.5;
  const int h = e2e::kScreenH;
  const int expected[] = {1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1, 0, 1, 2};
  int letterbox = 0;
  for (int step = 0; step < 14; ++step) {
    const int next = expected[step];
    SCOPED_TRACE(testing::Message() << "press " << step + 1 << ": letterbox " << next);
    const Bars now = barsFor(letterbox, h), then = barsFor(next, h);
    // Rows that become bar: trails must have reached them before the press.
    if (then.top > now.top) {
      const e2e::Image img = orvel.screenshotUntil(
          [&](const e2e::Image& i) {
            return litCount(i, sceneRows(i, now.top, then.top), 30) >= 3;
          },
          4);
      ASSERT_GE(litCount(img, sceneRows(img, now.top, then.top), 30), 3)
          << "trails in the rows the bar is about to cover";
    }
    // The clear leaves the new bars exactly black, and nothing draws there
    // afterwards; without it they would keep what the trails held (at
    // least 30 levels a moment ago) for about 3 seconds more. (The
    // message text is read in the walk through every key; rowPixels leaves
    // out the message line and the flying title's rows.)
    auto topBar = [&](const e2e::Image& i) { return sceneRows(i, 30, then.top - kPointSpill); };
    auto bottomBar = [&](const e2e::Image& i) {
      return sceneRows(i, then.bottom + kPointSpill, h);
    };
    orvel.key('l');
    last = orvel.screenshotUntil(
        [&](const e2e::Image& i) {
          return litCount(i, topBar(i), 1) == 0 && litCount(i, bottomBar(i), 1) == 0;
        },
        kClearSeconds);
    if (next == 6) save("input-letterbox-6");
    EXPECT_EQ(litCount(last, topBar(last), 1), 0) << "top bar rows 30 to " << then.top;
    EXPECT_EQ(litCount(last, bottomBar(last), 1), 0) << "bottom bar from row " << then.bottom;
    // Between the bars the scene goes on.
    const e2e::Image later = orvel.screenshotUntil(
        [&](const e2e::Image& i) {
          return litCount(i, sceneRows(i, then.top, then.top + 40), 30) >= 3;
        },
        4);
    EXPECT_GE(litCount(later, sceneRows(later, then.top, then.top + 40), 30), 3)
        << "the scene below the top bar";
    EXPECT_EQ(litCount(later, sceneRows(later, 0, then.top - kPointSpill), 3), 0)
        << "and the bar stays black";
    letterbox = next;
  }
}

TEST_F(InputTrailsE2e, OneLetterboxStepGivesBarsOfFivePercent) {
  // 768 x 0.05: the viewport runs from row 38 to 729 counted from the
  // bottom, so the top bar is 39 rows and the bottom bar 38.
  const e2e::Image before = orvel.screenshot();
  orvel.key('l');
  ASSERT_TRUE(showsMessage("Letterbox: 1"));
  save("input-letterbox-1");
  EXPECT_EQ(litCount(last, sceneRows(last, 0, 39 - kPointSpill), 3), 0);
  EXPECT_EQ(litCount(last, sceneRows(last, 768 - 38 + kPointSpill, 768), 3), 0);
  // The scene reaches right up to the bars: stars just inside them.
  last = orvel.screenshotUntil(
      [&](const e2e::Image& i) {
        return litCount(i, sceneRows(i, 39, 60), 30) > 0 &&
               litCount(i, sceneRows(i, 768 - 60, 768 - 38), 30) > 0;
      },
      5);
  EXPECT_GT(litCount(last, sceneRows(last, 39, 60), 30), 0);
  EXPECT_GT(litCount(last, sceneRows(last, 768 - 60, 768 - 38), 30), 0);
  EXPECT_GT(litCount(before, sceneRows(before, 0, 39), 30) +
                litCount(before, sceneRows(before, 768 - 38, 768), 30),
            0)
      << "before the press the same rows showed stars";
}
