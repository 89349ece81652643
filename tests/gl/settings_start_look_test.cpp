// The start look through the real command line and the real reset: what
// the options choose is what the flower draws, at the start and after
// every later reset.
#include <GL/gl.h>

#include <vector>

#include "app/frame.h"
#include "app/reset.h"
#include "core/frame_state.h"
#include "core/start_options.h"
#include "gl/gl_support.h"
#include "gl/scene_support.h"
#include "scene/camera.h"
#include "scene/flower.h"
#include "settings/controls.h"
#include "settings/drifter.h"
#include "settings/look.h"
#include "unit/command_line_support.h"

using gltest::captureFeedback;
using gltest::FeedbackItem;
using gltest::FeedbackVertex;

namespace {

class SettingsStartLookGl : public gltest::GlTest {
 protected:
  // As main() does: the command line's look becomes the start look, then
  // the start-up's reset gives it.
  void startWith(const std::vector<std::string>& args) {
    const CommandLine line = parseWords(args);
    ASSERT_EQ(line.action, CommandAction::Run) << line.error;
    startLook = line.look;
    startOptions = line.start;
    reset();
  }
  void TearDown() override {
    startLook = Look{};
    startOptions = StartOptions{};
    gltest::resetWorld();
  }
  // The flower alone in the box projection, as the flower's own tests see it.
  std::vector<FeedbackItem> flower() {
    scenetest::cleanState();
    scenetest::boxProjection();
    return captureFeedback(GL_3D_COLOR_TEXTURE, [] { drawFlower(); });
  }
  // Petal strips: triangles in the petals' colour of this frame, in strips.
  size_t petalStrips(const std::vector<FeedbackItem>& f) {
    const float g = mainDrifter.oscillator(2, 9, 0.99f, 0);
    return scenetest::stripsOf(scenetest::trianglesColoured(f, 1, g, g)).size();
  }
};

TEST_F(SettingsStartLookGl, SevenPetalsFromTheCommandLineAndAgainAfterReset) {
  // Unlit, so the petals show their own colour; tessellation 3 gives each
  // petal 2 strips.
  startWith({"--petals", "7", "--tessellation", "3", "--no-lighting"});
  EXPECT_EQ(look.petalFactor, 0.35f);
  EXPECT_EQ(look.lightingOn, 0);
  EXPECT_EQ(petalStrips(flower()), 7u * 2u);

  look.petalFactor = 3;  // as Home pressed many times
  look.tessellation = 20;
  look.lightingOn = 1;  // and the light switched on
  reset();
  EXPECT_EQ(look.lightingOn, 0) << "reset gives the start's unlit flower back";
  EXPECT_EQ(look.petalFactor, 0.35f);
  EXPECT_EQ(petalStrips(flower()), 7u * 2u);

  // Every count the option takes gives that many petals.
  for (int n : {1, 13, 42, 99, 100}) {
    SCOPED_TRACE(n);
    startWith({"--petals", std::to_string(n), "--tessellation", "3", "--no-lighting"});
    EXPECT_EQ(petalStrips(flower()), static_cast<size_t>(n) * 2u);
  }
}

TEST_F(SettingsStartLookGl, PolygonModePointsDrawsTheFlowerAsPoints) {
  const auto tokens = [&](GLenum token) {
    setUpView();  // the frame's polygon mode
    scenetest::boxProjection();
    const auto f = captureFeedback(GL_3D_COLOR_TEXTURE, [] { drawFlower(); });
    size_t n = 0;
    for (const FeedbackItem& item : f) n += item.token == token ? 1 : 0;
    return std::vector<size_t>{n, f.size()};
  };
  startWith({"--polygon-mode", "points"});
  EXPECT_EQ(look.polygonMode, 2);
  const auto points = tokens(GL_POINT_TOKEN);
  EXPECT_GT(points[0], 1000u);
  EXPECT_EQ(points[0], points[1]) << "something of the flower drawn other than as points";
  reset();
  EXPECT_EQ(tokens(GL_POINT_TOKEN)[0], points[0]) << "reset gave the points up";

  startWith({});
  const auto filled = tokens(GL_POLYGON_TOKEN);
  EXPECT_EQ(filled[0], filled[1]);
  EXPECT_EQ(tokens(GL_POINT_TOKEN)[0], 0u);
}

// The looks without a panel or key: each member gets its option's value,
// the camera's fov follows --fov, and --fps keeps the frame-rate line.
TEST_F(SettingsStartLookGl, ResetGivesEveryChosenValueAndKeepsTheFrameRateLine) {
  startWith({"--fov",
             "60",
             "--letterbox",
             "4",
             "--no-stars",
             "--fog",
             "--fog-distance",
             "1.5",
             "--trails",
             "--fade",
             "0.05",
             "--blend-src",
             "2",
             "--blend-dst",
             "3",
             "--petal-texture",
             "0",
             "--ambient",
             "0.7",
             "--shininess",
             "100",
             "--camera-z",
             "-3",
             "--speed",
             "1.25",
             "--size",
             "2",
             "--spread",
             "0.5",
             "--rotate-speed",
             "0",
             "--move-speed",
             "20",
             "--diffuse",
             "0",
             "--specular",
             "1",
             "--reflective",
             "0.25",
             "--no-textures",
             "--fps"});
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const Look& s = look;
    EXPECT_EQ(s.fovDegrees, 60);
    EXPECT_EQ(camera.fov, 60.0f);
    EXPECT_EQ(s.letterbox, 4);
    EXPECT_EQ(s.starsOn, 0);
    EXPECT_EQ(s.fogOn, 1);
    EXPECT_EQ(s.fogDistance, 1.5f);
    EXPECT_EQ(s.blanking, 0);
    EXPECT_EQ(s.blankingPercentage, 0.05f);
    EXPECT_EQ(s.texturesOn, 0);
    EXPECT_EQ(s.cameraZ, -3.0f);
    EXPECT_EQ(s.mainSpeed, 1.25f);
    EXPECT_EQ(s.objectSize, 2.0f);
    EXPECT_EQ(s.arrowY, 0.5f);
    EXPECT_EQ(s.universeRotateSpeed, 0.0f);
    EXPECT_EQ(s.universeMoveSpeed, 20.0f);
    EXPECT_EQ(s.blendSrcIndex, 2);
    EXPECT_EQ(s.blendDstIndex, 3);
    EXPECT_EQ(s.petalTextureIndex, 0);
    EXPECT_EQ(s.ambientLevel, 0.7f);
    EXPECT_EQ(s.diffuseLevel, 0.0f);
    EXPECT_EQ(s.specularLevel, 1.0f);
    EXPECT_EQ(s.reflectiveLevel, 0.25f);
    EXPECT_EQ(s.shininess, 100.0f);
    // What reset gives besides: the fixed start values stay.
    EXPECT_EQ(windowState.fullScreen, 1);
    EXPECT_EQ(controls.cameraMode, 0);
    EXPECT_EQ(s.petalFactor, 1.0f);
    EXPECT_EQ(controls.fpsClockOn, 1);
    // As the keys would leave them, for the second round's reset.
    look.letterbox = 0;
    look.starsOn = 1;
    look.fovDegrees = 120;
    camera.fov = 120;
    look.shininess = 3;
    controls.fpsClockOn = 0;  // the c key
    reset();
  }
}

}  // namespace
