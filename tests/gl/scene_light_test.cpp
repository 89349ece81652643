// The light rig and the flare: the values loaded into OpenGL for the four
// levels, the highlight that the reflective level alone controls, the
// billboard facing the viewer for any heading and pitch, and the state the
// flare leaves behind.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "app/draw_scene.h"
#include "core/frame_state.h"
#include "gl/gl_support.h"
#include "gl/scene_support.h"
#include "scene/camera.h"
#include "scene/flower.h"
#include "scene/light.h"
#include "settings/controls.h"
#include "settings/drifter.h"
#include "settings/look.h"
#include "textures/texture_table.h"

using gltest::captureFeedback;
using gltest::FeedbackVertex;
using scenetest::kPixelsPerUnit;

namespace {

// Tests here work on the program's global objects, such as look, camera, lightRig and controls, so
// a value set by one test would carry into the next without this reset. The base SetUp runs first
// because the reset needs its OpenGL set-up in place. Tests that change state in a loop or helper
// call cleanState again themselves.
class SceneLightGl : public gltest::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    scenetest::cleanState();
    frameClock.elapsedSeconds = 20;  // past the flying title
    look.starsOn = 0;
  }
};

// Checks a grey light colour: red, green and blue all equal to the level, and alpha 1. The array
// starts at -1 because a failed query leaves it untouched, and -1 matches no expected value.
void expectColour(GLenum light, GLenum which, float level, const char* what) {
  GLfloat v[4] = {-1, -1, -1, -1};
  glGetLightfv(light, which, v);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(v[i], level, 1e-6) << what << " " << i;
  EXPECT_FLOAT_EQ(v[3], 1) << what;
}

// Runs the whole of drawScene and then reads the light back from OpenGL, so it covers the path
// from look through lightRig to the loaded state.
TEST_F(SceneLightGl, SceneLoadsTheLightFromTheFourLevels) {
  // The last row gives all four levels different values, so two levels swapped on the way would
  // show. The second and third rows take ambient and reflective down to exactly zero.
  const struct {
    float ambient, diffuse, specular, reflective;
  } cases[] = {{0.2f, 0.5f, 0.99f, 0.5f},  // the reset levels
               {0.0f, 0.5f, 0.99f, 0.5f},
               {0.2f, 0.5f, 0.99f, 0.0f},
               {0.3f, 0.7f, 0.1f, 0.9f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ambient);
    look.ambientLevel = c.ambient;
    look.diffuseLevel = c.diffuse;
    look.specularLevel = c.specular;
    look.reflectiveLevel = c.reflective;
    mainDrifter.phases[0] = 0.3f;
    // Switched off beforehand, so that finding it enabled later proves that drawScene did it in
    // this pass.
    glDisable(GL_LIGHT0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // A view that both moves and turns makes the position check below meaningful; with the
    // identity matrix, a light placed without the view transform would pass too.
    glTranslatef(0.1f, -0.2f, -0.5f);
    glRotatef(30, 1, 0, 0);
    GLfloat view[16];
    // Saved before drawScene, since this is the matrix under which the light is expected to be
    // placed.
    glGetFloatv(GL_MODELVIEW_MATRIX, view);
    drawScene();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    expectColour(GL_LIGHT0, GL_AMBIENT, c.ambient, "light ambient");
    expectColour(GL_LIGHT0, GL_DIFFUSE, c.diffuse, "light diffuse");
    expectColour(GL_LIGHT0, GL_SPECULAR, c.specular, "light specular");
    GLfloat v[4];
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, v);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(v[i], c.ambient, 1e-6) << "global ambient";
    // The reflective level goes into the material, not the light, and has to reach both faces.
    for (GLenum face : {GL_FRONT, GL_BACK}) {
      glGetMaterialfv(face, GL_SPECULAR, v);
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(v[i], c.reflective, 1e-6) << "material specular";
      EXPECT_FLOAT_EQ(v[3], 1);
    }
    GLfloat exponent = 0, cutoff = 0;
    glGetLightfv(GL_LIGHT0, GL_SPOT_EXPONENT, &exponent);
    // A cutoff of 180 means no cone: the light shines in all directions, and the spot exponent and
    // direction have no effect on the result.
    glGetLightfv(GL_LIGHT0, GL_SPOT_CUTOFF, &cutoff);
    EXPECT_EQ(exponent, 1.0f);
    EXPECT_EQ(cutoff, 180.0f);

    // On the orbit of radius 2 at 25 times the phase, in eye coordinates.
    const double angle = 25 * 0.3f;
    // With phase 0.3 the angle is 7.5 radians, which puts the light at about (0.693, 0, 1.876)
    // before the view transform.
    EXPECT_FLOAT_EQ(lightRig.lightAngle, 25 * 0.3f);
    const double p[4] = {2 * std::cos(angle), 0, 2 * std::sin(angle), 1};
    GLfloat eye[4];
    glGetLightfv(GL_LIGHT0, GL_POSITION, eye);
    // OpenGL stores a light position already multiplied by the modelview matrix, so the expected
    // value is view times p. The matrix is column-major, hence col * 4 + row. For row 0 the turn
    // about x changes nothing and the shift adds 0.1, giving about 0.793.
    for (int row = 0; row < 4; ++row) {
      double expected = 0;
      for (int col = 0; col < 4; ++col) expected += view[col * 4 + row] * p[col];
      EXPECT_NEAR(eye[row], expected, 1e-5) << "position " << row;
    }
    GLfloat direction[3];
    glGetLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, direction);
    for (float d : direction) EXPECT_EQ(d, 0.0f);
  }
}

