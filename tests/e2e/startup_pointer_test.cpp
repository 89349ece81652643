// Start-up places the pointer once, at (450, 350) pixels of the window as
// GLUT created it. Without a window manager the window is created where
// -geometry puts it; full screen moves the window afterwards, not the
// pointer, so the pointer's place on the screen tells where it was put.
#include <gtest/gtest.h>

#include <string>

#include "e2e/harness.h"

// Last, so that its macros (None, Bool, Status) reach only this file's code.
#include <X11/Xlib.h>

namespace {
// xdotool getmouselocation reports the screen's centre here whatever the
// pointer does, so the pointer is read and moved through Xlib.
bool pointerOnScreen(::Display* display, int& x, int& y) {
  Window root = 0, child = 0;
  int windowX = 0, windowY = 0;
  unsigned int mask = 0;
  return XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &windowX,
                       &windowY, &mask) == True;
}
}  // namespace

TEST(StartupPointer, PlacedAt450By350InTheWindowAsCreated) {
  constexpr int kLeft = 37, kTop = 21;  // where the window is created
  constexpr int kAwayX = 5, kAwayY = 7;
  e2e::Orvel orvel;
  ::Display* display = orvel.display();
  ASSERT_NE(display, nullptr);
  XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, kAwayX, kAwayY);
  XSync(display, False);
  int x = -1, y = -1;
  ASSERT_TRUE(pointerOnScreen(display, x, y));
  ASSERT_EQ(x, kAwayX);
  ASSERT_EQ(y, kAwayY);

  e2e::LaunchOptions options;
  options.args = {"-geometry", "640x480+" + std::to_string(kLeft) + "+" + std::to_string(kTop)};
  ASSERT_TRUE(orvel.start(options));
  ASSERT_TRUE(orvel.waitForWindow());

  // The warp is set-up's last step; wait for the pointer to leave where it
  // was put, then it must be where set-up placed it.
  const double end = e2e::now() + 10;
  while (e2e::now() < end) {
    if (pointerOnScreen(display, x, y) && (x != kAwayX || y != kAwayY)) break;
    e2e::sleepMs(50);
  }
  EXPECT_EQ(x - kLeft, 450);
  EXPECT_EQ(y - kTop, 350);
  EXPECT_TRUE(orvel.alive());
}
