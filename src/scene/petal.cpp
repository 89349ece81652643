// Petal terms and the straightforward per-vertex formula they replace.
#include "scene/petal.h"

#include <cmath>

#include "settings/settings.h"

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
  const int t = settings.tessellation;
  return t > kMaxTessellation ? kMaxTessellation : t;
}

void buildPetalReference(float size, float spreadDegrees, float curl) {
  const int n = petalTessellation();
  glEnable(GL_NORMALIZE);
  for (int i = 0; i + 1 < n; ++i) {
    glBegin(GL_TRIANGLE_STRIP);
    for (int j = 0; j <= n; ++j) {
      for (int r = i; r <= i + 1; ++r) {
        const PetalVertex p = petalVertexReference(j, r, n, size, spreadDegrees, curl);
        glNormal3fv(p.normal);
        glTexCoord2fv(p.texCoord);
        glVertex3fv(p.position);
      }
    }
    glEnd();
  }
  glDisable(GL_NORMALIZE);
}