// Each loaded colour is level times intensity times brightness times the rig's colour channel.
// Diffuse red is 0.6 * 0.5 * 0.5 * 1 = 0.15, green is half of that and blue is 0. The material's
// specular red follows the same rule: 0.2 * 0.5 * 0.5 = 0.05.
TEST_F(SceneLightGl, BrightnessAndIntensityScaleEveryColour) {
  LightRig rig;
  rig.ambient = 0.4;
  rig.diffuse = 0.6;
  rig.specular = 0.8;
  rig.reflective = 0.2;
  rig.intensity = 0.5f;
  rig.color[0] = 1;
  rig.color[1] = 0.5f;
  rig.color[2] = 0;
  // The first argument selects the OpenGL light and the last is the brightness. Using light 2
  // shows that the index is honoured.
  rig.apply(2, 0, 0, 0, 0.5f);
  EXPECT_TRUE(glIsEnabled(GL_LIGHT2));
  GLfloat v[4];
  glGetLightfv(GL_LIGHT2, GL_DIFFUSE, v);
  EXPECT_NEAR(v[0], 0.15f, 1e-6);
  EXPECT_NEAR(v[1], 0.075f, 1e-6);
  EXPECT_NEAR(v[2], 0, 1e-6);
  glGetMaterialfv(GL_FRONT, GL_SPECULAR, v);
  EXPECT_NEAR(v[0], 0.05f, 1e-6);
  // Light 2 is used by this test alone, so it is switched off again here.
  glDisable(GL_LIGHT2);
}

// The whole window after a lit flower seen from the front.
std::vector<unsigned char> litFlower() {
  // The levels are read from look after this call, so the callers rely on the values they set
  // surviving it.
  scenetest::cleanState();
  scenetest::boxProjection();
  glScalef(4, 4, 4);
  look.texturesOn = 0;
  lightRig.position[0] = 0.3;
  lightRig.position[1] = 0.2;
  lightRig.position[2] = 0.6;
  lightRig.ambient = look.ambientLevel;
  lightRig.diffuse = look.diffuseLevel;
  lightRig.specular = look.specularLevel;
  lightRig.reflective = look.reflectiveLevel;
  // OpenGL fixes the light's position with the modelview matrix current at this call, so it must
  // come after the projection and scale are set, and before the flower is drawn.
  lightRig.apply(0, 0.3f, 0.2f, 0.6f, 1.0f);
  drawFlower();
  std::vector<unsigned char> pixels(gltest::kWindowSize * gltest::kWindowSize * 3);
  // Rows are packed without padding, which the buffer size of width * height * 3 assumes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, gltest::kWindowSize, gltest::kWindowSize, GL_RGB, GL_UNSIGNED_BYTE,
               pixels.data());
  return pixels;
}

// The highlight is the product of the light's specular colour and the material's. With a
// reflective level of 0 the product is 0 whatever the specular level and shininess, so the two
// pictures must match byte for byte. The pass with 0.5 is the control: it proves that the same two
// settings do change the picture when a highlight exists.
TEST_F(SceneLightGl, ReflectiveLevelZeroLeavesNoHighlight) {
  mainDrifter.phases[2] = 1.0f;
  for (float reflective : {0.0f, 0.5f}) {
    SCOPED_TRACE(reflective);
    look.reflectiveLevel = reflective;
    look.specularLevel = 0.99f;
    look.shininess = 50;
    const auto strong = litFlower();
    look.specularLevel = 0.3f;
    look.shininess = 5;
    const auto weak = litFlower();
    if (reflective == 0) {
      EXPECT_TRUE(strong == weak) << "specular level or shininess changed the picture";
    } else {
      EXPECT_FALSE(strong == weak) << "no highlight to compare against";
    }
  }
}

