#include "core/frame_state.h"

#include "core/overlay_fit.h"
#include "core/window.h"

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
int pointerDX = 0;
int pointerDY = 0;
int warpPending = 0;
int leftButtonDown = 0;

namespace {
bool sizeHeld = false;
WindowGeometry held = {0, 0, 1, 0, 0};

WindowGeometry fittedGeometry(int width, int height) {
  return windowGeometry(width, height, fitScaleToWindow(currentDesktopScale(), height));
}
}  // namespace

WindowGeometry windowGeometry(int width, int height, int scale) {
  const int s = scale < 1 ? 1 : scale;
  return {width, height, s, width / s, height / s};
}

int toLogicalPixels(int windowPixels, int scale) {
  const int s = scale < 1 ? 1 : scale;
  const int q = windowPixels / s;
  return (windowPixels % s != 0 && windowPixels < 0) ? q - 1 : q;
}

LogicalPoint logicalPointer(const WindowGeometry& g, int x, int yFromTop) {
  return {toLogicalPixels(x, g.scale), toLogicalPixels(g.height - yFromTop, g.scale)};
}

WindowGeometry currentWindowGeometry() {
  if (sizeHeld) return held;
  int width = 0, height = 0;
  windowSize(width, height);
  return fittedGeometry(width, height);
}
int currentWindowWidth() {
  if (sizeHeld) return held.width;
  int width = 0, height = 0;
  windowSize(width, height);
  return width;
}
int currentWindowHeight() {
  if (sizeHeld) return held.height;
  int width = 0, height = 0;
  windowSize(width, height);
  return height;
}

void holdWindowSize() {
  int width = 0, height = 0;
  windowSize(width, height);
  holdWindowSize(width, height);
}

void holdWindowSize(int width, int height) {
  held = fittedGeometry(width, height);
  sizeHeld = true;
}

void releaseWindowSize() {
  sizeHeld = false;
}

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
  releaseWindowSize();
}
