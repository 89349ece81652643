// One star at a time: where the rejection sampling puts it and what colour
// it gets, for both shells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "scene/star_field.h"
#include "settings/random.h"

namespace {

StarField fieldOf(int shape, float outer, float inner) {
  StarField f;
  f.shape = shape;
  f.outerRadius = outer;
  f.innerRadius = inner;
  return f;
}

int vividCount = 0;

// Checks one star's colour: pale components in [0.7, 1), vivid in [0.3, 1).
void checkColour(const Star& s) {
  const float lowest = std::min({s.red, s.green, s.blue});
  EXPECT_GE(lowest, 0.3f);
  EXPECT_LT(std::max({s.red, s.green, s.blue}), 1.0f);
  if (lowest < 0.7f) ++vividCount;
}

TEST(StarFieldStars, BallStarsLieWithinItsRadius) {
  const StarField ball = fieldOf(0, 1.9f, 0.0f);
  seedRandom(1);
  vividCount = 0;
  const int n = 5000;
  for (int i = 0; i < n; ++i) {
    const Star s = makeStar(ball, 2.0 * ball.outerRadius);
    EXPECT_LE(std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z), 1.9f);
    checkColour(s);
  }
  // One in ten is vivid; a vivid star's three components all land at 0.7 or
  // above (0.3 / 0.7)^3 = 8 % of the time and then look pale here.
  EXPECT_NEAR(vividCount / static_cast<double>(n), 0.1 * (1 - 0.0787), 0.02);
}

TEST(StarFieldStars, CubeShellStarsLieJustInsideTheFaces) {
  const StarField cube = fieldOf(1, 2.0f, 1.9f);
  seedRandom(99);
  vividCount = 0;
  const int n = 5000;
  for (int i = 0; i < n; ++i) {
    const Star s = makeStar(cube, 4.0);
    for (double c : {s.x, s.y, s.z}) {
      EXPECT_GE(c, -2.0);
      EXPECT_LT(c, 2.0);
    }
    EXPECT_GE(std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}), 1.91);
    checkColour(s);
  }
  EXPECT_NEAR(vividCount / static_cast<double>(n), 0.1 * (1 - 0.0787), 0.02);
}

TEST(StarFieldStars, SphericalShellKeepsBetweenItsRadii) {
  const StarField shell = fieldOf(0, 2.0f, 1.0f);
  seedRandom(7);
  double nearest = 10, farthest = 0;
  for (int i = 0; i < 3000; ++i) {
    const Star s = makeStar(shell, 4.0);
    const double d = std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z);
    nearest = std::min(nearest, d);
    farthest = std::max(farthest, d);
  }
  EXPECT_GE(nearest, 1.0);
  EXPECT_LE(farthest, 2.0);
  EXPECT_LT(nearest, 1.05);  // the whole shell is used
  EXPECT_GT(farthest, 1.95);
}

TEST(StarFieldStars, DrawsPositionThenVividnessThenBlueGreenRed) {
  // A ball of radius 2 accepts any candidate inside it; find a seed whose
  // first candidate is accepted and replay the draws by hand.
  const StarField ball = fieldOf(0, 2.0f, 0.0f);
  for (uint32_t i = 1; i < 50; ++i) {
    const uint32_t seed = i * 2654435761u;  // small seeds all start near x = -2
    seedRandom(seed);
    const double x = random(4.0) - 2, y = random(4.0) - 2, z = random(4.0) - 2;
    if (std::sqrt(x * x + y * y + z * z) > 2.0) continue;
    const bool vivid = random(1.0) < 0.1;
    const double base = vivid ? 0.3 : 0.7, range = vivid ? 0.7 : 0.3;
    const float blue = static_cast<float>(base + random(range));
    const float green = static_cast<float>(base + random(range));
    const float red = static_cast<float>(base + random(range));
    const uint32_t after = randomState();

    seedRandom(seed);
    const Star s = makeStar(ball, 4.0);
    EXPECT_EQ(s.x, x);
    EXPECT_EQ(s.y, y);
    EXPECT_EQ(s.z, z);
    EXPECT_EQ(s.red, red);
    EXPECT_EQ(s.green, green);
    EXPECT_EQ(s.blue, blue);
    EXPECT_EQ(randomState(), after);  // nothing else drawn
    return;
  }
  FAIL() << "no seed with an accepted first candidate";
}

TEST(StarFieldStars, SameStateSameStars) {
  const StarField cube = fieldOf(1, 2.0f, 1.9f);
  seedRandom(123);
  const Star a = makeStar(cube, 4.0), b = makeStar(cube, 4.0);
  seedRandom(123);
  const Star c = makeStar(cube, 4.0), d = makeStar(cube, 4.0);
  EXPECT_EQ(a.x, c.x);
  EXPECT_EQ(a.blue, c.blue);
  EXPECT_EQ(b.z, d.z);
  EXPECT_NE(a.x, b.x);
}

}  // namespace
