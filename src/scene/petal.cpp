// Petal terms, the straightforward per-vertex formula they replace, and
// the petal laid out as strips for the client arrays.
#include "scene/petal.h"

#include <cmath>

#include "settings/look.h"

PetalColumn petalColumn(int j, int tessellation, float spreadDegrees) {
  const float u = static_cast<float>(j) / static_cast<float>(tessellation);
  const float theta = spreadDegrees * kRadiansPerDegree * (2 * u - 1);
  const float s = std::sin(theta), c = std::cos(theta);
  const float x = s + c - 0.7f;
  return {u, x, std::cos(x), 2 * (c - 1)};
}

PetalRow petalRow(int r, int tessellation, float curl) {
  const float v = static_cast<float>(r) / static_cast<float>(tessellation - 1);
  const float t = 2 * v - 1;
  return {v, t, 0.2f * std::sin(kPetalPi * t), curl * t};
}

PetalVertex petalVertexReference(int j, int r, int tessellation, float size, float spreadDegrees,
                                 float curl) {
  const float u = static_cast<float>(j) / static_cast<float>(tessellation);
  const float v = static_cast<float>(r) / static_cast<float>(tessellation - 1);
  const float t = 2 * v - 1;
  const float theta = spreadDegrees * kRadiansPerDegree * (2 * u - 1);
  const float x = std::sin(theta) + std::cos(theta) - 0.7f;
  const float z = 2 * (std::cos(theta) - 1) - 0.2f * std::sin(kPetalPi * t) + curl * t;
  return {
      {-std::cos(x), -0.2f * std::sin(kPetalPi * t), z}, {u, v}, {size * x, size * t, size * z}};
}

int petalTessellation() {
  const int t = look.tessellation;
  return t > kMaxTessellation ? kMaxTessellation : t;
}

int fillPetalStrips(PetalVertex* out, int tessellation, float size, float spreadDegrees,
                    float curl) {
  const int n = tessellation;
  const int perStrip = 2 * (n + 1);
  PetalColumn columns[kMaxTessellation + 1];
  for (int j = 0; j <= n; ++j) columns[j] = petalColumn(j, n, spreadDegrees);
  for (int r = 0; r < n; ++r) {
    const PetalRow row = petalRow(r, n, curl);
    // Row r is the lower edge of strip r (even slots) and the upper edge of
    // strip r - 1 (odd slots); the first and last rows have only one.
    PetalVertex* lower = r + 1 < n ? out + r * perStrip : nullptr;
    PetalVertex* upper = r > 0 ? out + (r - 1) * perStrip + 1 : nullptr;
    for (int j = 0; j <= n; ++j) {
      const PetalVertex v = petalVertex(columns[j], row, size);
      if (lower != nullptr) lower[2 * j] = v;
      if (upper != nullptr) upper[2 * j] = v;
    }
  }
  return perStrip;
}

PetalPlacement petalPlacement(int e, float k, float objectSize, float arrowY) {
  const float s = objectSize;
  PetalPlacement p;
  // 90 k (e - 9), written so that petal 9 comes out exactly 0 for any k.
  p.turnDegrees = 90.0f * e * k - 810.0f * k;
  p.distance = (0.05f + 0.0075f * e) * s;
  p.size = (0.1f + 0.005f * e) * s;
  p.spreadDegrees = 50 * arrowY;
  p.curl = 0.4f + 0.375f * e / 20;
  return p;
}
