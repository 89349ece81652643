// reset() gives every parameter its start value, restarts the drifters from
// the clock and leaves the window, the panel and the help screen alone.
#include "app/reset.h"

#include <GL/freeglut.h>

#include <cmath>
#include <cstring>

#include "app/frame.h"
#include "core/frame_state.h"
#include "gl/gl_support.h"
#include "input/mouse.h"
#include "overlay/text_renderer.h"
#include "panel/panel_contents.h"
#include "scene/camera.h"
#include "scene/flower.h"
#include "settings/drifter.h"
#include "settings/random.h"
#include "settings/settings.h"
#include "textures/texture_table.h"

using gltest::GlTest;

namespace {
// Scribbles over everything reset is meant to restore.
void disturbEverything() {
  Settings& s = settings;
  int* ints[] = {&s.fovDegrees,  &s.fullScreen, &s.letterbox,  &s.tessellation, &s.starsOn,
                 &s.blanking,    &s.lightingOn, &s.texturesOn, &s.polygonMode,  &s.cameraMode,
                 &s.optionIndex, &s.imageIndex, &s.fpsClockOn, &s.fogOn};
  for (int* p : ints) *p = 77;
  float* floats[] = {&s.universeRotateSpeed,
                     &s.universeMoveSpeed,
                     &s.cameraZ,
                     &s.objectSize,
                     &s.arrowX,
                     &s.arrowY,
                     &s.mainSpeed,
                     &s.petalFactor,
                     &s.f1f2Value,
                     &s.f3f4Value,
                     &s.f5f6Value,
                     &s.f7f8Value,
                     &s.fogDistance,
                     &s.blankingPercentage,
                     &s.lightRotateSpeed};
  for (float* p : floats) *p = -3.5f;
  paused = 1;
  exiting = 1;
  exitStartTime = 4;
  leftButtonDown = 1;
  camera.x = camera.y = camera.z = camera.pitch = camera.heading = camera.roll = 9;
  camera.fov = 33;
  textRenderer.alphaTestOn = textRenderer.blendOn = 0;
  blendSrcIndex = blendDstIndex = petalTextureIndex = 0;
  ambientLevel = diffuseLevel = specularLevel = reflectiveLevel = shininess = 0.123f;
  glClearColor(0.5f, 0.5f, 0.5f, 0.5f);
}
}  // namespace

