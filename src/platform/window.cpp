// The window seam for GLUT's window and for a given one (given_window):
// GLUT is asked only here, and only while the frames go to its window.
#include "core/window.h"

#include <GL/freeglut.h>

#include "platform/given_window.h"

void windowSize(int& width, int& height) {
  if (drawingInGivenWindow()) {
    givenWindowSize(width, height);
    return;
  }
  width = glutGet(GLUT_WINDOW_WIDTH);
  height = glutGet(GLUT_WINDOW_HEIGHT);
}

// A given window is sized by its owner: never "full screen" of ours, which
// keeps the window switch from asking it to be.
int windowFullScreenState() {
  return drawingInGivenWindow() ? 0 : glutGet(GLUT_FULL_SCREEN);
}

void setWindowCursor(int glutCursor) {
  if (!drawingInGivenWindow()) glutSetCursor(glutCursor);
}

void warpWindowPointer(int x, int y) {
  if (!drawingInGivenWindow()) glutWarpPointer(x, y);
}

void reshapeWindow(int width, int height) {
  if (!drawingInGivenWindow()) glutReshapeWindow(width, height);
}

void makeWindowFullScreen() {
  if (!drawingInGivenWindow()) glutFullScreen();
}

void swapWindowBuffers() {
  if (drawingInGivenWindow()) {
    swapGivenWindow();
  } else {
    glutSwapBuffers();
  }
}

// A given window's loop draws every frame that comes due; there is nothing
// to ask for.
void requestRedisplay() {
  if (!drawingInGivenWindow()) glutPostRedisplay();
}

int windowClockMs() {
  return glutGet(GLUT_ELAPSED_TIME);
}

void screenSize(int& width, int& height) {
  width = glutGet(GLUT_SCREEN_WIDTH);
  height = glutGet(GLUT_SCREEN_HEIGHT);
}
