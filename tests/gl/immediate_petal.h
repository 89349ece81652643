#pragma once
// The petals as immediate-mode calls, as the flower drew them before it
// used client vertex arrays: the benchmark's baseline and the tests'
// reference picture. Never part of the system itself. Both builders send
// the same strips, vertices and attributes as buildPetal, one normal,
// texture coordinate and vertex call per vertex.
#include <GL/gl.h>

#include <cmath>

#include "scene/petal.h"
#include "settings/look.h"

// The petal's formula written out here from the look's tessellation and
// the three arguments, apart from scene/petal's terms, so that a fault in
// those shows against this picture. Column j of T + 1 and row r of T:
//   u = j / T, theta = spread (2u - 1) in radians, X = sin theta + cos theta - 0.7
//   v = r / (T - 1), t = 2v - 1
//   z = 2 (cos theta - 1) - 0.2 sin(pi t) + curl t
//   normal (-cos X, -0.2 sin(pi t), z), texture (u, v), position size (X, t, z)
// Each column's and each row's terms are taken once, in the same float
// operations and order as the per-vertex formula, two rows at a time.
inline void buildPetalImmediate(float size, float spreadDegrees, float curl) {
  const int n = look.tessellation < 100 ? look.tessellation : 100;
  if (n < 2) return;
  struct Column {
    float u, x, cosX, bend;
  } columns[100 + 1];
  for (int j = 0; j <= n; ++j) {
    const float u = static_cast<float>(j) / static_cast<float>(n);
    const float theta = spreadDegrees * 0.017453292f * (2 * u - 1);
    const float x = std::sin(theta) + std::cos(theta) - 0.7f;
    columns[j] = {u, x, std::cos(x), 2 * (std::cos(theta) - 1)};
  }
  struct Row {
    float v, t, ripple, lean;
  };
  auto rowOf = [&](int r) {
    const float v = static_cast<float>(r) / static_cast<float>(n - 1);
    const float t = 2 * v - 1;
    return Row{v, t, 0.2f * std::sin(3.1415927f * t), curl * t};
  };
  auto vertex = [&](const Column& c, const Row& r) {
    const float z = c.bend - r.ripple + r.lean;
    glNormal3f(-c.cosX, -r.ripple, z);
    glTexCoord2f(c.u, r.v);
    glVertex3f(size * c.x, size * r.t, size * z);
  };
  glEnable(GL_NORMALIZE);
  Row upper = rowOf(0);
  for (int i = 0; i + 1 < n; ++i) {
    const Row lower = upper;
    upper = rowOf(i + 1);
    glBegin(GL_TRIANGLE_STRIP);
    for (int j = 0; j <= n; ++j) {
      vertex(columns[j], lower);
      vertex(columns[j], upper);
    }
    glEnd();
  }
  glDisable(GL_NORMALIZE);
}

// Every formula evaluated per vertex (petalVertexReference).
inline void buildPetalReference(float size, float spreadDegrees, float curl) {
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
