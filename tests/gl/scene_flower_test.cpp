// The flower through feedback mode and pixels: strips and vertices per
// petal, the array petals against the immediate-mode petals and the
// per-vertex formula (feedback, then pixels), petal counts, the spiral, the
// stem and thorns, the state left behind, and what the blend, the lighting
// switch and the fog do to pixels.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/frame.h"
#include "gl/gl_support.h"
#include "gl/immediate_petal.h"
#include "gl/scene_support.h"
#include "scene/camera.h"
#include "scene/flower.h"
#include "scene/light.h"
#include "scene/petal.h"
#include "settings/drifter.h"
#include "settings/look.h"
#include "textures/texture_table.h"

using gltest::captureFeedback;
using gltest::FeedbackItem;
using gltest::FeedbackVertex;
using scenetest::kBoxHalf;
using scenetest::kPixelsPerUnit;

namespace {

class SceneFlowerGl : public gltest::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    scenetest::cleanState();
    scenetest::boxProjection();
    // The light, and with it the flare, in a corner of the box, well away
    // from the flower.
    lightRig.position[0] = 2.2;
    lightRig.position[1] = 2.2;
    lightRig.position[2] = 0;
    look.lightingOn = 0;  // plain colours tell stem, thorns and petals apart
  }

  float petalGreen() const { return mainDrifter.oscillator(2, 9, 0.99f, 0); }

  std::vector<std::vector<FeedbackVertex>> petalTriangles(const std::vector<FeedbackItem>& f) {
    const float g = petalGreen();
    return scenetest::trianglesColoured(f, 1, g, g);
  }
};

// Scene x of a window x in the box (the modelview is the identity).
double sceneX(float windowX) {
  return windowX / kPixelsPerUnit - kBoxHalf;
}
double sceneY(float windowY) {
  return windowY / kPixelsPerUnit - kBoxHalf;
}
// The box maps z from [-3.5, 3.5] to window depth 1 .. 0.
double sceneZ(float windowZ) {
  return (1 - 2.0 * windowZ) * (kBoxHalf + 1);
}

TEST_F(SceneFlowerGl, PetalIsTMinusOneStripsOfTwoTPlusTwoVerticesLowerRowFirst) {
  for (int t : {3, 10}) {
    SCOPED_TRACE(t);
    look.tessellation = t;
    const auto f = captureFeedback(GL_3D_COLOR_TEXTURE, [] { buildPetal(0.15f, 50, 0.5f); });
    std::vector<std::vector<FeedbackVertex>> triangles;
    for (const auto& item : f) {
      ASSERT_EQ(item.token, static_cast<GLenum>(GL_POLYGON_TOKEN));
      triangles.push_back(item.vertices);
    }
    const auto strips = scenetest::stripsOf(triangles);
    ASSERT_EQ(strips.size(), static_cast<size_t>(t - 1));
    for (int i = 0; i + 1 < t; ++i) {
      const auto& strip = strips[i];
      ASSERT_EQ(strip.size(), static_cast<size_t>(2 * (t + 1))) << "strip " << i;
      for (int j = 0; j <= t; ++j) {
        const FeedbackVertex& lower = strip[2 * j];
        const FeedbackVertex& upper = strip[2 * j + 1];
        EXPECT_FLOAT_EQ(lower.s, static_cast<float>(j) / t) << i << "," << j;
        EXPECT_FLOAT_EQ(upper.s, static_cast<float>(j) / t) << i << "," << j;
        EXPECT_FLOAT_EQ(lower.t, static_cast<float>(i) / (t - 1)) << i << "," << j;
        EXPECT_FLOAT_EQ(upper.t, static_cast<float>(i + 1) / (t - 1)) << i << "," << j;
        EXPECT_LT(lower.y, upper.y);
      }
    }
  }
}

