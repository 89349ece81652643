// The flare image: its core, rays placed by hand, the turning, and the
// tables drawn on the first call.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "settings/random.h"
#include "textures/flare_texture.h"

namespace {
constexpr int kSize = 128;

// Rays all at one angle, speed and gain, with the falloff table filled.
FlareRays uniformRays(float angle, float speed, float gain) {
  FlareRays rays = {};
  for (int k = 0; k < kFlareRays; ++k) {
    rays.rayAngle[k] = angle;
    rays.raySpeed[k] = speed;
    rays.rayGain[k] = gain;
  }
  for (int n = 0; n < kFlareFalloffSteps; ++n) rays.rayFalloff[n] = (256 - 4 * n) / 256.0f;
  rays.initialised = 1;
  return rays;
}

std::vector<uint8_t> build(FlareRays& rays) {
  std::vector<uint8_t> rgba(kSize * kSize * 4, 0xAB);
  buildFlareImage(rays, rgba.data());
  return rgba;
}

int grey(const std::vector<uint8_t>& rgba, int column, int row) {
  const uint8_t* p = &rgba[(row * kSize + column) * 4];
  EXPECT_TRUE(p[0] == p[1] && p[1] == p[2] && p[2] == p[3]) << "texel " << column << "," << row;
  return p[0];
}

// What the core alone gives at a distance.
int coreValue(float r) {
  const float v = 1.0f - r / 64.0f + 0.1f;
  const float w = v > 1.0f ? 1.0f : 3.0f * v - 2.0f;
  return w < 0 ? 0 : static_cast<int>(w * 255.0f);
}
}  // namespace

TEST(FlareImage, CoreIsFullOutToSixAndAHalfAndGoneBeyond27) {
  // Every ray along row 64: nothing crosses column 64's other rows.
  FlareRays rays = uniformRays(0.0f, 0.0f, 1.0f);
  const std::vector<uint8_t> rgba = build(rays);
  EXPECT_EQ(grey(rgba, 64, 64), 255);
  EXPECT_EQ(grey(rgba, 64, 74), 211);  // distance 10
  EXPECT_EQ(grey(rgba, 64, 54), 211);
  EXPECT_EQ(grey(rgba, 64, 70), 255);  // distance 6 is inside the full disc
  for (int row = 0; row < kSize; ++row) {
    for (int column = 0; column < kSize; ++column) {
      if (row == 64) continue;
      const float dx = column - 64.0f, dy = row - 64.0f;
      const float r = std::sqrt(dx * dx + dy * dy);
      if (r > 27.73f) {
        ASSERT_EQ(grey(rgba, column, row), 0) << column << "," << row;
      }
      ASSERT_EQ(grey(rgba, column, row), coreValue(r)) << column << "," << row;
    }
  }
}

TEST(FlareImage, RayOfAngleZeroRunsAlongRow64FromColumn2To126) {
  FlareRays rays = uniformRays(0.0f, 0.0f, 1.0f);
  const std::vector<uint8_t> rgba = build(rays);
  for (int column = 0; column < kSize; ++column) {
    const int n = std::abs(column - 64);
    const int expected =
        n > 62 ? 0 : std::max(coreValue(static_cast<float>(n)), (256 - 4 * n) * 255 / 256);
    EXPECT_EQ(grey(rgba, column, 64), expected) << "column " << column;
  }
  // The ends: n = 62 gives 255 x 8 / 256 = 7.97, truncated.
  EXPECT_EQ(grey(rgba, 126, 64), 7);
  EXPECT_EQ(grey(rgba, 2, 64), 7);
  EXPECT_EQ(grey(rgba, 1, 64), 0);
  EXPECT_EQ(grey(rgba, 127, 64), 0);
  // Beside the ray, outside the core, nothing.
  EXPECT_EQ(grey(rgba, 100, 63), 0);
  EXPECT_EQ(grey(rgba, 100, 65), 0);
}

