// reset() gives the start look back whole and every other record its start
// values, restarts the drifters from the clock and leaves the window, the
// panel and the help screen alone.
#include <GL/freeglut.h>

#include <cmath>
#include <cstring>

#include "app/frame.h"
#include "app/reset.h"
#include "core/frame_state.h"
#include "gl/gl_support.h"
#include "overlay/text_renderer.h"
#include "panel/control_panel.h"
#include "scene/camera.h"
#include "settings/controls.h"
#include "settings/drifter.h"
#include "settings/look.h"
#include "settings/random.h"

using gltest::GlTest;

namespace {

// reset() takes its values from startLook, a global that outlives a test. A test that changes it
// would alter what later tests see, so the teardown undoes that after each test of the suite, also
// after a failed assertion.
class AppResetGl : public GlTest {
 protected:
  // The start look back to the defaults, and the system with it.
  void TearDown() override {
    // The defaults go back first, so resetWorld already runs with them in place.
    startLook = Look{};
    gltest::resetWorld();
  }
};

// Scribbles over everything reset is meant to restore.
void disturbEverything() {
  // A row reaches its member through a member pointer: whole for an int, decimal for a float, null
  // where it does not apply. The scribbled 77 and -3.5 occur nowhere among the values
  // ResetGivesEveryStartValue expects, so a member that reset() skips shows up there.
  for (const LookOption& row : kLookOptions) {
    if (row.whole != nullptr) look.*row.whole = 77;
    if (row.decimal != nullptr) look.*row.decimal = -3.5f;
  }
  windowState.fullScreen = 77;
  // The controls are listed by hand, unlike the look with its table. A new control that reset()
  // must restore needs an entry here and a row in the test below; without the entry, a forgotten
  // reset could pass because the member still held its start value.
  int* ints[] = {&controls.cameraMode, &controls.optionIndex, &controls.imageIndex,
                 &controls.fpsClockOn, &controls.paused,      &controls.exiting};
  for (int* p : ints) *p = 77;
  float* floats[] = {&controls.arrowX,       &controls.f1f2Value, &controls.f3f4Value,
                     &controls.f5f6Value,    &controls.f7f8Value, &controls.lightRotateSpeed,
                     &controls.exitStartTime};
  for (float* p : floats) *p = -3.5f;
  pointer.leftButtonDown = 1;
  camera.x = camera.y = camera.z = camera.pitch = camera.heading = camera.roll = 9;
  camera.fov = 33;
  textRenderer.alphaTestOn = textRenderer.blendOn = 0;
  glClearColor(0.5f, 0.5f, 0.5f, 0.5f);
}

// Every member of the look as its options table names it, against the
// start look's.
void expectTheStartLook() {
  // Floats are compared exactly too: the start value must come back unchanged, not merely close.
  for (const LookOption& row : kLookOptions) {
    if (row.whole != nullptr) {
      EXPECT_EQ(look.*row.whole, startLook.*row.whole) << row.option;
    }
    if (row.decimal != nullptr) {
      EXPECT_EQ(look.*row.decimal, startLook.*row.decimal) << row.option;
    }
  }
}
}  // namespace

