// The window keys under a window manager (openbox, which does full screen
// the way desktops do): there the manager, not the toolkit, restores the
// window's size on leaving full screen, racing the 600 x 600 request. And
// the manager's end under a run: the toolkit still sends full screen to
// it, and on its way out it gives the window its size from before.
#include <gtest/gtest.h>

#include "e2e/support/clock.h"
#include "e2e/support/orvel.h"
#include "e2e/support/windows.h"

namespace {
class InputWindowManagerE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!wm_.installed()) GTEST_SKIP() << "openbox is not installed (script/bootstrap installs it)";
    ASSERT_TRUE(wm_.waitReady(10)) << "openbox did not come up";
  }
  e2e::WindowManager wm_;
};
}  // namespace

TEST_F(InputWindowManagerE2e, FullScreenKeySwitchesToA600WindowAndBack) {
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

TEST_F(InputWindowManagerE2e, FullScreenStaysTheScreensSizeWhenTheManagerGoes) {
  e2e::Orvel orvel;
  ASSERT_TRUE(orvel.start());
  ASSERT_TRUE(orvel.waitForWindow());
  ASSERT_TRUE(orvel.waitForSize(e2e::kScreenW, e2e::kScreenH));
  ASSERT_TRUE(orvel.waitFrames(2));
  wm_.stop();
  // openbox gave the window back at GLUT's 300 x 300 before its end.
  e2e::sleepMs(1000);
  ASSERT_TRUE(orvel.waitFrames(3));
  const e2e::Geometry g = orvel.geometry();
  EXPECT_EQ(g.x, 0);
  EXPECT_EQ(g.y, 0);
  EXPECT_EQ(g.width, e2e::kScreenW);
  EXPECT_EQ(g.height, e2e::kScreenH);
  EXPECT_TRUE(orvel.alive());
}

TEST_F(InputWindowManagerE2e, FullScreenKeyStillWorksInAWindowWhenTheManagerGoes) {
  e2e::Orvel orvel;
  e2e::LaunchOptions options;
  options.args = {"--window"};
  ASSERT_TRUE(orvel.start(options));
  ASSERT_TRUE(orvel.waitForWindow());
  ASSERT_TRUE(orvel.waitForSize(600, 600));
  wm_.stop();
  ASSERT_TRUE(orvel.waitFrames(2));
  e2e::focus(orvel.display(), orvel.window());
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first switch" : "second switch");
    orvel.key('f');
    ASSERT_TRUE(orvel.waitForSize(e2e::kScreenW, e2e::kScreenH))
        << orvel.geometry().width << "x" << orvel.geometry().height;
    EXPECT_EQ(orvel.geometry().x, 0);
    EXPECT_EQ(orvel.geometry().y, 0);
    orvel.key('f');
    ASSERT_TRUE(orvel.waitForSize(600, 600))
        << orvel.geometry().width << "x" << orvel.geometry().height;
  }
  EXPECT_TRUE(orvel.alive());
}
