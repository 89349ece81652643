// The soft spot and the blobs: exact texels where the arithmetic is exact,
// the blobs' border and scale, and their dependence on the random draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "settings/random.h"
#include "textures/procedural.h"

namespace {
std::vector<uint8_t> softSpot() {
  std::vector<uint8_t> rgba(kProceduralTexels * 4, 0xAB);
  fillSoftSpot(rgba.data());
  return rgba;
}
std::vector<uint8_t> blobs() {
  std::vector<uint8_t> rgba(kProceduralTexels * 4, 0xAB);
  std::vector<float> sums(kProceduralTexels, 123.0f);
  fillBlobs(rgba.data(), sums.data());
  return rgba;
}
int grey(const std::vector<uint8_t>& rgba, int x, int y) {
  const uint8_t* p = &rgba[(y * kProceduralSize + x) * 4];
  EXPECT_TRUE(p[0] == p[1] && p[1] == p[2] && p[2] == p[3]) << "texel " << x << "," << y;
  return p[0];
}
}  // namespace

TEST(SoftSpot, TexelsFollowOneMinusRadiusSquared) {
  const std::vector<uint8_t> rgba = softSpot();
  struct Case {
    int x, y, value;
  };
  const Case cases[] = {
      {64, 64, 255}, {96, 64, 191}, {127, 64, 7}, {0, 64, 0},    {0, 0, 0},     {64, 96, 191},
      {32, 64, 191}, {64, 0, 0},    {64, 1, 7},   {127, 127, 0}, {65, 64, 254},  // 1 - 1/4096 of
                                                                                 // 255 truncates
  };
  for (const Case& c : cases) EXPECT_EQ(grey(rgba, c.x, c.y), c.value) << c.x << "," << c.y;
  // Everything 64 or more from the centre is black; it is round about (64, 64).
  for (int y = 0; y < kProceduralSize; ++y) {
    for (int x = 0; x < kProceduralSize; ++x) {
      const int d2 = (x - 64) * (x - 64) + (y - 64) * (y - 64);
      if (d2 >= 64 * 64) {
        ASSERT_EQ(grey(rgba, x, y), 0) << x << "," << y;
      }
      if (x >= 1 && y >= 1) {
        ASSERT_EQ(grey(rgba, x, y), grey(rgba, 128 - x, 128 - y));
      }
    }
  }
}

TEST(Blobs, BorderIsBlackAndBrightestTexelIsNearWhite) {
  seedRandom(1);
  const std::vector<uint8_t> rgba = blobs();
  int brightest = 0, lit = 0;
  for (int y = 0; y < kProceduralSize; ++y) {
    for (int x = 0; x < kProceduralSize; ++x) {
      const int v = grey(rgba, x, y);
      brightest = std::max(brightest, v);
      lit += v > 0;
      if (x == 0 || x == 127 || y == 0 || y == 127) {
        EXPECT_EQ(v, 0) << x << "," << y;
      }
    }
  }
  EXPECT_GE(brightest, 254);
  // Sixteen cones of radius 32 cover a good part of the middle.
  EXPECT_GT(lit, kProceduralTexels / 8);
}

TEST(Blobs, DrawsThirtyTwoNumbersAndDiffersFromCallToCall) {
  seedRandom(1);
  const std::vector<uint8_t> first = blobs();
  const uint32_t stateAfterFirst = randomState();
  const std::vector<uint8_t> second = blobs();
  EXPECT_NE(first, second);

  seedRandom(1);
  for (int i = 0; i < 32; ++i) nextRandom();
  EXPECT_EQ(randomState(), stateAfterFirst);

  // The same start state gives the same picture: start-up's blobs are fixed.
  seedRandom(1);
  EXPECT_EQ(blobs(), first);
}

TEST(Blobs, AConeOfRadius32SitsAtEveryDrawnCentre) {
  // Replay the draws to find the centres: near a centre the picture is lit,
  // beyond every cone's radius it is black. (Just inside a rim a lone
  // cone's value can truncate to 0, so the lit test keeps to radius 24.)
  seedRandom(777);
  int cx[16], cy[16];
  for (int i = 0; i < 16; ++i) {
    cx[i] = static_cast<int>(random(64) + 32);
    cy[i] = static_cast<int>(random(64) + 32);
  }
  seedRandom(777);
  const std::vector<uint8_t> rgba = blobs();
  for (int y = 0; y < kProceduralSize; ++y) {
    for (int x = 0; x < kProceduralSize; ++x) {
      bool near = false, reached = false;
      for (int i = 0; i < 16; ++i) {
        const int d2 = (x - cx[i]) * (x - cx[i]) + (y - cy[i]) * (y - cy[i]);
        near = near || d2 < 24 * 24;
        reached = reached || d2 < 32 * 32;
      }
      if (near) {
        EXPECT_GT(grey(rgba, x, y), 0) << x << "," << y;
      }
      if (!reached) {
        EXPECT_EQ(grey(rgba, x, y), 0) << x << "," << y;
      }
    }
  }
}
