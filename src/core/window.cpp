// The window seam's table in force and the requests that go through it.
#include "core/window.h"

namespace {
void noSize(int& width, int& height) {
  width = height = 0;
}
int noState() {
  return 0;
}
void noInt(int) {}
void noPoint(int, int) {}
void noRequest() {}
GlFunction noFunction(const char*) {
  return nullptr;
}

// Entries are matched by position to WindowSeam's members; several share a signature, so a swapped
// pair would still compile.
const WindowSeam kNoWindow = {noState,   noInt,     noPoint,   noPoint, noRequest, noRequest,
                              noRequest, noRequest, noRequest, noState, noSize,    noFunction};

// Starts as a copy of the no-window table, so the requests below can call through it without
// testing for null.
WindowSeam inForce = kNoWindow;
}  // namespace

void installWindowSeam(const WindowSeam& seam) {
  // Copied whole, so the caller's table need not outlive the call. The requests call its entries
  // unchecked, which is why none may be null.
  inForce = seam;
}

const WindowSeam& windowSeam() {
  // This refers to the live table, which a later install overwrites; to put it back afterwards,
  // copy it first.
  return inForce;
}

const WindowSeam& noWindowSeam() {
  return kNoWindow;
}

int windowFullScreenState() {
  return inForce.fullScreenState();
}
void setWindowCursor(int glutCursor) {
  inForce.setCursor(glutCursor);
}
void warpWindowPointer(int x, int y) {
  inForce.warpPointer(x, y);
}
void reshapeWindow(int width, int height) {
  inForce.reshape(width, height);
}
void makeWindowFullScreen() {
  inForce.makeFullScreen();
}
void switchToWindowed() {
  inForce.switchToWindowed();
}
void switchToFullScreen() {
  inForce.switchToFullScreen();
}
void swapWindowBuffers() {
  inForce.swapBuffers();
}
void requestRedisplay() {
  inForce.redisplay();
}
int windowClockMs() {
  return inForce.clockMs();
}
void screenSize(int& width, int& height) {
  inForce.screenSize(width, height);
}
GlFunction lookUpGlFunction(const char* name) {
  return inForce.lookUpGlFunction(name);
}
