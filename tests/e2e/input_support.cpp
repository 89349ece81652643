/*
 * Turns screenshots into answers the input tests can assert on. A picture is reduced to an
 * ascending list of isolated lit pixels, and two such lists are intersected to measure how much of
 * a view stayed in place. The fixture starts the program, waits out its fade-in, then polls
 * screenshots for a message; `last` carries the final shot from that wait to the later calls.
 */
#include "e2e/input_support.h"

#include <algorithm>
#include <iterator>

namespace e2e {
namespace {
bool lit(const Image& img, int x, int y, int level) {
  const unsigned char* p = img.at(x, y);
  return std::max({p[0], p[1], p[2]}) >= level;
}
}  // namespace

std::vector<int> starPixels(const Image& img, int level) {
  std::vector<int> stars;
  if (img.width <= 0) return stars;
  const int w = img.width, h = img.height;
  // Lit-pixel counts summed over rectangles (an integral image).
  std::vector<int> sum(static_cast<size_t>(w + 1) * (h + 1), 0);
  // Row 0 and column 0 of the table stay zero, so box() needs no special case at the picture's
  // edges.
  for (int y = 0; y < h; ++y) {
    int row = 0;
    for (int x = 0; x < w; ++x) {
      row += lit(img, x, y, level);
      sum[(y + 1) * (w + 1) + x + 1] = sum[y * (w + 1) + x + 1] + row;
    }
  }
  auto box = [&](int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, w), y1 = std::min(y1, h);
    return sum[y1 * (w + 1) + x1] - sum[y0 * (w + 1) + x1] - sum[y1 * (w + 1) + x0] +
           sum[y0 * (w + 1) + x0];
  };
  // At height 768 this skips rows 621 to 700.
  const int titleTop = h * 9 / 10 - 70, titleBottom = h * 9 / 10 + 10;
  for (int y = 40; y < h; ++y) {
    if (y >= titleTop && y < titleBottom) continue;
    for (int x = 0; x < w; ++x) {
      // The 7 x 7 box counts the pixel itself, so a star may have at most five lit neighbours.
      if (lit(img, x, y, level) && box(x - 3, y - 3, x + 4, y + 4) <= 6) {
        stars.push_back(y * w + x);
      }
    }
  }
  return stars;
}

// Pixel indices only compare between pictures of equal width. The smaller list is the divisor: 60
// shared out of 100 and 80 gives 0.75. A picture without stars gives 0, which reads as a moved
// view.
double starOverlap(const Image& a, const Image& b) {
  const std::vector<int> pa = starPixels(a), pb = starPixels(b);
  if (pa.empty() || pb.empty()) return 0;
  std::vector<int> both;
  std::set_intersection(pa.begin(), pa.end(), pb.begin(), pb.end(), std::back_inserter(both));
  return static_cast<double>(both.size()) / std::min(pa.size(), pb.size());
}

double litShare(const Image& img, const std::vector<int>& pixels, int level) {
  if (pixels.empty() || img.width <= 0) return 0;
  int n = 0;
  for (int p : pixels) n += lit(img, p % img.width, p / img.width, level);
  return static_cast<double>(n) / pixels.size();
}

void movePointerInSteps(Orvel& orvel, int x, int y) {
  // Stops 12, 8, 4 and 0 pixels below the target, so the last move lands on it.
  for (int step = 3; step >= 0; --step) {
    orvel.moveTo(x, y + 4 * step);
    sleepMs(40);
  }
}

void InputE2e::SetUp() {
  ASSERT_TRUE(orvel.start());
  ASSERT_TRUE(orvel.waitForWindow());
  ASSERT_TRUE(orvel.waitForSize(kScreenW, kScreenH));
  ASSERT_TRUE(orvel.waitPastFadeIn()) << "no picture, or no new frame after the fade-in";
}

Image InputE2e::wholeMessageShot(const std::string& text) {
  return showsText(last, text) ? last : darkest(last, orvel.screenshot());
}

::testing::AssertionResult InputE2e::showsMessage(const std::string& text, double timeoutSeconds) {
  Image closest, previous;
  // The largest size_t, so the first shot that fails to match becomes the closest.
  size_t fewestWrong = std::string::npos;
  auto reads = [&](const Image& shot) {
    if (showsText(shot, text)) return true;
    const TextMatch m = matchText(shot, text);
    const size_t wrong = std::count(m.cells.begin(), m.cells.end(), 'x');
    if (wrong < fewestWrong) {
      fewestWrong = wrong;
      closest = shot;
    }
    return false;
  };
  bool shown = false;
  // `last` stays a real screenshot: the callers look at the rest of it.
  last = orvel.screenshotUntil(
      [&](const Image& i) {
        // A star can sit behind one glyph for the whole time a message
        // shows, but it has moved by the next shot: the darker of the two
        // is read as well.
        shown = reads(i) || (previous.width > 0 && reads(darkest(previous, i)));
        previous = i;
        return shown;
      },
      timeoutSeconds);
  // Decided by the flag, not by reading `last` again: the match may have come from the combined
  // picture only.
  if (shown) return ::testing::AssertionSuccess();
  closest.save(shotPath("input-missing-message"));
  const TextMatch m = matchText(closest, text);
  return ::testing::AssertionFailure() << "message line is not \"" << text << "\" (closest: cells "
                                       << m.cells << ", ink " << m.inkBrightness << ")\n"
                                       << describeText(closest, text);
}

}  // namespace e2e
