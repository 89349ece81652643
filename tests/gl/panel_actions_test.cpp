// What each reported widget id does: the parameter it sets, the message it
// shows, the commands (close, reset, exit), and whole flows through the
// frame driver with the pointer on the built panel. Messages draw at once,
// so these need a context.
#include <GL/freeglut.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "app/frame.h"
#include "core/frame_state.h"
#include "gl/gl_support.h"
#include "input/mouse.h"
#include "overlay/text_renderer.h"
#include "panel/control_panel.h"
#include "panel/panel_contents.h"
#include "scene/camera.h"
#include "scene/flower.h"
#include "settings/settings.h"

namespace {

using gltest::GlTest;

class PanelActions : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    prepare();
  }
  void TearDown() override { glutSetCursor(GLUT_CURSOR_INHERIT); }
  // A fresh system at 12.5 s with a message line that no action has set.
  static void prepare() {
    elapsedSeconds = 12.5f;
    std::snprintf(textRenderer.messageText, sizeof textRenderer.messageText, "untouched");
    textRenderer.messageExpiry = 0;
    textRenderer.lastX = 10;
    textRenderer.lastY = 25;
  }
};

// Everything an action could touch, as numbers, to see that nothing else
// moved.
std::vector<double> snapshot() {
  const Settings& s = settings;
  std::vector<double> v;
  for (int x : {s.fovDegrees, s.fullScreen, s.letterbox, s.tessellation, s.starsOn, s.blanking,
                s.lightingOn, s.texturesOn, s.polygonMode, s.cameraMode, s.fpsClockOn, s.fogOn,
                paused, exiting, clearNextFrame, panelOpen, blendSrcIndex, blendDstIndex}) {
    v.push_back(x);
  }
  for (float x : {s.universeRotateSpeed, s.universeMoveSpeed, s.cameraZ, s.objectSize, s.mainSpeed,
                  s.blankingPercentage, s.fogDistance, camera.fov, exitStartTime, ambientLevel,
                  diffuseLevel, specularLevel, reflectiveLevel, shininess}) {
    v.push_back(x);
  }
  return v;
}

struct ActionRow {
  int id;
  float value;
  const char* message;  // nullptr: the message line is left alone
  std::function<void()> check;
};

TEST_F(PanelActions, EveryRowSetsItsParameterAndShowsItsMessage) {
  const ActionRow rows[] = {
      {14, 0.25f, nullptr, [] { EXPECT_FLOAT_EQ(ambientLevel, 0.25f); }},
      {15, 0.6f, nullptr, [] { EXPECT_FLOAT_EQ(diffuseLevel, 0.6f); }},
      {16, 0.7f, nullptr, [] { EXPECT_FLOAT_EQ(specularLevel, 0.7f); }},
      {17, 0.8f, nullptr, [] { EXPECT_FLOAT_EQ(reflectiveLevel, 0.8f); }},
      {18, 64.5f, nullptr, [] { EXPECT_FLOAT_EQ(shininess, 64.5f); }},
      {31, 5.9f, "GL_ONE_MINUS_DST_ALPHA", [] { EXPECT_EQ(blendSrcIndex, 5); }},
      {32, 2.5f, "GL_SRC_ALPHA", [] { EXPECT_EQ(blendDstIndex, 2); }},
      {51, 91.5f, "Fov: 91.50\n",
       [] {
         EXPECT_FLOAT_EQ(camera.fov, 91.5f);
         EXPECT_EQ(settings.fovDegrees, 91);
       }},
      {52, -1.25f, "CameraZ: -1.25\n", [] { EXPECT_FLOAT_EQ(settings.cameraZ, -1.25f); }},
      {53, 2.5f, "Size: 2.50\n", [] { EXPECT_FLOAT_EQ(settings.objectSize, 2.5f); }},
      {54, 3.25f, "Main Speed: 3.25\n", [] { EXPECT_FLOAT_EQ(settings.mainSpeed, 3.25f); }},
      {55, 0.75f, "Fade: 0.75\n",
       [] {
         EXPECT_FLOAT_EQ(settings.blankingPercentage, 0.75f);
         EXPECT_EQ(settings.blanking, 0);
       }},
      {56, 12.5f, "Rotate Speed: 12.50\n",
       [] { EXPECT_FLOAT_EQ(settings.universeRotateSpeed, 12.5f); }},
      {57, 7.5f, "Move Speed: 7.50\n", [] { EXPECT_FLOAT_EQ(settings.universeMoveSpeed, 7.5f); }},
      {58, 2.7f, nullptr, [] { EXPECT_EQ(settings.polygonMode, 2); }},
      {59, 3.9f, "Letterbox: 3\n",
       [] {
         EXPECT_EQ(settings.letterbox, 3);
         EXPECT_EQ(clearNextFrame, 1);
       }},
      {96, 1, nullptr, [] { EXPECT_EQ(paused, 1); }},
      {97, 0, nullptr,
       [] {
         EXPECT_EQ(settings.blanking, 0);
         EXPECT_EQ(clearNextFrame, 0);
       }},
  };
  for (const ActionRow& row : rows) {
    SCOPED_TRACE(row.id);
    gltest::resetWorld();
    prepare();
    const std::vector<double> before = snapshot();
    applyPanelAction(row.id, row.value);
    row.check();
    if (row.message == nullptr) {
      EXPECT_STREQ(textRenderer.messageText, "untouched");
      EXPECT_EQ(textRenderer.messageExpiry, 0);
    } else {
      EXPECT_STREQ(textRenderer.messageText, row.message);
      EXPECT_DOUBLE_EQ(textRenderer.messageExpiry, 12.5 + 3.0);
      EXPECT_EQ(textRenderer.lastX, 10);
      EXPECT_EQ(textRenderer.lastY, 25);
    }
    // Only the row's own parameters changed.
    const std::vector<double> after = snapshot();
    int changed = 0;
    for (size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i];
    EXPECT_GE(changed, 1);
    EXPECT_LE(changed, 2);
  }
}

