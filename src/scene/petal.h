#pragma once
// One petal surface, split by what each term depends on. Every vertex of a
// petal combines a column (u across the petal) with a row (t up the petal);
// the sines and cosines live in the column and row terms only, so a petal
// needs T + 1 column and T row evaluations instead of one of each for every
// one of its 2 (T + 1)(T - 1) vertices. petalVertex() combines the two with
// the very operations of the per-vertex formula, in the same order, so both
// give the same floats to the last bit; petalVertexReference() is that
// formula, kept for the tests and the benchmark that hold them side by side.
//
// fillPetalStrips lays a whole petal out for client vertex arrays: strip
// after strip, each in the order a triangle strip takes it. A row of the
// petal is the upper edge of one strip and the lower edge of the next, and
// glDrawArrays reads a strip's vertices one after the other, so every inner
// row is stored twice (its sines and cosines are still taken once).
#include <GL/gl.h>

constexpr int kMaxTessellation = 100;  // rows; columns are one more
// Vertices of a petal of tessellation T laid out as strips: T - 1 strips
// of 2 (T + 1) vertices.
constexpr int petalStripVertices(int tessellation) {
  return 2 * (tessellation + 1) * (tessellation - 1);
}
constexpr int kMaxPetalStripVertices = petalStripVertices(kMaxTessellation);
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kPetalPi = 3.1415927f;

// Terms of column j of T + 1: u = j / T, theta across the spread.
struct PetalColumn {
  float u;     // texture s
  float x;     // X = sin(theta) + cos(theta) - 0.7
  float cosX;  // cosine of X (not of theta): the normal's x, negated
  float bend;  // 2 (cos(theta) - 1): the side columns bend back toward -z
};

// Terms of row r of T: v = r / (T - 1), t = 2v - 1.
struct PetalRow {
  float v;       // texture t
  float t;       // height, -1 to 1
  float ripple;  // 0.2 sin(pi t): the S-shaped ripple, and the normal's y
  float lean;    // curl t: the tilt of the petal
};

// One vertex as the petal's interleaved client arrays hold it.
struct PetalVertex {
  GLfloat normal[3];
  GLfloat texCoord[2];
  GLfloat position[3];
};

PetalColumn petalColumn(int j, int tessellation, float spreadDegrees);
PetalRow petalRow(int r, int tessellation, float curl);

inline PetalVertex petalVertex(const PetalColumn& c, const PetalRow& r, float size) {
  const float z = c.bend - r.ripple + r.lean;
  return {{-c.cosX, -r.ripple, z}, {c.u, r.v}, {size * c.x, size * r.t, size * z}};
}

// Vertex (column j, row r) with every formula evaluated on the spot.
PetalVertex petalVertexReference(int j, int r, int tessellation, float size, float spreadDegrees,
                                 float curl);

// Writes the petal's T - 1 strips into out (room for 2 (T + 1)(T - 1)
// vertices, T = tessellation, 2 to kMaxTessellation): strip i starts at
// out + i * 2 (T + 1) and holds, column by column, the vertex of row i
// and then that of row i + 1. Returns the vertices per strip, 2 (T + 1).
int fillPetalStrips(PetalVertex* out, int tessellation, float size, float spreadDegrees,
                    float curl);

// The tessellation the petal builders use: look.tessellation, kept
// within the fixed column and row arrays.
int petalTessellation();

// One petal of the spiral: its turn about y in degrees, its distance out
// along its own z, and buildPetal's three arguments. k is the spiral factor
// of the frame; s the object size.
struct PetalPlacement {
  float turnDegrees;
  float distance;
  float size;
  float spreadDegrees;
  float curl;
};
PetalPlacement petalPlacement(int e, float k, float objectSize, float arrowY);
