// --root outside a daemon (the variable empty, as a shell's VAR= leaves
// it), under Xvfb without a window manager: the picture goes straight onto
// the root window, under every other; whichever signal ends the run, it
// ends with status 0 and the desktop gets its own picture back.
#include <gtest/gtest.h>
#include <signal.h>

#include "e2e/support/orvel.h"
#include "e2e/support/pixels.h"
#include "e2e/support/processes.h"
#include "e2e/support/windows.h"

namespace {

e2e::LaunchOptions onTheRoot() {
  e2e::LaunchOptions options;
  options.args = {"--root"};
  options.environment = {"XSCREENSAVER_WINDOW="};
  return options;
}

TEST(SaverRootE2e, WithoutTheDaemonsWindowItDrawsOnTheRootAndEndsOnASignal) {
  e2e::Orvel orvel;
  ASSERT_NE(orvel.display(), nullptr);
  ASSERT_TRUE(orvel.start(onTheRoot()));
  orvel.watchWindow(e2e::rootWindow(orvel.display()));
  e2e::Image shot;
  const bool moving = e2e::waitMoving(orvel, 30, &shot);
  shot.save(e2e::shotPath("saver_root"));
  EXPECT_TRUE(moving) << "no moving scene on the root window";
  EXPECT_EQ(e2e::findWindowByName(orvel.display(), "Orvel"), 0u);
  kill(orvel.pid(), SIGTERM);
  EXPECT_EQ(orvel.waitExit(e2e::kEndMargin), 0) << "signal " << orvel.termSignal();
}

TEST(SaverRootE2e, TheRootWindowShowsItsOwnPictureAgainAfterTheRun) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    e2e::Orvel orvel;
    ASSERT_NE(orvel.display(), nullptr);
    orvel.watchWindow(e2e::rootWindow(orvel.display()));
    const e2e::Image before = orvel.screenshot();
    ASSERT_TRUE(orvel.start(onTheRoot()));
    e2e::Image during;
    ASSERT_TRUE(e2e::waitMoving(orvel, 30, &during)) << "no moving scene on the root window";
    // The measure: the frames are told apart from the root's own picture.
    ASSERT_GT(e2e::changedShare(before, during), 0.01);
    kill(orvel.pid(), signal);
    EXPECT_EQ(orvel.waitExit(e2e::kEndMargin), 0) << "signal " << orvel.termSignal();
    const e2e::Image after = orvel.screenshot();
    after.save(e2e::shotPath("saver_root_after"));
    EXPECT_LT(e2e::changedShare(before, after), 0.001) << "the last frame stays on the root";
  }
}

}  // namespace
