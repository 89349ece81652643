// The mouse and the cursor. The mouse only records where the pointer is
// (as an offset from pointerCentre), that a warp is due, and the left
// button; the manual camera and the panel read them once per frame.
//
// Writes: the pointer record, session.panelOpen; the cursor, only through
// updateCursor.
#include "input/mouse.h"

#include <GL/freeglut.h>

#include "core/frame_state.h"
#include "core/window.h"
#include "input/input_rules.h"
#include "settings/controls.h"

void onMouseButton(int button, int state, int x, int y) {
  if (button == GLUT_LEFT_BUTTON) {
    if (state == GLUT_DOWN) pointer.leftButtonDown = 1;
    if (state == GLUT_UP) pointer.leftButtonDown = 0;
  }
  if (button == GLUT_RIGHT_BUTTON && state == GLUT_DOWN) {
    session.panelOpen = !session.panelOpen;
    updateCursor();
  }
  // Every button, the middle one and the wheel included, moves the pointer.
  pointer.pointerDX = x - kPointerCentreX;
  pointer.pointerDY = y - kPointerCentreY;
  pointer.warpPending = 1;
}

void onMouseMotion(int x, int y) {
  pointer.warpPending = 1;
  pointer.pointerDX = x - kPointerCentreX;
  pointer.pointerDY = y - kPointerCentreY;
}

void updateCursor() {
  setWindowCursor(cursorFor(session.panelOpen, windowState.fullScreen, controls.cameraMode));
}
