/*
 * Judges screenshots by counting pixels. lookRows picks the pixel indices to read, which the bar
 * checks pass to litCount and streakPixels walks itself; paleStars instead filters what starPixels
 * finds. The indices are built for a picture kScreenW wide.
 */
#include "e2e/looks_support.h"

#include <algorithm>

#include "e2e/input_support.h"
#include "e2e/scene_colours.h"

namespace e2e {

namespace {
constexpr int kW = kScreenW, kH = kScreenH;
}  // namespace

std::vector<int> lookRows(int top, int bottom) {
  std::vector<int> pixels;
  // At a height of 768 the band left out is rows 621 to 700.
  const int titleTop = kH * 9 / 10 - 70, titleBottom = kH * 9 / 10 + 10;
  for (int y = std::max(top, 30); y < std::min(bottom, kH); ++y) {
    if (y >= titleTop && y < titleBottom) continue;
    for (int x = 0; x < kW; ++x) pixels.push_back(y * kW + x);
  }
  return pixels;
}

int litCount(const Image& img, const std::vector<int>& pixels, int level) {
  // The share times the size is the count again; adding 0.5 keeps a product of 2.9999 from being
  // cut to 2.
  return static_cast<int>(litShare(img, pixels, level) * pixels.size() + 0.5);
}

bool letterboxFourBarsBlack(const Image& img) {
  return litCount(img, lookRows(0, kLetterboxFourRows - kPointSpill), 1) == 0 &&
         litCount(img, lookRows(kH - kLetterboxFourRows + kPointSpill, kH), 1) == 0;
}

bool litInsideTopBarEdge(const Image& img, int depth) {
  return litCount(img, lookRows(kLetterboxFourRows, kLetterboxFourRows + depth), 30) >= 3;
}

bool litInsideBottomBarEdge(const Image& img, int depth) {
  return litCount(img, lookRows(kH - kLetterboxFourRows - depth, kH - kLetterboxFourRows), 30) >= 3;
}

size_t paleStars(const Image& img) {
  size_t n = 0;
  for (int p : starPixels(img)) {
    const unsigned char* c = img.at(p % img.width, p / img.width);
    n += std::min({c[0], c[1], c[2]}) >= 150 && classify(c) != SceneColour::Petal ? 1 : 0;
  }
  return n;
}

int streakPixels(const Image& img) {
  const auto lit = [&](int x, int y) {
    // Boxes at the picture's border reach outside it; those places count as dark.
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return 0;
    const unsigned char* c = img.at(x, y);
    return std::max({c[0], c[1], c[2]}) >= 30 ? 1 : 0;
  };
  int n = 0;
  for (int p : lookRows(40, kH)) {
    const int x = p % kW, y = p / kW;
    if (!lit(x, y)) continue;
    int box = 0;
    for (int dy = -3; dy <= 3; ++dy) {
      for (int dx = -3; dx <= 3; ++dx) box += lit(x + dx, y + dy);
    }
    // The box includes the pixel itself: a level line one pixel wide gives 7, two wide 14, a lone
    // point 1.
    n += box >= 7 && box <= 16 ? 1 : 0;
  }
  return n;
}

}  // namespace e2e
