// Mouse callbacks and the cursor rule, the cursor read back from GLUT on the
// real test window.
#include <GL/freeglut.h>

#include "core/frame_state.h"
#include "gl/gl_support.h"
#include "input/mouse.h"
#include "settings/settings.h"

// Its own suite name, so that the input tests can be picked out.
class InputMouseGl : public gltest::GlTest {};

namespace {
int cursor() {
  return glutGet(GLUT_WINDOW_CURSOR);
}
}  // namespace

TEST_F(InputMouseGl, PointerOffsetsFromTheCentre) {
  onMouseMotion(510, 495);
  EXPECT_EQ(pointerDX, 10);
  EXPECT_EQ(pointerDY, -5);
  EXPECT_EQ(warpPending, 1);

  warpPending = 0;
  onMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 1000);
  EXPECT_EQ(pointerDX, -500);
  EXPECT_EQ(pointerDY, 500);
  EXPECT_EQ(warpPending, 1);
}

TEST_F(InputMouseGl, LeftButtonStateFollowsPressAndRelease) {
  onMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
  EXPECT_EQ(leftButtonDown, 1);
  EXPECT_EQ(panelOpen, 0);
  onMouseButton(GLUT_LEFT_BUTTON, GLUT_UP, 100, 100);
  EXPECT_EQ(leftButtonDown, 0);
}

TEST_F(InputMouseGl, MiddleButtonOnlyMovesThePointer) {
  leftButtonDown = 1;
  for (int state : {GLUT_DOWN, GLUT_UP}) {
    warpPending = 0;
    onMouseButton(GLUT_MIDDLE_BUTTON, state, 510, 495);
    EXPECT_EQ(pointerDX, 10);
    EXPECT_EQ(pointerDY, -5);
    EXPECT_EQ(warpPending, 1);
    EXPECT_EQ(leftButtonDown, 1);
    EXPECT_EQ(panelOpen, 0);
  }
}

TEST_F(InputMouseGl, RightPressTogglesThePanelAndTheCursor) {
  struct Case {
    int fullScreen;
    int closedCursor;
  };
  for (const Case c : {Case{1, GLUT_CURSOR_NONE}, Case{0, GLUT_CURSOR_LEFT_ARROW}}) {
    SCOPED_TRACE(c.fullScreen ? "full screen" : "window");
    settings.fullScreen = c.fullScreen;
    panelOpen = 0;
    updateCursor();
    ASSERT_EQ(cursor(), c.closedCursor);

    onMouseButton(GLUT_RIGHT_BUTTON, GLUT_DOWN, 520, 480);
    EXPECT_EQ(panelOpen, 1);
    EXPECT_EQ(cursor(), GLUT_CURSOR_LEFT_ARROW);
    EXPECT_EQ(pointerDX, 20);
    EXPECT_EQ(pointerDY, -20);

    onMouseButton(GLUT_RIGHT_BUTTON, GLUT_UP, 530, 480);
    EXPECT_EQ(panelOpen, 1) << "the release does not toggle";
    EXPECT_EQ(pointerDX, 30) << "but it moves the pointer";

    onMouseButton(GLUT_RIGHT_BUTTON, GLUT_DOWN, 530, 480);
    EXPECT_EQ(panelOpen, 0);
    EXPECT_EQ(cursor(), c.closedCursor);
  }
}

TEST_F(InputMouseGl, CursorRuleInEachCase) {
  const struct {
    int panelOpen, fullScreen, cameraMode, cursor;
  } cases[] = {
      {1, 1, 1, GLUT_CURSOR_LEFT_ARROW}, {1, 0, 1, GLUT_CURSOR_LEFT_ARROW},
      {0, 1, 0, GLUT_CURSOR_NONE},       {0, 0, 1, GLUT_CURSOR_NONE},
      {0, 0, 0, GLUT_CURSOR_LEFT_ARROW},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "panel " << c.panelOpen << " full " << c.fullScreen
                                    << " camera " << c.cameraMode);
    // Start from the other cursor, so that a call that sets nothing fails.
    glutSetCursor(c.cursor == GLUT_CURSOR_NONE ? GLUT_CURSOR_LEFT_ARROW : GLUT_CURSOR_NONE);
    panelOpen = c.panelOpen;
    settings.fullScreen = c.fullScreen;
    settings.cameraMode = c.cameraMode;
    updateCursor();
    EXPECT_EQ(cursor(), c.cursor);
  }
}

TEST_F(InputMouseGl, CursorChangesOnlyWhenTheRuleRuns) {
  settings.fullScreen = 0;
  settings.cameraMode = 0;
  updateCursor();
  ASSERT_EQ(cursor(), GLUT_CURSOR_LEFT_ARROW);
  settings.cameraMode = 1;
  onMouseMotion(10, 10);
  onMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 10, 10);
  EXPECT_EQ(cursor(), GLUT_CURSOR_LEFT_ARROW);
  updateCursor();
  EXPECT_EQ(cursor(), GLUT_CURSOR_NONE);
}
