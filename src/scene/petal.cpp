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
  const int columns = n + 1;
  const int perStrip = 2 * columns;
  // What a column gives every vertex in it, taken once: the normal's x, the
  // texture's s and the position's x do not change up the petal.
  float normalX[kMaxTessellation + 1], s[kMaxTessellation + 1];
  float sizeX[kMaxTessellation + 1], bend[kMaxTessellation + 1];
  for (int j = 0; j < columns; ++j) {
    const PetalColumn c = petalColumn(j, n, spreadDegrees);
    normalX[j] = -c.cosX;
    s[j] = c.u;
    sizeX[j] = size * c.x;
    bend[j] = c.bend;
  }
  // Strip by strip, so the stores run straight through out with no test
  // for the first and last rows. An inner row's depth is added up twice:
  // cheaper at the usual tessellations than a vectorised pass over each row
  // into arrays, whose extra loads and stores lost at tessellation 10.
  PetalRow b = petalRow(0, n, curl);
  for (int i = 0; i + 1 < n; ++i) {
    const PetalRow a = b;
    b = petalRow(i + 1, n, curl);
    const float aY = size * a.t, bY = size * b.t;
    PetalVertex* strip = out + i * perStrip;
    for (int j = 0; j < columns; ++j) {
      const float za = bend[j] - a.ripple + a.lean, zb = bend[j] - b.ripple + b.lean;
      strip[2 * j] = {{normalX[j], -a.ripple, za}, {s[j], a.v}, {sizeX[j], aY, size * za}};
      strip[2 * j + 1] = {{normalX[j], -b.ripple, zb}, {s[j], b.v}, {sizeX[j], bY, size * zb}};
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