TEST_F(PanelActions, BlankOnAsksForAClearAndOffDoesNot) {
  settings.blanking = 0;
  applyPanelAction(97, 1);
  EXPECT_EQ(settings.blanking, 1);
  EXPECT_EQ(clearNextFrame, 1);
  applyPanelAction(97, 0);
  EXPECT_EQ(settings.blanking, 0);
  EXPECT_EQ(clearNextFrame, 0);
}

TEST_F(PanelActions, DoneClosesThePanelAndRefreshesTheCursor) {
  panelOpen = 1;
  settings.fullScreen = 1;
  glutSetCursor(GLUT_CURSOR_CROSSHAIR);
  applyPanelAction(80, 0);
  EXPECT_EQ(panelOpen, 0);
  EXPECT_EQ(glutGet(GLUT_WINDOW_CURSOR), GLUT_CURSOR_NONE);
  EXPECT_STREQ(textRenderer.messageText, "untouched");
}

TEST_F(PanelActions, ExitProgramStartsTheFadeAndClosesThePanelLeavingTheCursor) {
  for (float now : {12.5f, 0.0f}) {
    SCOPED_TRACE(now);
    elapsedSeconds = now;
    exiting = 0;
    panelOpen = 1;
    glutSetCursor(GLUT_CURSOR_CROSSHAIR);
    applyPanelAction(99, 0);
    EXPECT_EQ(exiting, 1) << "a start at 0 is still an exit";
    EXPECT_EQ(exitStartTime, now);
    EXPECT_EQ(panelOpen, 0);
    EXPECT_EQ(glutGet(GLUT_WINDOW_CURSOR), GLUT_CURSOR_CROSSHAIR);
  }
}

TEST_F(PanelActions, AnUnlistedIdDoesNothing) {
  panelOpen = 1;
  const std::vector<double> before = snapshot();
  const ControlPanel panelBefore = controlPanel;
  for (int id : {0, 1, 13, 19, 30, 33, 50, 60, 70, 81, 95, 100, -14, 1000}) {
    applyPanelAction(id, 0.5f);
    EXPECT_EQ(snapshot(), before) << id;
    EXPECT_STREQ(textRenderer.messageText, "untouched") << id;
    EXPECT_EQ(textRenderer.messageExpiry, 0) << id;
  }
  EXPECT_EQ(std::memcmp(controlPanel.value, panelBefore.value, sizeof controlPanel.value), 0);
}

// The value each widget shows right after a reset, in slot order.
void expectStartValues() {
  const float expected[22] = {0, 0, 0.5f, 0.99f, 0.5f, 0.2f, 50, 6, 7, 1, 1,
                              1, 1, 90,   0.5f,  0.5f, 0,    0,  0, 1, 0, 0};
  ASSERT_EQ(controlPanel.widgetCount, 22);
  for (int slot = 0; slot < 22; ++slot) {
    EXPECT_FLOAT_EQ(controlPanel.value[slot], expected[slot]) << controlPanel.label[slot];
  }
}