TEST_F(SceneFlowerGl, PetalShapeSpansItsSizeAndLeansByItsCurl) {
  look.tessellation = 10;
  const float a = 0.15f, curl = 0.5f;
  const auto f = captureFeedback(GL_3D_COLOR_TEXTURE, [&] { buildPetal(a, 50, curl); });
  int checked = 0;
  for (const auto& item : f) {
    for (const auto& v : item.vertices) {
      const double x = sceneX(v.x) / a, y = sceneY(v.y) / a, z = sceneZ(v.z) / a;
      EXPECT_NEAR(y, 2 * v.t - 1, 1e-4);  // a t, rows from the lower edge up
      if (v.s == 0.5f) {                  // middle column: theta 0, X 0.3, no bend
        EXPECT_NEAR(x, 0.3, 1e-4);
        EXPECT_NEAR(z, -0.2 * std::sin(M_PI * (2 * v.t - 1)) + curl * (2 * v.t - 1), 1e-4);
        ++checked;
      }
      if (v.s == 0.0f) {  // left edge: -50 degrees
        EXPECT_NEAR(x, -0.82326, 1e-4);
        ++checked;
      }
      if (v.s == 1.0f) {  // right edge: +50 degrees
        EXPECT_NEAR(x, 0.70883, 1e-4);
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 100);
}

TEST_F(SceneFlowerGl, NoSpreadCollapsesEveryColumnOntoTheMiddle) {
  look.tessellation = 10;
  const auto f = captureFeedback(GL_3D_COLOR_TEXTURE, [] { buildPetal(0.2f, 0, 0.4f); });
  ASSERT_FALSE(f.empty());
  for (const auto& item : f) {
    for (const auto& v : item.vertices) EXPECT_NEAR(sceneX(v.x), 0.2 * 0.3, 1e-5);
  }
}

// Lit, so that the feedback colours depend on the normals too.
void lightForNormals() {
  glEnable(GL_LIGHTING);
  lightRig.ambient = 0.2;
  lightRig.diffuse = 0.5;
  lightRig.specular = 0.99;
  lightRig.reflective = 0.5;
  lightRig.apply(0, 0.3f, 0.8f, 1.5f, 1.0f);
}

void expectSameFeedback(const std::vector<FeedbackItem>& a, const std::vector<FeedbackItem>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    ASSERT_EQ(a[i].token, b[i].token) << "item " << i;
    ASSERT_EQ(a[i].vertices.size(), b[i].vertices.size()) << "item " << i;
    for (size_t k = 0; k < a[i].vertices.size(); ++k) {
      ASSERT_TRUE(scenetest::sameVertex(a[i].vertices[k], b[i].vertices[k]))
          << "item " << i << " vertex " << k;
    }
  }
}

TEST_F(SceneFlowerGl, ArrayPetalEmitsExactlyWhatImmediateModeAndTheFormulaEmit) {
  lightForNormals();
  const struct {
    int tessellation;
    float size, spread, curl;
  } cases[] = {{3, 0.1f, 50, 0.4f},         {10, 0.195f, 50, 0.75625f}, {57, 0.13f, 72.5f, 0.61f},
               {100, 0.145f, 50, 0.56875f}, {100, 0.4f, 17, -0.3f},     {10, 0.15f, 0, 0.4f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tessellation);
    look.tessellation = c.tessellation;
    auto capture = [&](PetalBuilder petal) {
      return captureFeedback(
          GL_3D_COLOR_TEXTURE, [&] { petal(c.size, c.spread, c.curl); }, 1 << 23);
    };
    const auto arrays = capture(buildPetal);
    EXPECT_EQ(arrays.size(), static_cast<size_t>(2 * c.tessellation * (c.tessellation - 1)));
    {
      SCOPED_TRACE("immediate mode");
      expectSameFeedback(arrays, capture(buildPetalImmediate));
    }
    {
      SCOPED_TRACE("per-vertex formula");
      expectSameFeedback(arrays, capture(buildPetalReference));
    }
  }
}

TEST_F(SceneFlowerGl, WholeFlowerIsTheSameWithEitherPetalBuilder) {
  look.lightingOn = 1;
  lightForNormals();
  glDisable(GL_LIGHTING);  // the flower switches it on itself
  for (GLenum mode : {GL_FILL, GL_LINE, GL_POINT}) {
    SCOPED_TRACE(mode);
    glPolygonMode(GL_FRONT_AND_BACK, mode);
    const auto arrays = captureFeedback(GL_3D_COLOR_TEXTURE, [] { drawFlowerWith(buildPetal); });
    const auto immediate =
        captureFeedback(GL_3D_COLOR_TEXTURE, [] { drawFlowerWith(buildPetalImmediate); });
    EXPECT_GT(arrays.size(), 20u * 180u);
    expectSameFeedback(arrays, immediate);
  }
}

// The kept strips follow every change of a petal's shape: after each
// change (the tessellation, the object size, the arrow's y, the petal
// count, and back) the flower, drawn twice so the second draw is from what
// the first kept, is vertex for vertex the flower whose petals are all
// computed afresh. Past the memory budget (30 petals at tessellation 100)
// the last ten petals are computed every time, beside the kept ones.
TEST_F(SceneFlowerGl, KeptPetalsAreTheFreshlyComputedOnesAfterEveryChangeOfShape) {
  look.lightingOn = 0;  // the petals known by their colour
  const struct {
    const char* change;
    int tessellation;
    float objectSize, arrowY, petalFactor;
  } steps[] = {
      {"start", 10, 0.5f, 1, 1},
      {"tessellation", 57, 0.5f, 1, 1},
      {"object size", 57, 0.8f, 1, 1},
      {"arrow", 57, 0.8f, 0.4f, 1},
      {"fewer petals", 57, 0.8f, 0.4f, 0.5f},
      {"more petals", 57, 0.8f, 0.4f, 1.2f},
      {"past the budget", 100, 0.5f, 1, 1.5f},
      {"back", 10, 0.5f, 1, 1},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.change);
    look.tessellation = step.tessellation;
    look.objectSize = step.objectSize;
    look.arrowY = step.arrowY;
    look.petalFactor = step.petalFactor;
    // The petals alone: the flare before them moves on with every draw.
    const auto fresh = petalTriangles(captureFeedback(
        GL_3D_COLOR_TEXTURE, [] { drawFlowerWith(buildPetal); }, 1 << 25));
    const int petals = static_cast<int>(std::ceil(20 * step.petalFactor - 1e-4f));
    ASSERT_EQ(fresh.size(),
              static_cast<size_t>(petals * 2 * step.tessellation * (step.tessellation - 1)));
    for (int draw = 0; draw < 2; ++draw) {
      SCOPED_TRACE(draw == 0 ? "first draw" : "from the kept strips");
      const auto kept = petalTriangles(captureFeedback(
          GL_3D_COLOR_TEXTURE, [] { drawFlower(); }, 1 << 25));
      ASSERT_EQ(kept.size(), fresh.size());
      for (size_t i = 0; i < kept.size(); ++i) {
        for (size_t k = 0; k < 3; ++k) {
          ASSERT_TRUE(scenetest::sameVertex(kept[i][k], fresh[i][k])) << "triangle " << i;
        }
      }
    }
  }
}

