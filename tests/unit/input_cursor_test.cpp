// The mouse callbacks and the cursor they and the records choose, against a
// recording window: the pointer as offsets from the centre, the left button,
// the right button's panel, and the cursor asked for only when the rule runs.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/frame_state.h"
#include "input/mouse.h"
#include "settings/controls.h"
#include "unit/recording_window.h"

namespace {

// Puts the four records these tests read or write back to their default values. It is passed to
// RecordedWindowTest as a template argument, so it has to stay a plain function without
// parameters.
void startRecords() {
  controls = Controls{};
  session = Session{};
  windowState = WindowState{};
  pointer = Pointer{};
}

using InputMouse = RecordedWindowTest<startRecords>;

// TEST_F takes its suite name from the fixture class, so this empty subclass lists the cursor
// tests as a suite of their own with the same setup as InputMouse.
class InputCursor : public InputMouse {};

// The text must match the recording window's entry for a cursor character for character, since the
// tests compare whole strings.
std::string cursorRequest(int glutCursor) {
  return "cursor " + std::to_string(glutCursor);
}

}  // namespace

// The expected values put the centre at 500, 500: 510 - 500 = 10 and 495 - 500 = -5, so a point
// above the centre has a negative offset.
TEST_F(InputMouse, PointerOffsetsFromTheCentre) {
  onMouseMotion(510, 495);
  EXPECT_EQ(pointer.pointerDX, 10);
  EXPECT_EQ(pointer.pointerDY, -5);
  EXPECT_EQ(pointer.warpPending, 1);

  // Cleared so that the check after the press shows the button callback raising the flag itself,
  // not the motion before it.
  pointer.warpPending = 0;
  onMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 1000);
  EXPECT_EQ(pointer.pointerDX, -500);
  EXPECT_EQ(pointer.pointerDY, 500);
  EXPECT_EQ(pointer.warpPending, 1);
  EXPECT_TRUE(requests().empty());
}

TEST_F(InputMouse, LeftButtonStateFollowsPressAndRelease) {
  onMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
  EXPECT_EQ(pointer.leftButtonDown, 1);
  EXPECT_EQ(session.panelOpen, 0);
  onMouseButton(GLUT_LEFT_BUTTON, GLUT_UP, 100, 100);
  EXPECT_EQ(pointer.leftButtonDown, 0);
  EXPECT_TRUE(requests().empty());
}

// The wheel comes as buttons 3 and 4, a press and a release each.
TEST_F(InputMouse, MiddleButtonAndWheelOnlyMoveThePointer) {
  // Set beforehand so that a release of another button that wrongly cleared the left button's
  // state would show.
  pointer.leftButtonDown = 1;
  for (int button : {GLUT_MIDDLE_BUTTON, 3, 4}) {
    for (int state : {GLUT_DOWN, GLUT_UP}) {
      SCOPED_TRACE(testing::Message() << "button " << button << " state " << state);
      // Each pass uses the same position, so without this reset the values of the pass before
      // would satisfy the checks.
      pointer.warpPending = 0;
      pointer.pointerDX = pointer.pointerDY = 0;
      onMouseButton(button, state, 510, 495);
      EXPECT_EQ(pointer.pointerDX, 10);
      EXPECT_EQ(pointer.pointerDY, -5);
      EXPECT_EQ(pointer.warpPending, 1);
      EXPECT_EQ(pointer.leftButtonDown, 1);
      EXPECT_EQ(session.panelOpen, 0);
    }
  }
  EXPECT_TRUE(requests().empty());
}

TEST_F(InputMouse, RightPressTogglesThePanelAndTheCursor) {
  struct Case {
    int fullScreen;
    int closedCursor;
  };
  // With the panel open both cases expect the arrow; they differ only in the cursor that comes
  // back once it closes.
  for (const Case c : {Case{1, GLUT_CURSOR_NONE}, Case{0, GLUT_CURSOR_LEFT_ARROW}}) {
    SCOPED_TRACE(c.fullScreen ? "full screen" : "window");
    windowState.fullScreen = c.fullScreen;
    session.panelOpen = 0;
    requests().clear();

    onMouseButton(GLUT_RIGHT_BUTTON, GLUT_DOWN, 520, 480);
    EXPECT_EQ(session.panelOpen, 1);
    EXPECT_EQ(pointer.pointerDX, 20);
    EXPECT_EQ(pointer.pointerDY, -20);

    onMouseButton(GLUT_RIGHT_BUTTON, GLUT_UP, 530, 480);
    EXPECT_EQ(session.panelOpen, 1) << "the release does not toggle";
    EXPECT_EQ(pointer.pointerDX, 30) << "but it moves the pointer";

    onMouseButton(GLUT_RIGHT_BUTTON, GLUT_DOWN, 530, 480);
    EXPECT_EQ(session.panelOpen, 0);
    EXPECT_EQ(requests(), (std::vector<std::string>{cursorRequest(GLUT_CURSOR_LEFT_ARROW),
                                                    cursorRequest(c.closedCursor)}))
        << "one cursor per press, none for the release";
  }
}

// An open panel gives the arrow whatever the rest says; with it closed, either full screen or
// camera mode 1 is enough to hide the cursor.
TEST_F(InputCursor, RuleReadsThePanelTheWindowAndTheCameraMode) {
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
    requests().clear();
    session.panelOpen = c.panelOpen;
    windowState.fullScreen = c.fullScreen;
    controls.cameraMode = c.cameraMode;
    updateCursor();
    EXPECT_EQ(requests(), std::vector<std::string>{cursorRequest(c.cursor)});
  }
}

TEST_F(InputCursor, ChangesOnlyWhenTheRuleRuns) {
  windowState.fullScreen = 0;
  controls.cameraMode = 0;
  updateCursor();
  ASSERT_EQ(requests(), std::vector<std::string>{cursorRequest(GLUT_CURSOR_LEFT_ARROW)});
  // The rule would now answer GLUT_CURSOR_NONE, but the mouse calls below don't run it, so the
  // count stays at one until updateCursor does.
  controls.cameraMode = 1;
  onMouseMotion(10, 10);
  onMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 10, 10);
  EXPECT_EQ(requests().size(), 1u) << "the pointer alone asks for no cursor";
  updateCursor();
  EXPECT_EQ(RecordingWindow::current().lastCursor, GLUT_CURSOR_NONE);
}