TEST(FlareImage, GainScalesTheRayAndDimmerRaysDoNotOverwrite) {
  FlareRays half = uniformRays(0.0f, 0.0f, 0.5f);
  const std::vector<uint8_t> rgba = build(half);
  EXPECT_EQ(grey(rgba, 96, 64), 63);  // n = 32: 255 x 0.5 x 0.5 = 63.75
  EXPECT_EQ(grey(rgba, 32, 64), 63);
  // Inside the core the ray is dimmer than the core and leaves it alone.
  EXPECT_EQ(grey(rgba, 74, 64), 211);
  EXPECT_EQ(grey(rgba, 64, 64), 255);

  // A bright ray drawn first is kept where a later, dimmer one crosses it.
  FlareRays mixed = uniformRays(0.0f, 0.0f, 0.5f);
  mixed.rayGain[0] = 1.0f;
  EXPECT_EQ(grey(build(mixed), 96, 64), 127);  // 255 x 0.5 x 1.0
}

TEST(FlareImage, EveryCallTurnsEveryRayByItsStep) {
  FlareRays rays = uniformRays(0.0f, 0.0f, 1.0f);
  for (int k = 0; k < kFlareRays; ++k) {
    rays.rayAngle[k] = 0.3f * k;
    rays.raySpeed[k] = 0.05f - 0.005f * k;
  }
  const FlareRays before = rays;
  build(rays);
  const std::vector<uint8_t> second = build(rays);
  for (int k = 0; k < kFlareRays; ++k) {
    EXPECT_EQ(rays.rayAngle[k], (before.rayAngle[k] + before.raySpeed[k]) + before.raySpeed[k]);
  }
  // The second picture is the one drawn from the twice-turned angles.
  FlareRays replay = before;
  for (int k = 0; k < kFlareRays; ++k) replay.rayAngle[k] += before.raySpeed[k];
  EXPECT_EQ(build(replay), second);
}

TEST(FlareImage, QuarterTurnRayRunsUpColumn63) {
  // sin and cos in single precision: cos(pi/2) is a hair below zero, so
  // the column truncates to 63 for every n > 0, as the rule says.
  FlareRays rays = uniformRays(1.5707964f, 0.0f, 1.0f);
  const std::vector<uint8_t> rgba = build(rays);
  const float cv = std::cos(1.5707964f);
  const int column = static_cast<int>(40.0f * cv + 64.0f);
  EXPECT_EQ(grey(rgba, column, 104), (256 - 4 * 40) * 255 / 256);
  EXPECT_EQ(grey(rgba, static_cast<int>(-40.0f * cv + 64.0f), 24), (256 - 4 * 40) * 255 / 256);
}

TEST(FlareRayTables, DrawnFromTheGeneratorInOrderWithinTheirRanges) {
  seedRandom(4242);
  FlareRays rays = {};
  drawFlareRays(rays);
  EXPECT_EQ(rays.initialised, 1);
  seedRandom(4242);
  for (int k = 0; k < kFlareRays; ++k) {
    EXPECT_EQ(rays.rayAngle[k], static_cast<float>(random(6.2831855f)));
    EXPECT_EQ(rays.raySpeed[k], static_cast<float>(random(0.1) - 0.05));
    EXPECT_EQ(rays.rayGain[k], static_cast<float>(random(0.5) + 0.5));
    EXPECT_GE(rays.rayAngle[k], 0.0f);
    EXPECT_LT(rays.rayAngle[k], 6.2831855f);
    EXPECT_GE(rays.raySpeed[k], -0.05f);
    EXPECT_LT(rays.raySpeed[k], 0.05f);
    EXPECT_GE(rays.rayGain[k], 0.5f);
    EXPECT_LT(rays.rayGain[k], 1.0f);
  }
  for (int n = 0; n < kFlareFalloffSteps; ++n) {
    EXPECT_FLOAT_EQ(rays.rayFalloff[n], 1.0f - n / 64.0f) << n;
  }
}