// The flower's picture with the array petals and with the immediate-mode
// petals, in the frame's own view and polygon mode: the same pixels, in
// every combination of state the petals are drawn in. Each case must also
// show petals at all: enough pixels differ from the same flower drawn
// without them.
TEST_F(SceneFlowerGl, ArrayPetalsDrawTheImmediateModePicture) {
  constexpr int kSize = gltest::kWindowSize;
  const struct {
    int tessellation, polygonMode, lighting, textures, fog;
    float arrowY, petalFactor;
  } cases[] = {
      {3, 0, 1, 1, 0, 1, 1},      {10, 0, 0, 1, 1, 1, 1},     {100, 0, 1, 1, 1, 1, 1},
      {100, 1, 0, 0, 0, 1, 1},    {10, 1, 1, 1, 1, 1, 1},     {100, 2, 1, 1, 0, 1, 1},
      {3, 2, 0, 0, 1, 1, 1},      {10, 2, 1, 0, 0, 0, 1},     {10, 1, 0, 1, 0, 0, 1},
      {10, 0, 1, 1, 0, 1, 0.55f}, {100, 2, 0, 1, 1, 1, 1.5f}, {3, 1, 1, 0, 1, 1, 0.04f},
  };
  look.cameraZ = 1.5f;
  look.fogDistance = 0.6f;
  camera.fov = 45;
  mainDrifter.phases[0] = 0.3f;
  mainDrifter.phases[2] = 0.4f;
  look.shininess = 20;
  auto draw = [&](PetalBuilder petal) {
    scenetest::cleanState();
    setUpView();                // fog distances, polygon mode, projection and eye
    glTranslatef(0, 0, -0.3f);  // the flower a little into the fog
    lightRig.apply(0, 0.5f, 0.8f, 1.5f, 1.0f);
    // The stem is lit before the flower sets the petals' shininess, so with
    // the one a previous flower left: the same for every picture.
    glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, static_cast<int>(look.shininess));
    drawFlowerWith(petal);
    glDisable(GL_SCISSOR_TEST);
    std::vector<unsigned char> rgb(kSize * kSize * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kSize, kSize, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
  };
  auto differing = [](const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); i += 3) {
      n += (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ? 1 : 0;
    }
    return n;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "tessellation " << c.tessellation << ", polygon mode " << c.polygonMode
                 << ", lit " << c.lighting << ", textured " << c.textures << ", fog " << c.fog
                 << ", arrowY " << c.arrowY << ", petalFactor " << c.petalFactor);
    look.tessellation = c.tessellation;
    look.polygonMode = c.polygonMode;
    look.lightingOn = c.lighting;
    look.texturesOn = c.textures;
    look.fogOn = c.fog;
    look.arrowY = c.arrowY;
    look.petalFactor = c.petalFactor;
    const auto arrays = draw(buildPetal);
    const auto immediate = draw(buildPetalImmediate);
    const auto none = draw([](float, float, float) {});
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(differing(arrays, immediate), 0);
    EXPECT_GT(differing(arrays, none), 150) << "the petals must show";
  }
}

