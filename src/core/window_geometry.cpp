/*
 * Turns a window size and the desktop's scale into the overlay's geometry, and freezes the result
 * while a hold is open. Readers then get the held record, otherwise windowState's present size;
 * each hold needs its own release.
 */
#include "core/window_geometry.h"

#include "core/frame_state.h"
#include "core/overlay_fit.h"

namespace {
bool sizeHeld = false;
int holds = 0;  // brackets open: a frame's, and a step's inside it
WindowGeometry held = {0, 0, 1, 0, 0};

WindowGeometry fittedGeometry(int width, int height) {
  return windowGeometry(width, height, fitScaleToWindow(currentDesktopScale(), width, height));
}
}  // namespace

WindowGeometry windowGeometry(int width, int height, int scale) {
  const int s = scale < 1 ? 1 : scale;
  return {width, height, s, width / s, height / s};
}

int toLogicalPixels(int windowPixels, int scale) {
  const int s = scale < 1 ? 1 : scale;
  const int q = windowPixels / s;
  // Division truncates toward zero, so an inexact negative needs one less: -1 at scale 2 gives 0,
  // then -1.
  return (windowPixels % s != 0 && windowPixels < 0) ? q - 1 : q;
}

LogicalPoint logicalPointer(const WindowGeometry& g, int x, int yFromTop) {
  return {toLogicalPixels(x, g.scale), toLogicalPixels(g.height - yFromTop, g.scale)};
}

WindowGeometry currentWindowGeometry() {
  if (sizeHeld) return held;
  return fittedGeometry(windowState.windowWidth, windowState.windowHeight);
}
int currentWindowWidth() {
  return sizeHeld ? held.width : windowState.windowWidth;
}
int currentWindowHeight() {
  return sizeHeld ? held.height : windowState.windowHeight;
}

void holdWindowSize() {
  if (sizeHeld) {
    ++holds;  // inside an outer bracket: its size stands
    return;
  }
  holdWindowSize(windowState.windowWidth, windowState.windowHeight);
}

void holdWindowSize(int width, int height) {
  // Unlike the form without a size, this replaces the held size even inside an open bracket, and
  // the new one stays after the inner release.
  held = fittedGeometry(width, height);
  sizeHeld = true;
  ++holds;
}

void releaseWindowSize() {
  // A release without a hold leaves the count at 0, so the next hold still counts.
  if (holds > 0) --holds;
  sizeHeld = holds > 0;
}

void dropWindowSizeHolds() {
  holds = 0;
  sizeHeld = false;
}
