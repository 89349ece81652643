#include "e2e/scene_colours.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace e2e {

namespace {

// Eight-bit rounding in lighting, texturing and blending moves the channels
// the flower keeps equal by a level or two.
constexpr int kEqual = 4;

bool nearlyEqual(int a, int b) {
  return std::abs(a - b) <= kEqual;
}

// Rows that text may cover: the message, frame-rate and error lines (20
// pixels high, bottom edge 25 below the top) and the 60-pixel title whose
// bottom edge sits at nine tenths of the height, each with a margin for
// the italic slant and the bars a damaged font draws.
bool inTextBand(int y, int height) {
  const int titleBottom = height * 9 / 10;
  return y < 40 || (y >= titleBottom - 72 && y <= titleBottom + 8);
}

}  // namespace

SceneColour classify(const unsigned char* p) {
  const int r = p[0], g = p[1], b = p[2];
  // Green above the light's white highlight, which adds to all channels alike.
  if (g >= 40 && g >= r + r / 2 + 10 && g >= b + b / 2 + 10 && nearlyEqual(r, b)) {
    return SceneColour::Stem;
  }
  // Red at least as strong as the equal green and blue, lit enough to tell.
  if (r >= 50 && r + kEqual >= g && nearlyEqual(g, b)) return SceneColour::Petal;
  return SceneColour::Other;
}

FlowerCensus flowerCensus(const Image& image) {
  FlowerCensus c;
  const int w = image.width, h = image.height;
  if (w <= 0 || h <= 0) return c;
  std::vector<SceneColour> cls(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) cls[static_cast<size_t>(y) * w + x] = classify(image.at(x, y));
  }
  auto at = [&](int x, int y) { return cls[static_cast<size_t>(y) * w + x]; };
  constexpr int kReach = 2;
  for (int y = 0; y < h; ++y) {
    if (inTextBand(y, h)) continue;
    for (int x = 0; x < w; ++x) {
      ++c.pixels;
      const SceneColour k = at(x, y);
      if (k == SceneColour::Other || x < kReach || y < kReach || x >= w - kReach ||
          y >= h - kReach) {
        continue;
      }
      const bool solid = at(x - kReach, y) == k && at(x + kReach, y) == k &&
                         at(x, y - kReach) == k && at(x, y + kReach) == k;
      if (!solid) continue;
      if (k == SceneColour::Stem) ++c.stem;
      if (k == SceneColour::Petal) ++c.petals;
    }
  }
  return c;
}

bool showsFlower(const FlowerCensus& c) {
  return c.pixels > 0 && c.petals * 50 >= c.pixels && c.stem * 4000 >= c.pixels;
}

std::string describe(const FlowerCensus& c) {
  char text[160];
  std::snprintf(text, sizeof text, "stem %ld, petals %ld of %ld pixels outside the text bands",
                c.stem, c.petals, c.pixels);
  return text;
}

}  // namespace e2e