TEST_F(SceneLightGl, AmbientLevelZeroDarkensTheUnlitSide) {
  // Light behind the flower: what the viewer sees is lit by ambient only.
  mainDrifter.phases[2] = 1.0f;
  look.ambientLevel = 0.2f;
  // Reads look.ambientLevel afresh on each call, so the two calls below differ in that value only.
  // Diffuse stays at 0.5, which means that the light's placement alone keeps it off the measured
  // point.
  auto unlitSide = [] {
    scenetest::cleanState();
    scenetest::boxProjection();
    glScalef(4, 4, 4);
    look.texturesOn = 0;
    lightRig.ambient = look.ambientLevel;
    lightRig.diffuse = 0.5;
    lightRig.specular = 0;
    lightRig.reflective = 0;
    lightRig.position[0] = 0;
    lightRig.position[1] = 0;
    lightRig.position[2] = -2;
    lightRig.apply(0, 0, -10, 0, 1.0f);  // far below: the stem's front is not lit
    drawFlower();
    // The stem's side at y = -0.3, scaled by 4 in the box.
    return gltest::readPixel(300, static_cast<int>((-1.2 + scenetest::kBoxHalf) * kPixelsPerUnit));
  };
  // The sum is (0.2 + 0.2) * 0.5 = 0.2, or 51 of 255. With the level at 0 both ambient parts
  // vanish, and an exact 0 confirms that no diffuse light reaches this point.
  const gltest::Pixel withAmbient = unlitSide();
  look.ambientLevel = 0;
  const gltest::Pixel without = unlitSide();
  // Global ambient 0.2 plus the light's own 0.2, times the green 0.5.
  EXPECT_NEAR(withAmbient.g, 51, 2);
  EXPECT_EQ(without.g, 0);
}

// Reduces the captured polygons to their distinct corners, keeping the first occurrence of each.
// Corners are told apart by their texture coordinates, compared exactly, so this only suits shapes
// where no two corners share an (s, t) pair.
std::vector<FeedbackVertex> distinctVertices(const std::vector<gltest::FeedbackItem>& f) {
  std::vector<FeedbackVertex> out;
  for (const auto& item : f) {
    for (const auto& v : item.vertices) {
      bool seen = false;
      for (const auto& w : out) seen = seen || (w.s == v.s && w.t == v.t);
      if (!seen) out.push_back(v);
    }
  }
  return out;
}

TEST_F(SceneLightGl, BillboardIsAScreenAlignedSquareAtThePointForAnyHeadingAndPitch) {
  // The cases go beyond a full turn, below zero, and up to a pitch of 90, so no range of angles is
  // assumed to be normalised.
  const struct {
    float heading, pitch;
  } cases[] = {{0, 0}, {37, 45}, {-200, 45}, {123.4f, -80}, {400, 10}, {90, 90}};
  const float px = 0.7f, py = -0.4f, pz = 0.9f, half = 0.3f;
  for (bool perspective : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << c.heading << "/" << c.pitch << " perspective " << perspective);
      scenetest::cleanState();
      scenetest::boxProjection();
      if (perspective) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(90, 1, 0.01, 20);
        glMatrixMode(GL_MODELVIEW);
        // This view only shifts the scene back by 3.5 along z without turning it, so the square
        // should still face the viewer.
        gluLookAt(0, 0, 3.5, 0, 0, 2.5, 0, 1, 0);
      }
      controls.cameraMode = 2;  // the transform of the camera as it stands
      camera.heading = c.heading;
      camera.pitch = c.pitch;
      camera.roll = 0;
      camera.x = 0.1f;
      camera.y = -0.2f;
      camera.z = 0.05f;
      applyCamera();
      // Projects the centre with the same matrices that the billboard is about to be drawn under.
      const auto centre = scenetest::project(px, py, pz);
      const auto f =
          captureFeedback(GL_3D_COLOR_TEXTURE, [&] { drawBillboard(0, px, py, pz, half, camera); });
      // The square arrives as two polygons sharing corners. These two checks stop the test on
      // failure, since the bounds and corners[0] below need real vertices.
      ASSERT_EQ(f.size(), 2u);
      const auto corners = distinctVertices(f);
      ASSERT_EQ(corners.size(), 4u);
      double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
      for (const auto& v : corners) {
        left = std::min(left, static_cast<double>(v.x));
        right = std::max(right, static_cast<double>(v.x));
        bottom = std::min(bottom, static_cast<double>(v.y));
        top = std::max(top, static_cast<double>(v.y));
      }
      for (const auto& v : corners) {
        // Texture (0, 0) at the lower left, s to the right, t up.
        EXPECT_NEAR(v.x, v.s == 0 ? left : right, 1e-2);
        EXPECT_NEAR(v.y, v.t == 0 ? bottom : top, 1e-2);
        EXPECT_NEAR(v.z, corners[0].z, 1e-6);  // facing the viewer: one depth
      }
      // A square parallel to the image plane is scaled evenly, so it stays square and centred on
      // its point even in perspective. Its size in pixels then depends on distance, which is why
      // the width is checked in the box projection only.
      EXPECT_NEAR(right - left, top - bottom, 2e-2);
      EXPECT_NEAR((left + right) / 2, centre[0], 1e-2);
      EXPECT_NEAR((bottom + top) / 2, centre[1], 1e-2);
      if (!perspective) {
        EXPECT_NEAR(right - left, 2 * half * kPixelsPerUnit, 1e-2);
      }
    }
  }
}