TEST_F(SceneFlowerGl, PetalCountFollowsPetalFactorStemAndThornsStay) {
  look.tessellation = 3;
  const int perPetal = 2 * 3 * (3 - 1);
  const struct {
    float factor;
    int petals;
  } cases[] = {{1.0f, 20}, {0.9f, 18}, {1.111111f, 23}, {0.04f, 1}, {0.0f, 0}, {-0.5f, 0}};
  size_t stemTriangles = 0, thornTriangles = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.factor);
    look.petalFactor = c.factor;
    const auto f = captureFeedback(GL_3D_COLOR_TEXTURE, [] { drawFlower(); });
    const auto petals = petalTriangles(f);
    EXPECT_EQ(petals.size(), static_cast<size_t>(c.petals * perPetal));
    EXPECT_EQ(scenetest::stripsOf(petals).size(), static_cast<size_t>(c.petals * 2));
    for (const auto& p : petals) EXPECT_FLOAT_EQ(p[0].a, 0.9f);
    const auto stem = scenetest::trianglesColoured(f, 0, 0.5f, 0);
    const auto thorns = scenetest::trianglesColoured(f, 0.5f, 0.25f, 0);
    EXPECT_GT(stem.size(), 0u);
    EXPECT_GT(thorns.size(), 0u);
    if (stemTriangles == 0) {
      stemTriangles = stem.size();
      thornTriangles = thorns.size();
    }
    EXPECT_EQ(stem.size(), stemTriangles);
    EXPECT_EQ(thorns.size(), thornTriangles);
  }
}

