// Start-up places the pointer once, at (450, 350) pixels of the window as
// GLUT created it. Without a window manager the window is created where
// -geometry puts it; full screen moves the window afterwards, not the
// pointer, so the pointer's place on the screen tells where it was put.
#include <gtest/gtest.h>

#include <string>

#include "e2e/support/clock.h"
#include "e2e/support/orvel.h"
#include "e2e/support/windows.h"

// Read and moved through Xlib: xdotool getmouselocation reports the
// screen's centre here whatever the pointer does.
TEST(StartupPointer, PlacedAt450By350InTheWindowAsCreated) {
  constexpr int kLeft = 37, kTop = 21;  // where the window is created
  constexpr int kAwayX = 5, kAwayY = 7;
  e2e::Orvel orvel;
  ::Display* display = orvel.display();
  ASSERT_NE(display, nullptr);
  e2e::putPointer(display, kAwayX, kAwayY);
  e2e::Point p = e2e::pointer(display);
  ASSERT_EQ(p.x, kAwayX);
  ASSERT_EQ(p.y, kAwayY);

  e2e::LaunchOptions options;
  options.args = {"-geometry", "640x480+" + std::to_string(kLeft) + "+" + std::to_string(kTop)};
  ASSERT_TRUE(orvel.start(options));
  ASSERT_TRUE(orvel.waitForWindow());

  // The warp is set-up's last step; wait for the pointer to leave where it
  // was put, then it must be where set-up placed it.
  const double end = e2e::now() + 10;
  while (e2e::now() < end) {
    p = e2e::pointer(display);
    if (p.x != kAwayX || p.y != kAwayY) break;
    e2e::sleepMs(50);
  }
  EXPECT_EQ(p.x - kLeft, 450);
  EXPECT_EQ(p.y - kTop, 350);
  EXPECT_TRUE(orvel.alive());
}
