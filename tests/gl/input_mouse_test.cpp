// The cursor the rule chooses, read back from GLUT on the real test window.
// The mouse callbacks and the rule itself are the unit level's
// (input_cursor_test.cpp), against a window that records what it is asked.
#include <GL/freeglut.h>

#include "core/frame_state.h"
#include "gl/gl_support.h"
#include "input/mouse.h"
#include "settings/controls.h"

// Its own suite name, so that the input tests can be picked out.
class InputMouseGl : public gltest::GlTest {};

TEST_F(InputMouseGl, TheCursorTheRuleChoosesIsTheWindowsCursor) {
  const struct {
    const char* name;
    int panelOpen, fullScreen, cameraMode, cursor;
  } cases[] = {
      {"panel open in full screen", 1, 1, 1, GLUT_CURSOR_LEFT_ARROW},
      {"full screen", 0, 1, 0, GLUT_CURSOR_NONE},
      {"manual camera in a window", 0, 0, 1, GLUT_CURSOR_NONE},
      {"automatic camera in a window", 0, 0, 0, GLUT_CURSOR_LEFT_ARROW},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Start from the other cursor, so that a request that sets nothing fails.
    glutSetCursor(c.cursor == GLUT_CURSOR_NONE ? GLUT_CURSOR_LEFT_ARROW : GLUT_CURSOR_NONE);
    session.panelOpen = c.panelOpen;
    windowState.fullScreen = c.fullScreen;
    controls.cameraMode = c.cameraMode;
    updateCursor();
    EXPECT_EQ(glutGet(GLUT_WINDOW_CURSOR), c.cursor);
  }
}