TEST_F(SceneFlowerGl, FlareComesFirstAtTheLight) {
  look.tessellation = 3;
  const auto f = captureFeedback(GL_3D_COLOR_TEXTURE, [] { drawFlower(); });
  ASSERT_GE(f.size(), 2u);
  const auto light = scenetest::project(2.2, 2.2, 0);
  double cx = 0, cy = 0;
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(f[i].token, static_cast<GLenum>(GL_POLYGON_TOKEN));
    for (const auto& v : f[i].vertices) {
      EXPECT_FLOAT_EQ(v.r, 1);
      EXPECT_FLOAT_EQ(v.g, 1);
      EXPECT_FLOAT_EQ(v.b, 0);
      cx += v.x / 6.0;
      cy += v.y / 6.0;
    }
  }
  // Two triangles of one square: the mean of their six corners is off the
  // centre only along the shared diagonal, by a sixth of it at most.
  EXPECT_NEAR(cx, light[0], 0.3 * kPixelsPerUnit / 3 + 1e-3);
  EXPECT_NEAR(cy, light[1], 0.3 * kPixelsPerUnit / 3 + 1e-3);
}

// Petals of one capture, petal e's triangles at [e * perPetal, ...).
std::vector<std::vector<FeedbackVertex>> petalSlice(
    const std::vector<std::vector<FeedbackVertex>>& all, int e, int perPetal) {
  return {all.begin() + e * perPetal, all.begin() + (e + 1) * perPetal};
}

void expectNearTriangles(const std::vector<std::vector<FeedbackVertex>>& a,
                         const std::vector<std::vector<FeedbackVertex>>& b, double tolerance) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    for (size_t k = 0; k < 3; ++k) {
      EXPECT_NEAR(a[i][k].x, b[i][k].x, tolerance) << i << "/" << k;
      EXPECT_NEAR(a[i][k].y, b[i][k].y, tolerance) << i << "/" << k;
      EXPECT_NEAR(a[i][k].z, b[i][k].z, tolerance / 100) << i << "/" << k;
      EXPECT_EQ(a[i][k].s, b[i][k].s);
      EXPECT_EQ(a[i][k].t, b[i][k].t);
    }
  }
}

TEST_F(SceneFlowerGl, PetalNineIsNeverTurnedTheOthersStandNinetyKApart) {
  look.tessellation = 3;
  const int perPetal = 12;
  // Petal e alone, turned by the given angle, as the spiral places it.
  auto lonePetal = [&](int e, float degrees) {
    const float g = petalGreen();
    const auto f = captureFeedback(GL_3D_COLOR_TEXTURE, [&] {
      glColor4f(1, g, g, 0.9f);
      glPushMatrix();
      glRotatef(degrees, 0, 1, 0);
      glTranslatef(0, 0, 0.05f + 0.0075f * e);
      buildPetal(0.1f + 0.005f * e, 50, 0.4f + 0.375f * e / 20);
      glPopMatrix();
    });
    return petalTriangles(f);
  };
  std::vector<std::vector<FeedbackVertex>> firstNine, firstEight;
  for (float phase : {0.1f, 0.7f, 2.0f, 4.4f}) {
    SCOPED_TRACE(phase);
    mainDrifter.phases[0] = phase;
    const float k = mainDrifter.oscillator(0, 5, 3, 0.5f);
    const auto petals = petalTriangles(captureFeedback(GL_3D_COLOR_TEXTURE, [] { drawFlower(); }));
    ASSERT_EQ(petals.size(), static_cast<size_t>(20 * perPetal));
    const auto nine = petalSlice(petals, 9, perPetal);
    expectNearTriangles(nine, lonePetal(9, 0), 1e-3);
    expectNearTriangles(petalSlice(petals, 10, perPetal), lonePetal(10, 90 * k), 1e-3);
    expectNearTriangles(petalSlice(petals, 0, perPetal), lonePetal(0, -810 * k), 1e-3);
    if (firstNine.empty()) {
      firstNine = nine;
      firstEight = petalSlice(petals, 8, perPetal);
    } else {
      expectNearTriangles(nine, firstNine, 0);  // exactly the same
      EXPECT_NE(petalSlice(petals, 8, perPetal)[0][0].x, firstEight[0][0].x);
    }
  }
}

