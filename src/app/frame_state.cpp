/*
 * Defines the shared frame values and answers size queries from GLUT, or from one stored pair
 * between holdWindowSize() and releaseWindowSize().
 */
#include "app/frame_state.h"

#include <GL/freeglut.h>

int elapsedMs = 0;
float elapsedSeconds = 0;
int64_t clockMs = 0;
int lastFrameMs = 0;
float frameDelta = 0;
int framesThisSecond = 0;
double nextFpsUpdate = 1.0;
int framesPerSecond = 30;
int paused = 0;
int exiting = 0;
float exitStartTime = 0;
int clearNextFrame = 0;
int panelOpen = 0;
int helpShown = 0;
int windowWidth = 0;
int windowHeight = 0;

namespace {
bool sizeHeld = false;
int heldWidth = 0;
int heldHeight = 0;
}  // namespace

int currentWindowWidth() {
  return sizeHeld ? heldWidth : glutGet(GLUT_WINDOW_WIDTH);
}
int currentWindowHeight() {
  return sizeHeld ? heldHeight : glutGet(GLUT_WINDOW_HEIGHT);
}

void holdWindowSize() {
  // Asks GLUT directly, so a second hold without a release still takes a fresh size.
  heldWidth = glutGet(GLUT_WINDOW_WIDTH);
  heldHeight = glutGet(GLUT_WINDOW_HEIGHT);
  sizeHeld = true;
}

void releaseWindowSize() {
  sizeHeld = false;
}

// The start values repeat the initialisers above, so change both together.
void resetFrameState() {
  elapsedMs = 0;
  elapsedSeconds = 0;
  clockMs = 0;
  lastFrameMs = 0;
  frameDelta = 0;
  framesThisSecond = 0;
  nextFpsUpdate = 1.0;
  framesPerSecond = 30;
  paused = 0;
  exiting = 0;
  exitStartTime = 0;
  clearNextFrame = 0;
  panelOpen = 0;
  helpShown = 0;
  // A hold left open would keep answering with the old size.
  releaseWindowSize();
}
