// The window seam's table for GLUT's own window: GLUT is asked here, and
// the f key's switch goes to its follow-up (window_switch). The given
// window's table is given_window's.
#include "platform/window.h"

#include <GL/freeglut.h>

#include "platform/gl_functions.h"
#include "platform/window_switch.h"

namespace {
int glutFullScreenState() {
  return glutGet(GLUT_FULL_SCREEN);
}

int glutClockMs() {
  return glutGet(GLUT_ELAPSED_TIME);
}

const WindowSeam kGlutWindow = {glutFullScreenState,      glutSetCursor,
                                glutWarpPointer,          glutReshapeWindow,
                                glutFullScreen,           followSwitchToWindowed,
                                followSwitchToFullScreen, glutSwapBuffers,
                                glutPostRedisplay,        glutClockMs,
                                glutScreenSize,           lookUpGlxFunction};
}  // namespace

void glutScreenSize(int& width, int& height) {
  width = glutGet(GLUT_SCREEN_WIDTH);
  height = glutGet(GLUT_SCREEN_HEIGHT);
}

const WindowSeam& glutWindowSeam() {
  return kGlutWindow;
}