TEST_F(PanelActions, WidgetsShowTheStartValuesAfterStartUp) {
  expectStartValues();
}

// One frame through the frame driver with the pointer at panel point
// (x, y), bottom-left origin, in the 600 x 600 test window.
class PanelFlows : public PanelActions {
 protected:
  void frame(int down, int x, int y) {
    gltest::pointerFrame(nowMs, gltest::kWindowSize, down, x, y);
  }
  void click(int x, int y) { gltest::pointerClick(nowMs, gltest::kWindowSize, x, y); }
  // Presses on a slider this far inside its left edge and lets go.
  void slide(int slot, int offset) {
    const ControlPanel& p = controlPanel;
    click(p.originX + p.widgetX[slot] + offset,
          p.originY + p.widgetY[slot] + p.widgetHeight[slot] / 2);
  }
  int nowMs = 5000;
};

TEST_F(PanelFlows, ResetFromThePanelBringsBackEveryStartValueAndKeepsItOpen) {
  panelOpen = 1;
  for (int slot = 2; slot <= 17; ++slot) slide(slot, 130);
  click(100, 88);  // Pause
  click(100, 66);  // Blank
  ASSERT_EQ(paused, 1);
  ASSERT_FLOAT_EQ(controlPanel.value[13], 5 + 130 / 140.0f * 173);
  ASSERT_EQ(settings.letterbox, 6);
  click(100, 39);  // Reset
  EXPECT_EQ(panelOpen, 1);
  EXPECT_EQ(paused, 0);
  EXPECT_EQ(settings.letterbox, 0);
  EXPECT_EQ(settings.fovDegrees, 90);
  EXPECT_FLOAT_EQ(camera.fov, 90);
  expectStartValues();
}

TEST_F(PanelFlows, PauseAlternatesWithEachClickAndItsLampFollows) {
  panelOpen = 1;
  click(100, 88);
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(controlPanel.value[18], 1.0f);
  frame(0, 100, 88);
  const gltest::Pixel lamp = gltest::readPixel(100, 88);
  EXPECT_GT(lamp.g, 250);
  EXPECT_LT(lamp.r, 5);
  click(100, 88);
  EXPECT_EQ(paused, 0);
}

TEST_F(PanelFlows, FadeEffectTurnsTrailsOnAndBlankStepsFromItsOwnValue) {
  panelOpen = 1;
  slide(15, 70);  // Fade Effect
  EXPECT_EQ(settings.blanking, 0);
  EXPECT_EQ(controlPanel.value[19], 1.0f) << "Blank still shows 1";
  frame(1, 100, 66);  // Blank steps to 0 on the press: trails stay on
  EXPECT_EQ(settings.blanking, 0);
  EXPECT_EQ(clearNextFrame, 0);
  frame(0, 100, 66);
  frame(0, 100, 66);
  frame(1, 100, 66);  // and to 1: blanking on, the next frame cleared
  EXPECT_EQ(settings.blanking, 1);
  EXPECT_EQ(clearNextFrame, 1);
}

TEST_F(PanelFlows, LetterboxFromThePanelClearsTheNextFrame) {
  panelOpen = 1;
  frame(1, controlPanel.widgetX[16] + 70, controlPanel.widgetY[16] + 6);
  EXPECT_EQ(settings.letterbox, 3);
  EXPECT_EQ(clearNextFrame, 1);
  EXPECT_STREQ(textRenderer.messageText, "Letterbox: 3\n");
}

TEST_F(PanelFlows, DoneAndExitProgramCloseThePanel) {
  panelOpen = 1;
  click(270, 275);
  EXPECT_EQ(panelOpen, 0);
  panelOpen = 1;
  click(100, 17);
  EXPECT_EQ(panelOpen, 0);
  EXPECT_EQ(exiting, 1);
  EXPECT_FLOAT_EQ(exitStartTime, elapsedSeconds);
}

TEST_F(PanelFlows, TheClosedPanelIsNeitherDrawnNorOperated) {
  panelOpen = 0;
  click(100, 88);
  EXPECT_EQ(paused, 0);
  EXPECT_EQ(controlPanel.phase, Idle);
  const gltest::Pixel lamp = gltest::readPixel(100, 88);
  EXPECT_FALSE(lamp.r > 250 && lamp.g < 5 && lamp.b < 5) << "no red lamp";
}

}  // namespace