TEST_F(GlTest, ResetGivesEveryStartValue) {
  disturbEverything();
  panelOpen = 1;
  helpShown = 1;
  reset();
  const Settings& s = settings;
  const struct {
    const char* name;
    int value, expected;
  } ints[] = {{"fovDegrees", s.fovDegrees, 90},
              {"fullScreen", s.fullScreen, 1},
              {"letterbox", s.letterbox, 0},
              {"tessellation", s.tessellation, 10},
              {"starsOn", s.starsOn, 1},
              {"blanking", s.blanking, 1},
              {"lightingOn", s.lightingOn, 1},
              {"texturesOn", s.texturesOn, 1},
              {"polygonMode", s.polygonMode, 0},
              {"cameraMode", s.cameraMode, 0},
              {"optionIndex", s.optionIndex, 0},
              {"imageIndex", s.imageIndex, 0},
              {"fpsClockOn", s.fpsClockOn, 0},
              {"fogOn", s.fogOn, 0},
              {"paused", paused, 0},
              {"leftButtonDown", leftButtonDown, 0},
              {"exiting", exiting, 0},
              {"alphaTestOn", textRenderer.alphaTestOn, 1},
              {"blendOn", textRenderer.blendOn, 1},
              {"blendSrcIndex", blendSrcIndex, 7},
              {"blendDstIndex", blendDstIndex, 6},
              {"petalTextureIndex", petalTextureIndex, 4},
              {"panelOpen (left alone)", panelOpen, 1},
              {"helpShown (left alone)", helpShown, 1}};
  for (const auto& c : ints) EXPECT_EQ(c.value, c.expected) << c.name;

  const struct {
    const char* name;
    float value, expected;
  } floats[] = {{"universeRotateSpeed", s.universeRotateSpeed, 1},
                {"universeMoveSpeed", s.universeMoveSpeed, 1},
                {"cameraZ", s.cameraZ, 0.5f},
                {"objectSize", s.objectSize, 1},
                {"arrowX", s.arrowX, 1},
                {"arrowY", s.arrowY, 1},
                {"mainSpeed", s.mainSpeed, 1},
                {"petalFactor", s.petalFactor, 1},
                {"f1f2Value", s.f1f2Value, 1},
                {"f3f4Value", s.f3f4Value, 1},
                {"f5f6Value", s.f5f6Value, 1},
                {"f7f8Value", s.f7f8Value, 1},
                {"fogDistance", s.fogDistance, 2},
                {"blankingPercentage", s.blankingPercentage, 0.5f},
                {"lightRotateSpeed", s.lightRotateSpeed, 1},
                {"exitStartTime", exitStartTime, 0},
                {"camera.fov", camera.fov, 90},
                {"camera.x", camera.x, 0},
                {"camera.y", camera.y, 0},
                {"camera.z", camera.z, 0},
                {"camera.pitch", camera.pitch, 0},
                {"camera.heading", camera.heading, 0},
                {"camera.roll", camera.roll, 0},
                {"ambientLevel", ambientLevel, 0.2f},
                {"diffuseLevel", diffuseLevel, 0.5f},
                {"specularLevel", specularLevel, 0.99f},
                {"reflectiveLevel", reflectiveLevel, 0.5f},
                {"shininess", shininess, 50}};
  for (const auto& c : floats) EXPECT_FLOAT_EQ(c.value, c.expected) << c.name;

  GLfloat clear[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  EXPECT_FLOAT_EQ(clear[0], 0);
  EXPECT_FLOAT_EQ(clear[1], 0);
  EXPECT_FLOAT_EQ(clear[2], 0);
  EXPECT_FLOAT_EQ(clear[3], 1);
}

TEST_F(GlTest, ResetRestartsTheDriftersFromTheClock) {
  elapsedMs = 4321;
  reset();
  EXPECT_EQ(moveDrifter.channelCount, 3);
  EXPECT_EQ(rotateDrifter.channelCount, 3);
  EXPECT_EQ(mainDrifter.channelCount, 5);
  // Seeded with elapsedMs, then move, rotate, main in that order.
  seedRandom(4321);
  Drifter move, rotate, main;
  move.initChannels(3);
  rotate.initChannels(3);
  main.initChannels(5);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(moveDrifter.phases[i], move.phases[i]);
    EXPECT_EQ(rotateDrifter.phases[i], rotate.phases[i]);
  }
  for (int i = 1; i < 5; ++i) EXPECT_EQ(mainDrifter.phases[i], main.phases[i]);
  // The light's channel runs at a constant rate.
  EXPECT_EQ(mainDrifter.heldFlags[0], 1);
  EXPECT_EQ(mainDrifter.seekingFlags[0], 1);
  EXPECT_FLOAT_EQ(mainDrifter.velocities[0], 0.01f);
  for (int i = 1; i < 5; ++i) {
    EXPECT_EQ(mainDrifter.heldFlags[i], 0);
    EXPECT_GE(mainDrifter.velocities[i], 0.03f);
    EXPECT_LT(mainDrifter.velocities[i], 0.04f);
  }
}

TEST_F(GlTest, TwoResetsBetweenTheSameFramesGiveIdenticalDrifters) {
  stepFrame(7000);
  reset();
  const Drifter first = mainDrifter, firstMove = moveDrifter;
  nextRandom();  // the generator moves on in between
  reset();
  EXPECT_EQ(0, std::memcmp(&first.phases, &mainDrifter.phases, sizeof first.phases));
  EXPECT_EQ(0, std::memcmp(&firstMove.phases, &moveDrifter.phases, sizeof firstMove.phases));
  stepFrame(7020);
  reset();
  EXPECT_NE(0, std::memcmp(&first.phases, &mainDrifter.phases, sizeof first.phases))
      << "a later frame seeds differently";
}

TEST_F(GlTest, HeldLightChannelCirclesAtARateProportionalToMainSpeed) {
  stepFrame(5000);
  settings.mainSpeed = 2.0f;
  const float start = mainDrifter.phases[0];
  for (int ms = 5020; ms <= 7000; ms += 20) stepFrame(ms);  // 2 s
  // Phases are kept in [0, 2*pi): compare on the circle.
  EXPECT_NEAR(std::remainder(mainDrifter.phases[0] - start - 2.0 * 0.01 * 2.0, 6.283185307179586),
              0.0, 1e-5);
}