TEST_F(AppResetGl, ResetGivesEveryStartValue) {
  // The scribbling leaves the two session flags alone, so they are set to 1 here and must still be
  // 1 after reset().
  disturbEverything();
  session.panelOpen = 1;
  session.helpShown = 1;
  reset();
  // The table copies each value when it is built, so it has to stand after reset().
  const struct {
    const char* name;
    int value, expected;
  } ints[] = {{"fovDegrees", look.fovDegrees, 90},
              {"fullScreen", windowState.fullScreen, 1},
              {"letterbox", look.letterbox, 0},
              {"tessellation", look.tessellation, 10},
              {"starsOn", look.starsOn, 1},
              {"blanking", look.blanking, 1},
              {"lightingOn", look.lightingOn, 1},
              {"texturesOn", look.texturesOn, 1},
              {"polygonMode", look.polygonMode, 0},
              {"cameraMode", controls.cameraMode, 0},
              {"optionIndex", controls.optionIndex, 0},
              {"imageIndex", controls.imageIndex, 0},
              {"fpsClockOn", controls.fpsClockOn, 0},
              {"fogOn", look.fogOn, 0},
              {"paused", controls.paused, 0},
              {"leftButtonDown", pointer.leftButtonDown, 0},
              {"exiting", controls.exiting, 0},
              {"alphaTestOn", textRenderer.alphaTestOn, 1},
              {"blendOn", textRenderer.blendOn, 1},
              {"blendSrcIndex", look.blendSrcIndex, 7},
              {"blendDstIndex", look.blendDstIndex, 6},
              {"petalTextureIndex", look.petalTextureIndex, 4},
              {"panelOpen (left alone)", session.panelOpen, 1},
              {"helpShown (left alone)", session.helpShown, 1}};
  for (const auto& c : ints) EXPECT_EQ(c.value, c.expected) << c.name;

  const struct {
    const char* name;
    float value, expected;
  } floats[] = {{"universeRotateSpeed", look.universeRotateSpeed, 1},
                {"universeMoveSpeed", look.universeMoveSpeed, 1},
                {"cameraZ", look.cameraZ, 0.5f},
                {"objectSize", look.objectSize, 1},
                {"arrowX", controls.arrowX, 1},
                {"arrowY", look.arrowY, 1},
                {"mainSpeed", look.mainSpeed, 1},
                {"petalFactor", look.petalFactor, 1},
                {"f1f2Value", controls.f1f2Value, 1},
                {"f3f4Value", controls.f3f4Value, 1},
                {"f5f6Value", controls.f5f6Value, 1},
                {"f7f8Value", controls.f7f8Value, 1},
                {"fogDistance", look.fogDistance, 2},
                {"blankingPercentage", look.blankingPercentage, 0.5f},
                {"lightRotateSpeed", controls.lightRotateSpeed, 1},
                {"exitStartTime", controls.exitStartTime, 0},
                {"camera.fov", camera.fov, 90},
                {"camera.x", camera.x, 0},
                {"camera.y", camera.y, 0},
                {"camera.z", camera.z, 0},
                {"camera.pitch", camera.pitch, 0},
                {"camera.heading", camera.heading, 0},
                {"camera.roll", camera.roll, 0},
                {"ambientLevel", look.ambientLevel, 0.2f},
                {"diffuseLevel", look.diffuseLevel, 0.5f},
                {"specularLevel", look.specularLevel, 0.99f},
                {"reflectiveLevel", look.reflectiveLevel, 0.5f},
                {"shininess", look.shininess, 50}};
  for (const auto& c : floats) EXPECT_FLOAT_EQ(c.value, c.expected) << c.name;
  // The literals above pin the defaults themselves, which this comparison cannot do, as both of
  // its sides would move together. In return it covers every row of the options table, including
  // those without a literal.
  expectTheStartLook();

  // The clear colour lives in the context, not in a record, so it is read back from there. All
  // four components were scribbled to 0.5, so none can match by accident.
  GLfloat clear[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  EXPECT_FLOAT_EQ(clear[0], 0);
  EXPECT_FLOAT_EQ(clear[1], 0);
  EXPECT_FLOAT_EQ(clear[2], 0);
  EXPECT_FLOAT_EQ(clear[3], 1);
}

TEST_F(AppResetGl, ResetGivesTheStartLookWholeWhateverItHolds) {
  // Every option at the top of its range, as a command line could choose.
  for (const LookOption& row : kLookOptions) {
    // A Count row is stored as a float but has its range in whole steps, perUnit of them to 1.0: a
    // highest step of 50 with perUnit 10 would give 5.0. It must be tested first, because its
    // decimal pointer is set as well and the next branch would take row.highest instead.
    if (row.kind == LookKind::Count) {
      startLook.*row.decimal = static_cast<float>(row.wholeHighest) / row.perUnit;
    } else if (row.decimal != nullptr) {
      startLook.*row.decimal = row.highest;
    } else {
      startLook.*row.whole = row.wholeHighest;
    }
  }
  disturbEverything();
  reset();
  expectTheStartLook();
  // The camera takes its field of view from it, and the rebuilt panel shows it.
  EXPECT_FLOAT_EQ(camera.fov, static_cast<float>(startLook.fovDegrees));
  // The widget is found by its id, so the test does not depend on its place in the panel. -1 means
  // not found, and the ASSERT below stops the test before that is used as an index.
  int fovSlot = -1;
  for (int slot = 0; slot < controlPanel.widgetCount; ++slot) {
    if (controlPanel.widgetId[slot] == 51) fovSlot = slot;
  }
  ASSERT_NE(fovSlot, -1);
  EXPECT_FLOAT_EQ(controlPanel.value[fovSlot], static_cast<float>(startLook.fovDegrees));
}

TEST_F(AppResetGl, ResetRestartsTheDriftersFromTheClock) {
  // Setting the clock directly gives reset() a known seed without running a frame.
  frameClock.elapsedMs = 4321;
  reset();
  EXPECT_EQ(moveDrifter.channelCount, 3);
  EXPECT_EQ(rotateDrifter.channelCount, 3);
  EXPECT_EQ(mainDrifter.channelCount, 5);
  // Seeded with elapsedMs, then move, rotate, main in that order.
  seedRandom(4321);
  // These copies replay the draws reset() makes. All three share one generator, so another order
  // or channel count would shift the phases of whatever is initialised afterwards.
  Drifter move, rotate, main;
  move.initChannels(3);
  rotate.initChannels(3);
  main.initChannels(5);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(moveDrifter.phases[i], move.phases[i]);
    EXPECT_EQ(rotateDrifter.phases[i], rotate.phases[i]);
  }
  // Starts at 1 because channel 0 is the light's, which has its own checks below.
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

TEST_F(AppResetGl, TwoResetsBetweenTheSameFramesGiveIdenticalDrifters) {
  stepFrame(7000);
  reset();
  // Copies by value, since the next reset() overwrites both globals.
  const Drifter first = mainDrifter, firstMove = moveDrifter;
  nextRandom();  // the generator moves on in between
  reset();
  EXPECT_EQ(0, std::memcmp(&first.phases, &mainDrifter.phases, sizeof first.phases));
  EXPECT_EQ(0, std::memcmp(&firstMove.phases, &moveDrifter.phases, sizeof firstMove.phases));
  // The later frame moves the clock on, and with it the seed.
  stepFrame(7020);
  reset();
  EXPECT_NE(0, std::memcmp(&first.phases, &mainDrifter.phases, sizeof first.phases))
      << "a later frame seeds differently";
}

TEST_F(AppResetGl, HeldLightChannelCirclesAtARateProportionalToMainSpeed) {
  stepFrame(5000);
  look.mainSpeed = 2.0f;
  const float start = mainDrifter.phases[0];
  // 100 frames of 0.02 s, each short enough to escape the clamp on the frame delta, so the full 2
  // s count. The start phase is taken after the first frame, whose delta is clamped.
  for (int ms = 5020; ms <= 7000; ms += 20) stepFrame(ms);  // 2 s
  // Phases are kept in [0, 2*pi): compare on the circle.
  EXPECT_NEAR(std::remainder(mainDrifter.phases[0] - start - 2.0 * 0.01 * 2.0, 6.283185307179586),
              0.0, 1e-5);
}
