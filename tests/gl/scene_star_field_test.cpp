// Star fields through feedback mode and pixels: the list holds the stars
// the generator gives, each pass after the first is turned a quarter turn
// and drawn with larger points, and building again releases the old list.
#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "gl/gl_support.h"
#include "gl/scene_support.h"
#include "scene/star_field.h"
#include "settings/random.h"

using gltest::captureFeedback;
using gltest::FeedbackItem;
using scenetest::kBoxHalf;
using scenetest::kPixelsPerUnit;

namespace {

// Each test starts from a cleared window with the box projection set, which points() relies on to
// turn window coordinates back into scene units. The field is released in TearDown, so a test that
// stops at a failed ASSERT still gives its display list back.
class SceneStarFieldGl : public gltest::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    scenetest::cleanState();
    scenetest::boxProjection();
  }
  void TearDown() override { field.destroy(); }

  StarField field;
};

struct Point {
  double x, y, z;
  float r, g, b;
};

// Undoes boxProjection and the viewport for each captured point, keeping the drawing order. At 120
// pixels per unit, window x 300 gives 300 / 120 - 2.5 = 0; depth 0 is z = 3.5 and depth 1 is z =
// -3.5, so depth 0.5 gives z = 0.
std::vector<Point> points(const std::vector<FeedbackItem>& f) {
  std::vector<Point> out;
  for (const auto& item : f) {
    EXPECT_EQ(item.token, static_cast<GLenum>(GL_POINT_TOKEN));
    if (item.vertices.empty()) continue;
    const auto& v = item.vertices[0];
    out.push_back({v.x / kPixelsPerUnit - kBoxHalf, v.y / kPixelsPerUnit - kBoxHalf,
                   (1 - 2.0 * v.z) * (kBoxHalf + 1), v.r, v.g, v.b});
  }
  return out;
}

TEST_F(SceneStarFieldGl, ListHoldsTheGeneratorsStarsAndEachPassTurnsAQuarter) {
  field.shape = 0;
  field.outerRadius = 1.9f;
  field.innerRadius = 0;
  seedRandom(4242);
  field.passes = 2;
  field.build(500);
  // The same seed again, so makeStar draws the numbers that build drew and expected[i] is star i
  // of the list.
  seedRandom(4242);
  std::vector<Star> expected;
  for (int i = 0; i < 500; ++i) expected.push_back(makeStar(field, 2.0 * 1.9f));

  for (int passes : {1, 2, 3}) {
    SCOPED_TRACE(passes);
    // Only the pass count changes; the list is not rebuilt, so each round replays the same 500
    // stars.
    field.passes = passes;
    const auto p = points(captureFeedback(GL_3D_COLOR, [&] { field.draw(); }));
    // Fatal, because the loop below indexes p by pass and star: star 7 of pass 3 is p[2 * 500 +
    // 7].
    ASSERT_EQ(p.size(), 500u * passes);
    for (int i = 0; i < 500; ++i) {
      const Star& s = expected[i];
      // Pass 1 as built; pass 2 a quarter turn about +y: (x, y, z) -> (z, y, -x);
      // pass 3 half a turn: (-x, y, -z).
      const double want[3][3] = {{s.x, s.y, s.z}, {s.z, s.y, -s.x}, {-s.x, s.y, -s.z}};
      for (int k = 0; k < passes; ++k) {
        const Point& q = p[k * 500 + i];
        EXPECT_NEAR(q.x, want[k][0], 1e-4) << "pass " << k + 1 << " star " << i;
        EXPECT_NEAR(q.y, want[k][1], 1e-4) << "pass " << k + 1 << " star " << i;
        EXPECT_NEAR(q.z, want[k][2], 1e-4) << "pass " << k + 1 << " star " << i;
        EXPECT_EQ(q.r, s.red);
        EXPECT_EQ(q.g, s.green);
        EXPECT_EQ(q.b, s.blue);
      }
    }
  }
}

