// The flare's rays over weeks of running: about 14 calls a second turn each
// ray by its step, so after two weeks the angles reach a million radians,
// where a float's spacing is coarser than any step. The rays must keep
// turning at their own speed for as long as the program runs.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "textures/flare_texture.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

FlareRays raysAt(float angle, float speed) {
  FlareRays rays = {};
  drawFlareRays(rays);
  for (int k = 0; k < kFlareRays; ++k) {
    rays.rayAngle[k] = angle;
    rays.raySpeed[k] = speed * (k % 2 ? -1 : 1) * (1 + k) / kFlareRays;
  }
  return rays;
}

// The turn from a to b, as the image sees it: modulo a whole turn.
double turn(double a, double b) {
  double d = std::fmod(b - a, kTwoPi);
  if (d > kTwoPi / 2) d -= kTwoPi;
  if (d < -kTwoPi / 2) d += kTwoPi;
  return d;
}

TEST(ReliabilityFlare, RaysFarFromZeroKeepTurningByTheirStep) {
  // Where two weeks of steps would lead (2^20 rad: float spacing 0.125).
  // That call's step is rounded to the spacing there, but it brings the
  // angle back near zero, and from there every step counts again.
  FlareRays rays = raysAt(1048576.0f, 0.05f);
  std::vector<uint8_t> rgba(128 * 128 * 4);
  buildFlareImage(rays, rgba.data());
  for (int k = 0; k < kFlareRays; ++k) {
    EXPECT_NEAR(turn(1048576.0, rays.rayAngle[k]), 0.0, 0.07) << "the same ray, in the same place";
    EXPECT_LT(std::fabs(rays.rayAngle[k]), kTwoPi);
  }
  for (int call = 0; call < 10; ++call) {
    const FlareRays before = rays;
    buildFlareImage(rays, rgba.data());
    for (int k = 0; k < kFlareRays; ++k) {
      EXPECT_NEAR(turn(before.rayAngle[k], rays.rayAngle[k]), before.raySpeed[k], 1e-4)
          << "ray " << k << ", call " << call;
    }
  }
}

TEST(ReliabilityFlare, AngleStaysSmallOverManyCallsAndEachCallTurnsByTheStep) {
  FlareRays rays = raysAt(0.0f, 0.05f);
  std::vector<uint8_t> rgba(128 * 128 * 4);
  double worst = 0;
  float largest = 0;
  for (int call = 0; call < 20000; ++call) {
    const FlareRays before = rays;
    buildFlareImage(rays, rgba.data());
    for (int k = 0; k < kFlareRays; ++k) {
      worst = std::fmax(worst,
                        std::fabs(turn(before.rayAngle[k], rays.rayAngle[k]) - before.raySpeed[k]));
      largest = std::fmax(largest, std::fabs(rays.rayAngle[k]));
    }
  }
  EXPECT_LT(worst, 1e-5) << "every call turns a ray by its step";
  EXPECT_LT(largest, 30.0f) << "angles are kept within a few turns";
}

}  // namespace
