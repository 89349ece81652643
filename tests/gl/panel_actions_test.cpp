// The panel operated through the frame driver with the pointer on the
// built and drawn panel: what a widget does reaches the records in the
// frame that reports it, the frame carries out what its outcome asks (a
// reset at once, the message shown), and the lamps follow. What each id
// does on its own is checked at the unit level.
#include <GL/freeglut.h>

#include <iterator>
#include <utility>

#include "app/frame.h"
#include "core/frame_state.h"
#include "gl/gl_support.h"
#include "overlay/text_renderer.h"
#include "panel/control_panel.h"
#include "panel/panel_contents.h"
#include "scene/camera.h"
#include "settings/controls.h"
#include "settings/look.h"

namespace {

using gltest::GlTest;

// One frame through the frame driver with the pointer at panel point
// (x, y), bottom-left origin, in the 600 x 600 test window.
class PanelActionsGl : public GlTest {
 protected:
  void TearDown() override { glutSetCursor(GLUT_CURSOR_INHERIT); }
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

int slotOf(int id) {
  for (int slot = 0; slot < controlPanel.widgetCount; ++slot) {
    if (controlPanel.widgetId[slot] == id) return slot;
  }
  return -1;
}

// The value each widget shows right after a reset, by id.
void expectStartValues() {
  const std::pair<int, float> expected[] = {
      {70, 0}, {80, 0}, {17, 0.5f}, {16, 0.99f}, {15, 0.5f}, {14, 0.2f}, {18, 50},   {32, 6},
      {31, 7}, {56, 1}, {57, 1},    {54, 1},     {53, 1},    {51, 90},   {52, 0.5f}, {55, 0.5f},
      {59, 0}, {58, 0}, {96, 0},    {97, 1},     {98, 0},    {99, 0}};
  ASSERT_EQ(controlPanel.widgetCount, panelWidgetCount());
  ASSERT_EQ(static_cast<int>(std::size(expected)), panelWidgetCount()) << "one row per widget";
  for (const auto& [id, value] : expected) {
    const int slot = slotOf(id);
    ASSERT_NE(slot, -1) << id;
    EXPECT_FLOAT_EQ(controlPanel.value[slot], value) << controlPanel.label[slot];
  }
}

TEST_F(PanelActionsGl, WidgetsShowTheStartValuesAfterStartUp) {
  expectStartValues();
}

TEST_F(PanelActionsGl, ResetFromThePanelBringsBackEveryStartValueAndKeepsItOpen) {
  session.panelOpen = 1;
  for (int slot = 0; slot < controlPanel.widgetCount; ++slot) {
    if (controlPanel.widgetKind[slot] == Slider) slide(slot, 130);
  }
  click(100, 88);  // Pause
  click(100, 66);  // Blank
  ASSERT_EQ(controls.paused, 1);
  ASSERT_FLOAT_EQ(controlPanel.value[slotOf(51)], 5 + 130 / 140.0f * 173);
  ASSERT_EQ(look.letterbox, 6);
  click(100, 39);  // Reset
  EXPECT_EQ(session.panelOpen, 1);
  EXPECT_EQ(controls.paused, 0);
  EXPECT_EQ(look.letterbox, 0);
  EXPECT_EQ(look.fovDegrees, 90);
  EXPECT_FLOAT_EQ(camera.fov, 90);
  expectStartValues();
}

TEST_F(PanelActionsGl, PauseAlternatesWithEachClickAndItsLampFollows) {
  session.panelOpen = 1;
  click(100, 88);
  EXPECT_EQ(controls.paused, 1);
  EXPECT_EQ(controlPanel.value[slotOf(96)], 1.0f);
  frame(0, 100, 88);
  const gltest::Pixel lamp = gltest::readPixel(100, 88);
  EXPECT_GT(lamp.g, 250);
  EXPECT_LT(lamp.r, 5);
  click(100, 88);
  EXPECT_EQ(controls.paused, 0);
}

TEST_F(PanelActionsGl, FadeEffectTurnsTrailsOnAndBlankStepsFromItsOwnValue) {
  session.panelOpen = 1;
  slide(slotOf(55), 70);  // Fade Effect
  EXPECT_EQ(look.blanking, 0);
  EXPECT_EQ(controlPanel.value[slotOf(97)], 1.0f) << "Blank still shows 1";
  frame(1, 100, 66);  // Blank steps to 0 on the press: trails stay on
  EXPECT_EQ(look.blanking, 0);
  EXPECT_EQ(session.clearNextFrame, 0);
  frame(0, 100, 66);
  frame(0, 100, 66);
  frame(1, 100, 66);  // and to 1: blanking on, the next frame cleared
  EXPECT_EQ(look.blanking, 1);
  EXPECT_EQ(session.clearNextFrame, 1);
}

TEST_F(PanelActionsGl, LetterboxFromThePanelClearsTheNextFrameAndShowsItsMessage) {
  session.panelOpen = 1;
  const int slot = slotOf(59);
  frame(1, controlPanel.widgetX[slot] + 70, controlPanel.widgetY[slot] + 6);
  EXPECT_EQ(look.letterbox, 3);
  EXPECT_EQ(session.clearNextFrame, 1);
  // Shown by the frame that reported it, for three seconds.
  EXPECT_STREQ(textRenderer.messageText, "Letterbox: 3\n");
  EXPECT_DOUBLE_EQ(textRenderer.messageExpiry, frameClock.elapsedSeconds + 3.0);
}

TEST_F(PanelActionsGl, DoneAndExitProgramCloseThePanel) {
  session.panelOpen = 1;
  glutSetCursor(GLUT_CURSOR_CROSSHAIR);
  click(270, 275);
  EXPECT_EQ(session.panelOpen, 0);
  EXPECT_EQ(glutGet(GLUT_WINDOW_CURSOR), GLUT_CURSOR_NONE) << "Done: full screen, no cursor";
  session.panelOpen = 1;
  glutSetCursor(GLUT_CURSOR_CROSSHAIR);
  click(100, 17);
  EXPECT_EQ(session.panelOpen, 0);
  EXPECT_EQ(controls.exiting, 1);
  EXPECT_FLOAT_EQ(controls.exitStartTime, frameClock.elapsedSeconds);
  EXPECT_EQ(glutGet(GLUT_WINDOW_CURSOR), GLUT_CURSOR_CROSSHAIR) << "the exit leaves the cursor";
}

TEST_F(PanelActionsGl, TheClosedPanelIsNeitherDrawnNorOperated) {
  session.panelOpen = 0;
  click(100, 88);
  EXPECT_EQ(controls.paused, 0);
  EXPECT_EQ(controlPanel.phase, Idle);
  const gltest::Pixel lamp = gltest::readPixel(100, 88);
  EXPECT_FALSE(lamp.r > 250 && lamp.g < 5 && lamp.b < 5) << "no red lamp";
}

}  // namespace