TEST_F(SceneFlowerGl, StemHangsDownAndThornsPointOut) {
  look.tessellation = 3;
  for (float s : {1.0f, 0.5f}) {
    SCOPED_TRACE(s);
    look.objectSize = s;
    const auto f = captureFeedback(GL_3D_COLOR_TEXTURE, [] { drawFlower(); });
    const auto stem = scenetest::trianglesColoured(f, 0, 0.5f, 0);
    double top = -10, bottom = 10, widest = 0;
    for (const auto& tri : stem) {
      for (const auto& v : tri) {
        top = std::max(top, sceneY(v.y));
        bottom = std::min(bottom, sceneY(v.y));
        widest = std::max(widest, std::hypot(sceneX(v.x), sceneZ(v.z)));
      }
    }
    EXPECT_NEAR(top, -0.1 * s, 1e-4);
    EXPECT_NEAR(bottom, -2.1 * s, 1e-4);
    EXPECT_NEAR(widest, 0.02 * s, 1e-4);

    // Each thorn's tip: 0.1 s out along +z turned 0, 120 and 240 degrees.
    const double tips[3][3] = {{0, -0.4, 0.1}, {0.0866, -0.9, -0.05}, {-0.0866, -1.5, -0.05}};
    const auto thorns = scenetest::trianglesColoured(f, 0.5f, 0.25f, 0);
    for (const auto& tip : tips) {
      bool found = false;
      double bestDistance = 10;
      for (const auto& tri : thorns) {
        for (const auto& v : tri) {
          const double d = std::hypot(sceneX(v.x) - tip[0] * s, sceneY(v.y) - tip[1] * s,
                                      sceneZ(v.z) - tip[2] * s);
          bestDistance = std::min(bestDistance, d);
          found = found || d < 1e-3;
        }
      }
      EXPECT_TRUE(found) << "tip (" << tip[0] << ", " << tip[1] << ", " << tip[2] << ") nearest "
                         << bestDistance;
    }
  }
}

TEST_F(SceneFlowerGl, LeavesThePetalBlendOnAndEverythingElseOff) {
  const struct {
    int lighting, textures, fog, src, dst, slot;
    GLenum srcFactor, dstFactor;
  } cases[] = {{1, 1, 0, 7, 6, 4, GL_ONE_MINUS_DST_COLOR, GL_SRC_COLOR},
               {0, 0, 1, 2, 3, 4, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
               {1, 1, 1, 8, 0, 7, GL_SRC_ALPHA_SATURATE, GL_ZERO}};  // slot 7 holds no texture
  for (const auto& c : cases) {
    SCOPED_TRACE(c.src);
    scenetest::cleanState();
    scenetest::boxProjection();
    look.lightingOn = c.lighting;
    look.texturesOn = c.textures;
    look.fogOn = c.fog;
    look.blendSrcIndex = c.src;
    look.blendDstIndex = c.dst;
    look.petalTextureIndex = c.slot;
    look.shininess = 37.9f;
    mainDrifter.phases[2] = 1.3f;
    drawFlower();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLint value = 0;
    glGetIntegerv(GL_BLEND_SRC, &value);
    EXPECT_EQ(value, static_cast<GLint>(c.srcFactor));
    glGetIntegerv(GL_BLEND_DST, &value);
    EXPECT_EQ(value, static_cast<GLint>(c.dstFactor));
    glGetIntegerv(GL_ALPHA_TEST_FUNC, &value);
    EXPECT_EQ(value, GL_GREATER);
    GLfloat ref = 0;
    glGetFloatv(GL_ALPHA_TEST_REF, &ref);
    EXPECT_NEAR(ref, 0.1f, 1e-6);
    for (GLenum cap :
         {GL_ALPHA_TEST, GL_DEPTH_TEST, GL_LIGHTING, GL_FOG, GL_TEXTURE_2D, GL_NORMALIZE,
          GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_TEXTURE_COORD_ARRAY, GL_COLOR_ARRAY}) {
      EXPECT_FALSE(glIsEnabled(cap)) << "capability 0x" << std::hex << cap;
    }
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_TRUE(depthWrites);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    const float g = petalGreen();
    EXPECT_FLOAT_EQ(colour[0], 1);
    EXPECT_FLOAT_EQ(colour[1], g);
    EXPECT_FLOAT_EQ(colour[2], g);
    EXPECT_FLOAT_EQ(colour[3], 0.9f);
    GLfloat shine[2] = {0, 0};
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &shine[0]);
    glGetMaterialfv(GL_BACK, GL_SHININESS, &shine[1]);
    EXPECT_EQ(shine[0], 37.0f);
    EXPECT_EQ(shine[1], 37.0f);
    if (c.textures) {
      glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
      EXPECT_EQ(static_cast<GLuint>(value), textureTable.textureNames[c.slot]);
      EXPECT_EQ(value != 0, c.slot < textureTable.textureCount);
    }
  }
}