TEST_F(SceneLightGl, FlareIsYellowAndSixTenthsWideTimesObjectSize) {
  for (float size : {1.0f, 2.0f}) {
    SCOPED_TRACE(size);
    scenetest::cleanState();
    scenetest::boxProjection();
    look.objectSize = size;
    controls.cameraMode = 2;  // the camera's transform as it stands
    camera.heading = 20;
    camera.pitch = 45;
    applyCamera();
    lightRig.position[0] = -0.5;
    lightRig.position[1] = 0.25;
    lightRig.position[2] = 1;
    // Feedback reports the vertex colour before texturing, so the yellow is checked independently
    // of the flare's image.
    const auto f = captureFeedback(GL_3D_COLOR_TEXTURE,
                                   [] { flareSprite.draw(1.0f, lightRig, look, camera); });
    const auto corners = distinctVertices(f);
    ASSERT_EQ(corners.size(), 4u);
    double left = 1e9, right = -1e9;
    for (const auto& v : corners) {
      left = std::min(left, static_cast<double>(v.x));
      right = std::max(right, static_cast<double>(v.x));
      EXPECT_FLOAT_EQ(v.r, 1);
      EXPECT_FLOAT_EQ(v.g, 1);
      EXPECT_FLOAT_EQ(v.b, 0);
      EXPECT_FLOAT_EQ(v.a, 1);
    }
    // Size 1 gives 0.6 units and size 2 gives 1.2. The box projection keeps the light's distance
    // from affecting the width.
    EXPECT_NEAR(right - left, 0.6 * size * kPixelsPerUnit, 1e-2);
  }
}

TEST_F(SceneLightGl, FlareLeavesItsStateBehindAsAgreed) {
  look.texturesOn = 0;  // the flare keeps its texture regardless
  // Everything is first set to the opposite of what is expected, so a setting that the flare fails
  // to touch shows up as a failure.
  for (GLenum cap : {GL_BLEND, GL_ALPHA_TEST, GL_DEPTH_TEST, GL_TEXTURE_2D}) glEnable(cap);
  glDepthMask(GL_FALSE);
  glBlendFunc(GL_ONE, GL_ONE);
  glAlphaFunc(GL_LESS, 0.5f);
  flareSprite.draw(1.0f, lightRig, look, camera);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  for (GLenum cap : {GL_BLEND, GL_ALPHA_TEST, GL_DEPTH_TEST, GL_TEXTURE_2D}) {
    EXPECT_FALSE(glIsEnabled(cap)) << "capability 0x" << std::hex << cap;
  }
  GLboolean depthWrites = GL_FALSE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
  EXPECT_TRUE(depthWrites);
  GLint value = 0;
  glGetIntegerv(GL_ALPHA_TEST_FUNC, &value);
  EXPECT_EQ(value, GL_GREATER);
  GLfloat ref = -1;
  glGetFloatv(GL_ALPHA_TEST_REF, &ref);
  // The flare drops faint alpha while it draws, yet the reference left behind is 0.
  EXPECT_EQ(ref, 0.0f);
  // The factors left behind are those of ordinary transparency, not the adding blend used for the
  // flare itself.
  glGetIntegerv(GL_BLEND_SRC, &value);
  EXPECT_EQ(value, GL_SRC_ALPHA);
  glGetIntegerv(GL_BLEND_DST, &value);
  EXPECT_EQ(value, GL_ONE_MINUS_SRC_ALPHA);
  GLfloat colour[4];
  // The yellow stays current, so whatever is drawn next has to set its own colour.
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_FLOAT_EQ(colour[0], 1);
  EXPECT_FLOAT_EQ(colour[1], 1);
  EXPECT_FLOAT_EQ(colour[2], 0);
  EXPECT_FLOAT_EQ(colour[3], 1);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
  EXPECT_EQ(static_cast<GLuint>(value), textureTable.flareTexture);
  // Without this, the comparisons with flareTexture would also hold if no texture had ever been
  // created.
  EXPECT_NE(textureTable.flareTexture, 0u);
  EXPECT_EQ(flareSprite.texture, textureTable.flareTexture);
}

