/*
 * Pins down how the drawing size a driver reports becomes the limits that window sizes are held
 * to. Driver figures pass through limitsFrom, which caps each side at 20000, and the DrawLimits it
 * returns feed both fitsLimits and clampToLimits. The clamp test hands its results back to
 * fitsLimits, so the two have to agree on where the limit lies.
 */
#include <gtest/gtest.h>

#include "platform/draw_limits.h"

namespace {

TEST(DrawLimits, DriverLimitsHeldToTheSwapBound) {
  const struct {
    int driverWidth, driverHeight;
    int width, height;
  } cases[] = {
      {16384, 16384, 16384, 16384},                        // the software rasteriser's viewport
      {8192, 4096, 8192, 4096},                            // each side its own
      {32768, 32768, 20000, 20000},                        // a GPU's: the swap's bound is lower
      {20000, 20001, 20000, 20000}, {0, 0, 20000, 20000},  // no answer: the bound alone
      {-1, 16384, 20000, 16384},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.driverWidth << " x " << c.driverHeight);
    // Each side is worked out alone: a positive figure is cut to 20000, while zero or less counts
    // as no answer, so -1 x 16384 gives 20000 x 16384.
    const DrawLimits limits = limitsFrom(c.driverWidth, c.driverHeight);
    EXPECT_EQ(limits.width, c.width);
    EXPECT_EQ(limits.height, c.height);
  }
}

TEST(DrawLimits, UntilTheDriverAnswersTheSwapBoundHolds) {
  const DrawLimits before;
  EXPECT_EQ(before.width, 20000);
  EXPECT_EQ(before.height, 20000);
}

TEST(DrawLimits, ASizeFitsWhenNeitherSideIsAbove) {
  // The sides differ so that swapping width and height shows up: 16384 x 8192 fits exactly, one
  // pixel more on either side does not.
  const DrawLimits limits = limitsFrom(16384, 8192);
  const struct {
    int width, height;
    bool fits;
  } cases[] = {
      {1, 1, true},         {600, 600, true},     {16384, 8192, true},
      {16385, 8192, false}, {16384, 8193, false}, {32767, 32767, false},
      {65535, 1, false},    {1, 65535, false},    {16384, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    EXPECT_EQ(fitsLimits(c.width, c.height, limits), c.fits);
  }
}

TEST(DrawLimits, ClampCutsEachSideToTheLimitsAndKeepsOnePixel) {
  const DrawLimits limits = limitsFrom(16384, 8192);
  const struct {
    int width, height;
    int clampedWidth, clampedHeight;
  } cases[] = {
      {640, 480, 640, 480},        {32767, 32767, 16384, 8192}, {32767, 100, 16384, 100},
      {100, 9000, 100, 8192},      {16384, 8192, 16384, 8192},  {0, 0, 1, 1},
      {65535, 65535, 16384, 8192},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    // clampToLimits changes its arguments in place, so it works on copies of the const case.
    int w = c.width;
    int h = c.height;
    clampToLimits(w, h, limits);
    EXPECT_EQ(w, c.clampedWidth);
    EXPECT_EQ(h, c.clampedHeight);
    EXPECT_TRUE(fitsLimits(w, h, limits));
  }
}

}  // namespace
