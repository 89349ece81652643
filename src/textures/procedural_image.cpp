// The procedural textures' images. All arithmetic is single precision and every value
// is stored by truncation, so the images are exact functions of the
// random draws (none for the soft spot). Distances are measured from
// texel (64, 64), not from the point between texels 63 and 64.
#include "textures/procedural_image.h"

#include <cmath>
#include <cstring>

#include "settings/random.h"

namespace {
constexpr float kCentre = 64.0f;
constexpr float kSpotRadius = 64.0f;
constexpr int kBlobCount = 16;
constexpr int kBlobRadius = 32;

void putGrey(uint8_t* rgba, int texel, float value) {
  const uint8_t v = static_cast<uint8_t>(static_cast<int>(value));
  uint8_t* p = rgba + texel * 4;
  p[0] = p[1] = p[2] = p[3] = v;
}

float distanceFrom(int x, int y, float cx, float cy) {
  const float dx = static_cast<float>(x) - cx;
  const float dy = static_cast<float>(y) - cy;
  return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

void fillSoftSpot(uint8_t* rgba) {
  for (int y = 0; y < kProceduralSize; ++y) {
    for (int x = 0; x < kProceduralSize; ++x) {
      float u = distanceFrom(x, y, kCentre, kCentre) / kSpotRadius;
      if (u > 1.0f) u = 1.0f;
      u = u * u;
      putGrey(rgba, y * kProceduralSize + x, (1.0f - u) * 255.0f);
    }
  }
}

void fillBlobs(uint8_t* rgba, float* sums) {
  for (int i = 0; i < kProceduralTexels; ++i) sums[i] = 0.0f;
  float largest = -1.0f;
  for (int blob = 0; blob < kBlobCount; ++blob) {
    // Centres from 32 to 95 keep every cone inside the picture.
    const int cx = static_cast<int>(random(kProceduralSize - 2 * kBlobRadius) + kBlobRadius);
    const int cy = static_cast<int>(random(kProceduralSize - 2 * kBlobRadius) + kBlobRadius);
    for (int y = 0; y < kProceduralSize; ++y) {
      for (int x = 0; x < kProceduralSize; ++x) {
        const float dist = distanceFrom(x, y, static_cast<float>(cx), static_cast<float>(cy));
        const float cone = 1.0f - std::fmin(1.0f, dist / kBlobRadius);
        float& sum = sums[y * kProceduralSize + x];
        sum += cone;
        if (sum > largest) largest = sum;
      }
    }
  }
  const float k = 255.0f / largest;
  for (int i = 0; i < kProceduralTexels; ++i) putGrey(rgba, i, k * sums[i]);
}
