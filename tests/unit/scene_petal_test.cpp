// Petal terms, the per-vertex formula they replace, and the spiral's
// placement of each petal.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "scene/flower.h"
#include "scene/petal.h"

namespace {

bool bitwiseEqual(const PetalVertex& a, const PetalVertex& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(PetalTerms, ColumnAndRowTermsGiveTheFormulasVerticesToTheLastBit) {
  const struct {
    int tessellation;
    float size, spread, curl;
  } cases[] = {{3, 0.1f, 50, 0.4f},         {10, 0.195f, 50, 0.75625f}, {57, 0.13f, 72.5f, 0.61f},
               {100, 0.145f, 50, 0.56875f}, {100, 0.4f, 170, -0.3f},    {10, 0.15f, 0, 0.4f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tessellation);
    const int n = c.tessellation;
    int mismatches = 0;
    for (int j = 0; j <= n; ++j) {
      const PetalColumn col = petalColumn(j, n, c.spread);
      for (int r = 0; r < n; ++r) {
        const PetalVertex fast = petalVertex(col, petalRow(r, n, c.curl), c.size);
        const PetalVertex formula = petalVertexReference(j, r, n, c.size, c.spread, c.curl);
        if (!bitwiseEqual(fast, formula)) ++mismatches;
      }
    }
    EXPECT_EQ(mismatches, 0);
  }
}

TEST(PetalTerms, VertexFollowsThePetalFormula) {
  const int n = 10;
  const float a = 0.2f, b = 50, curl = 0.5f;
  for (int j : {0, 3, 5, 10}) {
    for (int r : {0, 4, 9}) {
      SCOPED_TRACE(testing::Message() << j << "," << r);
      const double u = j / 10.0, v = r / 9.0, t = 2 * v - 1;
      const double theta = b * M_PI / 180 * (2 * u - 1);
      const double x = std::sin(theta) + std::cos(theta) - 0.7;
      const double z = 2 * (std::cos(theta) - 1) - 0.2 * std::sin(M_PI * t) + curl * t;
      const PetalVertex p = petalVertexReference(j, r, n, a, b, curl);
      EXPECT_NEAR(p.normal[0], -std::cos(x), 1e-6);  // the cosine of X, not of theta
      EXPECT_NEAR(p.normal[1], -0.2 * std::sin(M_PI * t), 1e-6);
      EXPECT_NEAR(p.normal[2], z, 1e-6);
      EXPECT_NEAR(p.texCoord[0], u, 1e-7);
      EXPECT_NEAR(p.texCoord[1], v, 1e-7);
      EXPECT_NEAR(p.position[0], a * x, 1e-6);
      EXPECT_NEAR(p.position[1], a * t, 1e-6);
      EXPECT_NEAR(p.position[2], a * z, 1e-6);
    }
  }
  // X runs from -0.823 at the left edge through 0.3 in the middle to 0.709.
  EXPECT_NEAR(petalColumn(0, n, 50).x, -0.82326, 1e-5);
  EXPECT_NEAR(petalColumn(5, n, 50).x, 0.3, 1e-6);
  EXPECT_NEAR(petalColumn(10, n, 50).x, 0.70883, 1e-5);
  // No spread: every column is the middle one.
  for (int j = 0; j <= n; ++j) EXPECT_NEAR(petalColumn(j, n, 0).x, 0.3, 1e-6);
}

TEST(PetalSpiral, PlacementOfEachPetal) {
  // Petal 9 is never turned, whatever the spiral factor.
  for (float k : {0.5f, 0.731f, 1.0f, 1.9999f, 3.14159f, 3.5f}) {
    EXPECT_EQ(petalPlacement(9, k, 1, 1).turnDegrees, 0.0f) << k;
  }
  // With k = 1 petal e stands at 90 (e - 9) degrees.
  for (int e = 0; e < 20; ++e) {
    EXPECT_FLOAT_EQ(petalPlacement(e, 1, 1, 1).turnDegrees, 90.0f * (e - 9));
  }
  const PetalPlacement first = petalPlacement(0, 2, 1, 1);
  const PetalPlacement last = petalPlacement(19, 2, 1, 1);
  EXPECT_FLOAT_EQ(first.size, 0.1f);
  EXPECT_FLOAT_EQ(last.size, 0.195f);
  EXPECT_FLOAT_EQ(first.distance, 0.05f);
  EXPECT_FLOAT_EQ(last.distance, 0.1925f);
  EXPECT_FLOAT_EQ(first.curl, 0.4f);
  EXPECT_FLOAT_EQ(last.curl, 0.75625f);
  EXPECT_FLOAT_EQ(first.spreadDegrees, 50);
  // objectSize scales lengths only; arrowY the spread.
  const PetalPlacement scaled = petalPlacement(19, 2, 2, 0.5f);
  EXPECT_FLOAT_EQ(scaled.size, 0.39f);
  EXPECT_FLOAT_EQ(scaled.distance, 0.385f);
  EXPECT_FLOAT_EQ(scaled.curl, 0.75625f);
  EXPECT_FLOAT_EQ(scaled.spreadDegrees, 25);
}

}  // namespace
