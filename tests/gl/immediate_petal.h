#pragma once
// The petals as immediate-mode calls, as the flower drew them before it
// used client vertex arrays: the benchmark's baseline and the tests'
// reference picture. Never part of the system itself. Both builders send
// the same strips, vertices and attributes as buildPetal, one glNormal3fv,
// glTexCoord2fv and glVertex3fv per vertex.
#include <GL/gl.h>

#include "scene/petal.h"

// Row and column terms taken once each, two rows of vertices at a time.
inline void buildPetalImmediate(float size, float spreadDegrees, float curl) {
  const int n = petalTessellation();
  if (n < 2) return;
  PetalColumn columns[kMaxTessellation + 1];
  for (int j = 0; j <= n; ++j) columns[j] = petalColumn(j, n, spreadDegrees);
  PetalVertex grid[2][kMaxTessellation + 1];
  auto fillRow = [&](PetalVertex* out, int r) {
    const PetalRow row = petalRow(r, n, curl);
    for (int j = 0; j <= n; ++j) out[j] = petalVertex(columns[j], row, size);
  };
  fillRow(grid[0], 0);
  glEnable(GL_NORMALIZE);
  for (int i = 0; i + 1 < n; ++i) {
    const PetalVertex* lower = grid[i & 1];
    PetalVertex* upper = grid[(i + 1) & 1];
    fillRow(upper, i + 1);
    glBegin(GL_TRIANGLE_STRIP);
    for (int j = 0; j <= n; ++j) {
      glNormal3fv(lower[j].normal);
      glTexCoord2fv(lower[j].texCoord);
      glVertex3fv(lower[j].position);
      glNormal3fv(upper[j].normal);
      glTexCoord2fv(upper[j].texCoord);
      glVertex3fv(upper[j].position);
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
