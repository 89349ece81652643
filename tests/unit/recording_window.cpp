/*
 * Implements the window seam with functions that answer from one shared recorder or append a line
 * of text to its request list. Installing clears the recorder before putting the table in place,
 * so a test sees only its own requests.
 */
#include "unit/recording_window.h"

namespace {
RecordingWindow recorder;

int fullScreenState() {
  return recorder.fullScreenState;
}
void setCursor(int cursor) {
  recorder.lastCursor = cursor;
  recorder.requests.push_back("cursor " + std::to_string(cursor));
}
void warpPointer(int x, int y) {
  recorder.requests.push_back("warp " + std::to_string(x) + " " + std::to_string(y));
}
void reshape(int width, int height) {
  recorder.requests.push_back("reshape " + std::to_string(width) + " " + std::to_string(height));
}
void makeFullScreen() {
  recorder.requests.push_back("fullScreen");
}
void switchToWindowed() {
  recorder.requests.push_back("windowed");
}
void switchToFullScreen() {
  recorder.requests.push_back("switchFullScreen");
}
void swapBuffers() {
  recorder.requests.push_back("swap");
}
void redisplay() {
  recorder.requests.push_back("redisplay");
}
int clockMs() {
  return recorder.clockMs;
}
// Fixed, unlike the full-screen state and the clock, which a test can set.
void screenSize(int& width, int& height) {
  width = 1024;
  height = 768;
}
GlFunction lookUp(const char*) {
  return nullptr;
}

// The entries are matched to the seam's members by position, so their order must follow its
// declaration.
const WindowSeam kRecording = {fullScreenState, setCursor,        warpPointer,        reshape,
                               makeFullScreen,  switchToWindowed, switchToFullScreen, swapBuffers,
                               redisplay,       clockMs,          screenSize,         lookUp};
}  // namespace

RecordingWindow& RecordingWindow::current() {
  return recorder;
}

RecordingWindow& RecordingWindow::install() {
  // Assigning in place keeps the object's address, so references taken earlier stay valid but now
  // see the cleared records.
  recorder = RecordingWindow{};
  installWindowSeam(kRecording);
  return recorder;
}

void RecordingWindow::uninstall() {
  installWindowSeam(noWindowSeam());
}
