/*
 * Takes the smaller of driver limit and swap bound per side, then tests or cuts sizes against it.
 */
#include "platform/draw_limits.h"

#include <algorithm>

namespace {
int sideLimit(int driver) {
  // A 0 passed through min would become the limit, and std::clamp below needs an upper bound of at
  // least 1.
  return driver > 0 ? std::min(driver, kSwapBound) : kSwapBound;
}
}  // namespace

DrawLimits limitsFrom(int maxViewportWidth, int maxViewportHeight) {
  return DrawLimits{sideLimit(maxViewportWidth), sideLimit(maxViewportHeight)};
}

bool fitsLimits(int width, int height, const DrawLimits& limits) {
  return width <= limits.width && height <= limits.height;
}

void clampToLimits(int& width, int& height, const DrawLimits& limits) {
  width = std::clamp(width, 1, limits.width);
  height = std::clamp(height, 1, limits.height);
}
