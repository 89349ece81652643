// The OpenGL state that start-up sets once for the whole run. Each row
// first puts its state somewhere else, then initialise runs again (in the
// assets folder, under a TableGuard), so a value that initialise fails to
// set shows as the scrambled one.
//
// Only state that some picture depends on has a row. What every drawing
// routine sets again before it draws (the blend and alpha functions), the
// fog's start and end (set by every fogged frame) and its density (which
// linear fog never reads) are left out: no picture could tell.
#include <GL/gl.h>

#include <functional>
#include <vector>

#include "gl/gl_support.h"
#include "gl/texture_guard.h"

namespace {

struct StateRow {
  const char* what;
  std::function<void()> scramble;  // away from what start-up sets
  std::function<std::vector<double>()> read;
  std::vector<double> expected;
};

std::vector<double> integers(GLenum name, int count = 1) {
  GLint v[4] = {-1, -1, -1, -1};
  glGetIntegerv(name, v);
  return std::vector<double>(v, v + count);
}
std::vector<double> floats(GLenum name, int count = 1) {
  GLfloat v[4] = {-1, -1, -1, -1};
  glGetFloatv(name, v);
  return std::vector<double>(v, v + count);
}
std::vector<double> enabled(GLenum cap) {
  return {glIsEnabled(cap) ? 1.0 : 0.0};
}

// The whole of OpenGL's attribute state, put back when it goes out of
// scope, however the test ends.
struct SavedGlState {
  SavedGlState() { glPushAttrib(GL_ALL_ATTRIB_BITS); }
  ~SavedGlState() { glPopAttrib(); }
  SavedGlState(const SavedGlState&) = delete;
  SavedGlState& operator=(const SavedGlState&) = delete;
};

class AppStartupGl : public gltest::GlTest {};

TEST_F(AppStartupGl, InitialiseSetsTheOneTimeStateAndEnablesNoDrawingCapability) {
  const std::vector<StateRow> rows = {
      {"colour material on",
       [] { glDisable(GL_COLOR_MATERIAL); },
       [] { return enabled(GL_COLOR_MATERIAL); },
       {1}},
      {"colour material faces",
       [] { glColorMaterial(GL_FRONT, GL_EMISSION); },
       [] { return integers(GL_COLOR_MATERIAL_FACE); },
       {GL_FRONT_AND_BACK}},
      {"colour material parameter",
       [] { glColorMaterial(GL_FRONT, GL_EMISSION); },
       [] { return integers(GL_COLOR_MATERIAL_PARAMETER); },
       {GL_AMBIENT_AND_DIFFUSE}},
      {"local viewer",
       [] { glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 0); },
       [] { return integers(GL_LIGHT_MODEL_LOCAL_VIEWER); },
       {1}},
      {"shininess front and back",
       [] { glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, 7); },
       [] {
         GLfloat front = -1, back = -1;
         glGetMaterialfv(GL_FRONT, GL_SHININESS, &front);
         glGetMaterialfv(GL_BACK, GL_SHININESS, &back);
         return std::vector<double>{front, back};
       },
       {50, 50}},
      {"smooth shading",
       [] { glShadeModel(GL_FLAT); },
       [] { return integers(GL_SHADE_MODEL); },
       {GL_SMOOTH}},
      {"fog mode",
       [] { glFogi(GL_FOG_MODE, GL_EXP); },
       [] { return integers(GL_FOG_MODE); },
       {GL_LINEAR}},
      {"fog colour",
       [] {
         const GLfloat white[4] = {1, 1, 1, 0};
         glFogfv(GL_FOG_COLOR, white);
       },
       [] { return floats(GL_FOG_COLOR, 4); },
       {0, 0, 0, 1}},
      {"fog hint",
       [] { glHint(GL_FOG_HINT, GL_FASTEST); },
       [] { return integers(GL_FOG_HINT); },
       {GL_NICEST}},
  };
  // Each drawing routine enables what it needs; start-up enables none.
  const GLenum offCaps[] = {GL_LIGHTING,   GL_BLEND,      GL_ALPHA_TEST,
                            GL_DEPTH_TEST, GL_TEXTURE_2D, GL_FOG};

  // The scramble has side effects that initialise need not undo (enabling
  // colour material while it tracks the emission makes the emission white),
  // so every later test gets the state as it was before this one.
  const SavedGlState saved;
  for (const StateRow& row : rows) row.scramble();
  for (GLenum cap : offCaps) glDisable(cap);
  for (const StateRow& row : rows) {
    ASSERT_NE(row.read(), row.expected) << row.what << ": the scramble must change it";
  }
  {
    gltest::TableGuard guard;
    gltest::rerunInitialise(ORVEL_ASSETS_DIR);
  }
  for (const StateRow& row : rows) {
    const std::vector<double> got = row.read();
    ASSERT_EQ(got.size(), row.expected.size()) << row.what;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i], row.expected[i], 1e-6) << row.what << " [" << i << "]";
    }
  }
  for (GLenum cap : offCaps) EXPECT_FALSE(glIsEnabled(cap)) << "capability 0x" << std::hex << cap;
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
