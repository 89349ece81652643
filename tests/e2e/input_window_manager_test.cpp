// The window keys under a window manager (openbox, which does full screen
// the way desktops do): there the manager, not the toolkit, restores the
// window's size on leaving full screen, racing the 600 x 600 request.
#include <gtest/gtest.h>

#include "e2e/support/clock.h"
#include "e2e/support/orvel.h"
#include "e2e/support/windows.h"

TEST(InputWindowManagerE2e, FullScreenKeySwitchesToA600WindowAndBack) {
  e2e::WindowManager wm;
  if (!wm.installed()) GTEST_SKIP() << "openbox is not installed (script/bootstrap installs it)";
  ASSERT_TRUE(wm.waitReady(10)) << "openbox did not come up";
  e2e::Orvel orvel;
  ASSERT_TRUE(orvel.start());
  ASSERT_TRUE(orvel.waitForWindow());
  ASSERT_TRUE(orvel.waitForSize(1024, 768));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first switch" : "second switch");
    orvel.key('f');
    ASSERT_TRUE(orvel.waitForSize(600, 600))
        << orvel.geometry().width << "x" << orvel.geometry().height;
    // The manager's late restore, and the program's answer to it in the
    // frames after.
    e2e::sleepMs(500);
    ASSERT_TRUE(orvel.waitFrames(3));
    EXPECT_EQ(orvel.geometry().width, 600) << "a late restore by the manager is corrected";
    EXPECT_EQ(orvel.geometry().height, 600);
    orvel.key('f');
    ASSERT_TRUE(orvel.waitForSize(1024, 768))
        << orvel.geometry().width << "x" << orvel.geometry().height;
  }
  EXPECT_TRUE(orvel.alive());
}