TEST_F(SceneStarFieldGl, PassesDrawPointsOfSizeOneTwoAndThree) {
  // One star, far enough from the axis that its turned copies do not overlap.
  field.shape = 1;
  uint32_t seed = 1;
  for (;; ++seed) {
    seedRandom(seed);
    const Star s = makeStar(field, 4.0);
    // The copies share y and stand at x, z and -x, so these three tests keep them more than 0.3
    // units, or 36 pixels, apart. The limit on y leaves at least 24 pixels to the window's edge.
    if (std::fabs(s.x - s.z) > 0.3 && std::fabs(s.x + s.z) > 0.3 && std::fabs(s.x) > 0.3 &&
        std::fabs(s.y) < 2.3) {
      break;
    }
  }
  // The search has used up numbers of this seed, so it is set again for build(1) to get the star
  // just accepted.
  seedRandom(seed);
  field.build(1);
  for (int passes : {1, 2, 3}) {
    SCOPED_TRACE(passes);
    field.passes = passes;
    // Wipes the last round's pixels and puts the point size back to 1. It also resets the
    // projection, so boxProjection has to come after it.
    scenetest::cleanState();
    scenetest::boxProjection();
    GLdouble before[16], after[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, before);
    field.draw();
    glGetDoublev(GL_MODELVIEW_MATRIX, after);
    // Compared exactly, so even the rounding left by turning there and back would show.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(before[i], after[i]);
    std::vector<unsigned char> px(gltest::kWindowSize * gltest::kWindowSize * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, gltest::kWindowSize, gltest::kWindowSize, GL_RGB, GL_UNSIGNED_BYTE,
                 px.data());
    int lit = 0;
    for (size_t i = 0; i < px.size(); i += 3) lit += (px[i] | px[i + 1] | px[i + 2]) ? 1 : 0;
    // Pass n adds a square of n x n pixels, so three passes light 1 + 4 + 9 = 14.
    const int expected[] = {1, 1 + 4, 1 + 4 + 9};
    EXPECT_EQ(lit, expected[passes - 1]);
    GLfloat size = 0;
    glGetFloatv(GL_POINT_SIZE, &size);
    // draw() leaves the size of its last pass set.
    EXPECT_EQ(size, static_cast<float>(passes));
  }
}

TEST_F(SceneStarFieldGl, BuildingAgainReleasesThePreviousList) {
  std::vector<GLuint> names;
  for (int i = 0; i < 20; ++i) {
    field.build(10);  // the first one has no list to release
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    ASSERT_TRUE(glIsList(field.listName));
    names.push_back(field.listName);
  }
  // OpenGL may hand out a released name again, so an old name equal to the current one is a live
  // list and is skipped.
  for (GLuint n : names) {
    if (n != field.listName) {
      EXPECT_FALSE(glIsList(n)) << n;
    }
  }
  // destroy() overwrites listName with ~0u, so the name is kept here to ask about afterwards.
  const GLuint last = field.listName;
  field.destroy();
  EXPECT_FALSE(glIsList(last));
  EXPECT_EQ(field.listName, ~0u);
}

TEST_F(SceneStarFieldGl, StartUpBuildsBothFieldsOnceWithTheirShapes) {
  EXPECT_TRUE(glIsList(ballField.listName));
  EXPECT_TRUE(glIsList(cubeField.listName));
  const auto ball = points(captureFeedback(GL_3D_COLOR, [] { ballField.draw(); }));
  const auto cube = points(captureFeedback(GL_3D_COLOR, [] { cubeField.draw(); }));
  ASSERT_EQ(ball.size(), 1000u);
  ASSERT_EQ(cube.size(), 1000u);
  for (const auto& p : ball) EXPECT_LE(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z), 1.9 + 1e-3);
  // A point is outside the inner cube when its largest coordinate is, whatever the others are:
  // (1.95, 0, 0) passes and (1, 1, 1) does not. A quarter turn about y only swaps x and z and a
  // sign, so the second pass obeys the same bound.
  for (const auto& p : cube) {
    EXPECT_GE(std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)}), 1.91 - 1e-3);
  }
}

}  // namespace