TEST_F(SceneFlowerGl, BlendTablesGiveEveryFactorInOrder) {
  const GLenum sources[9] = {GL_ZERO,
                             GL_ONE,
                             GL_SRC_ALPHA,
                             GL_ONE_MINUS_SRC_ALPHA,
                             GL_DST_ALPHA,
                             GL_ONE_MINUS_DST_ALPHA,
                             GL_DST_COLOR,
                             GL_ONE_MINUS_DST_COLOR,
                             GL_SRC_ALPHA_SATURATE};
  const GLenum destinations[8] = {GL_ZERO,      GL_ONE,
                                  GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                                  GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA,
                                  GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR};
  for (int i = 0; i < 9; ++i) {
    for (int j = 0; j < 8; ++j) {
      applyPetalBlend(i, j);
      GLint src = 0, dst = 0;
      glGetIntegerv(GL_BLEND_SRC, &src);
      glGetIntegerv(GL_BLEND_DST, &dst);
      EXPECT_EQ(src, static_cast<GLint>(sources[i])) << i << "," << j;
      EXPECT_EQ(dst, static_cast<GLint>(destinations[j])) << i << "," << j;
    }
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Window pixel of a scene point in the box.
gltest::Pixel pixelAt(double x, double y) {
  return gltest::readPixel(static_cast<int>((x + kBoxHalf) * kPixelsPerUnit),
                           static_cast<int>((y + kBoxHalf) * kPixelsPerUnit));
}

void expectPixel(const gltest::Pixel& p, int r, int g, int b, int tolerance, const char* what) {
  EXPECT_NEAR(p.r, r, tolerance) << what;
  EXPECT_NEAR(p.g, g, tolerance) << what;
  EXPECT_NEAR(p.b, b, tolerance) << what;
}

TEST_F(SceneFlowerGl, WithTheResetBlendAPetalOverBlackShowsItsOwnColour) {
  look.texturesOn = 0;
  for (float phase : {0.2f, 1.0f, 2.5f}) {
    SCOPED_TRACE(phase);
    mainDrifter.phases[2] = phase;
    const int g = static_cast<int>(std::lround(petalGreen() * 255));
    scenetest::cleanState();
    scenetest::boxProjection();
    drawFlower();
    // Over the origin several petals lie on top of each other; with this
    // blend a petal over its own colour gives its colour again.
    expectPixel(pixelAt(0, 0.02), 255, g, g, 2, "centre");
    expectPixel(pixelAt(-0.05, 0.08), 255, g, g, 2, "left of centre");
    expectPixel(pixelAt(0.03, -0.06), 255, g, g, 2, "below centre");
  }
}

TEST_F(SceneFlowerGl, LightingOffShowsThePlainColours) {
  look.texturesOn = 0;
  mainDrifter.phases[2] = 0.4f;
  const int g = static_cast<int>(std::lround(petalGreen() * 255));
  for (int lighting : {0, 1}) {
    SCOPED_TRACE(lighting);
    look.lightingOn = lighting;
    scenetest::cleanState();
    scenetest::boxProjection();
    lightRig.apply(0, 0.5f, 0.5f, 2.0f, 1.0f);
    drawFlower();
    const gltest::Pixel stem = pixelAt(0, -1.0), thorn = pixelAt(0, -0.4);
    const gltest::Pixel thorn2 = pixelAt(0.045, -0.9), petal = pixelAt(0, 0.02);
    if (lighting == 0) {
      expectPixel(stem, 0, 128, 0, 1, "stem");
      expectPixel(thorn, 128, 64, 0, 1, "thorn at -0.4");
      expectPixel(thorn2, 128, 64, 0, 1, "thorn at -0.9");
      expectPixel(petal, 255, g, g, 2, "petal");
    } else {
      // Lit, the same colours act as material: the stem is no longer the
      // plain green.
      EXPECT_GT(std::abs(stem.g - 128), 3) << "lit stem " << stem.g;
    }
  }
}

TEST_F(SceneFlowerGl, FogDarkensThePetalsBeyondTheFlowersDepth) {
  // The frame's own view and fog: the eye at cameraZ, fog from the flower's
  // depth to fogDistance beyond it, fading to black. The flower stands a
  // little beyond that depth (as the camera's drift can place it), so most
  // of what shows lies in the fog. The same frame with fog off and on: fog
  // changes no depth, and every pixel whose nearest petal lies past the
  // fog's start is darkened at least by the fog factor of that depth (every
  // fragment blended into it lies at least as far, so is fogged as much).
  constexpr int kSize = gltest::kWindowSize;
  constexpr float kBeyond = 0.4f;
  look.texturesOn = 0;
  look.lightingOn = 0;
  look.cameraZ = 3.0f;
  look.fogDistance = 1.0f;
  camera.fov = 45;
  mainDrifter.phases[0] = 0.3f;  // the spiral
  mainDrifter.phases[2] = 0.4f;  // the petal colour
  // The light, and with it the flare, behind the eye.
  lightRig.position[0] = lightRig.position[1] = 0;
  lightRig.position[2] = look.cameraZ + 5;

  struct Frame {
    std::vector<unsigned char> rgb;
    std::vector<GLfloat> depth;
  };
  GLdouble projection[16];
  GLint viewport[4];
  auto drawFrame = [&](int fogOn) {
    scenetest::cleanState();
    look.fogOn = fogOn;
    setUpView();
    glTranslatef(0, 0, -kBeyond);
    drawFlower();
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glDisable(GL_SCISSOR_TEST);
    Frame f{std::vector<unsigned char>(kSize * kSize * 3), std::vector<GLfloat>(kSize * kSize)};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kSize, kSize, GL_RGB, GL_UNSIGNED_BYTE, f.rgb.data());
    glReadPixels(0, 0, kSize, kSize, GL_DEPTH_COMPONENT, GL_FLOAT, f.depth.data());
    return f;
  };
  const Frame plain = drawFrame(0);
  const Frame fogged = drawFrame(1);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  ASSERT_EQ(fogged.depth, plain.depth) << "fog must not change what is drawn where";

  const double start = look.cameraZ, end = look.cameraZ + look.fogDistance;
  const GLdouble identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  int far = 0, tooBright = 0;
  double worst = -255;  // the largest excess over the bound, in levels
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const size_t i = static_cast<size_t>(y) * kSize + x;
      const int red = plain.rgb[3 * i], foggedRed = fogged.rgb[3 * i];
      if (plain.depth[i] >= 1.0f || red < 60) continue;
      GLdouble ex = 0, ey = 0, ez = 0;
      gluUnProject(x + 0.5, y + 0.5, plain.depth[i], identity, projection, viewport, &ex, &ey, &ez);
      const double distance = -ez;  // eye z; fog by a radial distance is only darker
      if (distance < start + 0.1 * (end - start)) continue;
      ++far;
      const double factor = std::max(0.0, (end - distance) / (end - start));
      worst = std::max(worst, foggedRed - red * factor);
      if (foggedRed > red * factor + 3) ++tooBright;
    }
  }
  RecordProperty("farPixels", far);
  RecordProperty("worstExcess", std::to_string(worst));
  ASSERT_GT(far, 2000) << "the view must hold petals well past the fog's start";
  EXPECT_EQ(tooBright, 0) << "of " << far << " far pixels; worst excess " << worst;
}

}  // namespace
