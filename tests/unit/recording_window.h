#pragma once
// A window seam of the unit level's own: it answers as a window of a chosen
// full-screen state would, and records every request made of it,
// so that a decision which asks the window something (the cursor rule, the
// f key's switch) is checked without one. It draws nothing and stands in
// for no OpenGL: a test that needs pixels belongs to the gl level.
//
// Install it in a fixture's SetUp with RecordingWindow::install(), and the
// no-window table again in TearDown with RecordingWindow::uninstall(), or
// derive the fixture from RecordedWindowTest below.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/window.h"

struct RecordingWindow {
  // What the window answers.
  int fullScreenState = 0;
  int clockMs = 0;
  // What was asked of it, in order: "cursor 101", "warp 500 500",
  // "reshape 600 600", "fullScreen", "windowed", "switchFullScreen",
  // "swap", "redisplay".
  std::vector<std::string> requests;
  int lastCursor = -1;

  static RecordingWindow& current();
  // Installs a fresh recorder and returns it.
  static RecordingWindow& install();
  static void uninstall();
};

// A fixture for code that asks the window seam: Reset gives the records the
// tests touch their start values before and after each test, and the
// recording window stands in for the window meanwhile.
template <void (*Reset)()>
class RecordedWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    RecordingWindow::install();
  }
  void TearDown() override {
    RecordingWindow::uninstall();
    Reset();
  }
  static std::vector<std::string>& requests() { return RecordingWindow::current().requests; }
};
