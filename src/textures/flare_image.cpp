// The animated flare texture. The core overwrites the whole image on
// every call; the rays are then drawn over it, each texel only where the
// ray is brighter than what its first-side texel already holds, and the
// mirrored texel on the other side of the centre gets the same value
// unconditionally. Rows and columns of both stay within 2 to 126, so no
// bounds checks are needed.
//
// The core is the same picture on every call: it is computed once, on the
// first call, and copied over the whole image on each call after that, so a
// call costs a copy and the rays instead of 16 384 square roots (about 20
// times a plain fill and upload of the image before, now close to it).
#include "textures/flare_image.h"

#include <cmath>
#include <cstring>

#include "settings/random.h"

FlareRays flareRays = {};

namespace {
constexpr int kSize = kFlareImageSize;
constexpr float kCentre = 64.0f;
constexpr float kTwoPi = 6.2831855f;
// Angles only matter through their sine and cosine. Left to grow by about
// 14 steps a second, a ray's float angle would turn coarser than its step
// (after two weeks a million radians, spaced 0.125 apart, and the ray
// stops); so whole turns are taken off once it is this far from zero.
constexpr float kAngleWrap = 4 * kTwoPi;

uint8_t coreImage[kSize * kSize * 4];  // the core alone, once computed
bool coreReady = false;

void putGrey(uint8_t* rgba, int column, int row, int value) {
  uint8_t* p = rgba + (row * kSize + column) * 4;
  p[0] = p[1] = p[2] = p[3] = static_cast<uint8_t>(value);
}
}  // namespace

void drawFlareRays(FlareRays& rays) {
  for (int k = 0; k < kFlareRays; ++k) {
    rays.rayAngle[k] = static_cast<float>(random(kTwoPi));
    rays.raySpeed[k] = static_cast<float>(random(0.1) - 0.05);
    rays.rayGain[k] = static_cast<float>(random(0.5) + 0.5);
  }
  for (int n = 0; n < kFlareFalloffSteps; ++n) {
    rays.rayFalloff[n] = static_cast<float>(256 - 4 * n) / 256.0f;
  }
  rays.initialised = 1;
}

void buildFlareImage(FlareRays& rays, uint8_t* rgba) {
  // Core: full brightness out to 6.4 texels, falling linearly to 0 at 27.73.
  if (!coreReady) {
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const float dy = static_cast<float>(y) - kCentre;
        const float dx = static_cast<float>(x) - kCentre;
        const float r = std::sqrt(dy * dy + dx * dx);
        const float v = 1.0f - r / 64.0f + 0.1f;
        const float w = v > 1.0f ? 1.0f : v - 2.0f * (1.0f - v);
        putGrey(coreImage, x, y, w < 0.0f ? 0 : static_cast<int>(w * 255.0f));
      }
    }
    coreReady = true;
  }
  std::memcpy(rgba, coreImage, sizeof coreImage);

  for (int k = 0; k < kFlareRays; ++k) {
    float angle = rays.rayAngle[k] + rays.raySpeed[k];
    if (std::fabs(angle) > kAngleWrap) {
      angle = static_cast<float>(std::fmod(static_cast<double>(angle), 6.283185307179586));
    }
    rays.rayAngle[k] = angle;
  }

  for (int k = 0; k < kFlareRays; ++k) {
    const float sv = std::sin(rays.rayAngle[k]);
    const float cv = std::cos(rays.rayAngle[k]);
    for (int n = 0; n < kFlareRayLength; ++n) {
      const float fn = static_cast<float>(n);
      const int row = static_cast<int>(fn * sv + kCentre);
      const int column = static_cast<int>(fn * cv + kCentre);
      const int value = static_cast<int>(255.0f * rays.rayFalloff[n] * rays.rayGain[k]);
      if (value > rgba[(row * kSize + column) * 4]) {
        putGrey(rgba, column, row, value);
        putGrey(rgba, static_cast<int>(-fn * cv + kCentre), static_cast<int>(-fn * sv + kCentre),
                value);
      }
    }
  }
}