TEST_F(SceneLightGl, FlareAddsYellowOverWhatLiesBehind) {
  scenetest::cleanState();
  scenetest::boxProjection();
  // Grey 0.2 is 51 of 255. Adding yellow saturates red and green and leaves blue at 51, whereas
  // ordinary blending with an opaque core would pull blue down to 0.
  glClearColor(0.2f, 0.2f, 0.2f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glClearColor(0, 0, 0, 1);
  camera.heading = camera.pitch = 0;
  lightRig.position[0] = lightRig.position[1] = lightRig.position[2] = 0;
  flareSprite.draw(1.0f, lightRig, look, camera);
  const gltest::Pixel centre = gltest::readPixel(300, 300);
  // The flare's core is opaque white: yellow added to the grey.
  EXPECT_GE(centre.r, 240);
  EXPECT_GE(centre.g, 240);
  EXPECT_NEAR(centre.b, 51, 2);
  const gltest::Pixel outside = gltest::readPixel(300 + 40, 300);
  EXPECT_NEAR(outside.r, 51, 2);  // beyond the 0.3-unit half edge
}

TEST_F(SceneLightGl, FlareDropsOnlyItsFaintestFringe) {
  // A sprite texture of one alpha level all over shows which levels the
  // flare's alpha test lets through: everything above 0.02 (5.1 levels),
  // added to black as yellow times that alpha.
  scenetest::cleanState();
  scenetest::boxProjection();
  camera.heading = camera.pitch = 0;
  lightRig.position[0] = lightRig.position[1] = lightRig.position[2] = 0;
  const unsigned int saved = flareSprite.texture;
  GLuint texture = 0;
  glGenTextures(1, &texture);
  // Levels 5 and 6 bracket the threshold: 5/255 is about 0.0196 and is dropped, 6/255 is about
  // 0.0235 and is drawn.
  const struct {
    int alpha;
    bool shown;
  } cases[] = {{0, false},  {5, false},  {6, true},  {26, true},
               {127, true}, {200, true}, {255, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alpha);
    std::vector<unsigned char> texels(8 * 8 * 4);
    for (size_t i = 0; i < texels.size(); i += 4) {
      texels[i] = texels[i + 1] = texels[i + 2] = 255;
      texels[i + 3] = static_cast<unsigned char>(c.alpha);
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter needs mipmaps, and with only level 0 loaded the texture would
    // be incomplete and not applied.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    flareSprite.texture = texture;
    // On a cleared black window the sum is the alpha level itself, so level 26 should read back as
    // 26 in red and green, give or take rounding.
    glClear(GL_COLOR_BUFFER_BIT);
    flareSprite.draw(1.0f, lightRig, look, camera);
    const gltest::Pixel centre = gltest::readPixel(300, 300);
    EXPECT_NEAR(centre.r, c.shown ? c.alpha : 0, 1);
    EXPECT_NEAR(centre.g, c.shown ? c.alpha : 0, 1);
    EXPECT_EQ(centre.b, 0);
  }
  // The sprite is shared with other tests, so it gets its own texture back before the temporary
  // one is deleted. The checks in the loop do not end the test, so this is reached even when one
  // fails.
  flareSprite.texture = saved;
  glDeleteTextures(1, &texture);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
