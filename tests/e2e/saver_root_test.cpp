// --root outside a daemon (the variable empty, as a shell's VAR= leaves
// it), under Xvfb without a window manager: the picture goes straight onto
// the root window, under every other; whichever signal ends the run, it
// ends by that signal and the desktop gets its own picture back. Where the
// root's visual cannot hold the frames (a test seam takes that path here),
// they go to a child of the root that stays under every other window.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <vector>

#include "e2e/support/clock.h"
#include "e2e/support/orvel.h"
#include "e2e/support/pixels.h"
#include "e2e/support/processes.h"
#include "e2e/support/text.h"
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
  EXPECT_EQ(orvel.waitShellStatus(e2e::kEndMargin), 128 + SIGTERM) << "the end signal must end it";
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
    EXPECT_EQ(orvel.waitShellStatus(e2e::kEndMargin), 128 + signal) << "the end signal must end it";
    const e2e::Image after = orvel.screenshot();
    after.save(e2e::shotPath("saver_root_after"));
    EXPECT_LT(e2e::changedShare(before, after), 0.001) << "the last frame stays on the root";
  }
}

// A screensaver starts again at every activation: the title flies there
// only when asked. The flower is drawn as points, so that it
// hides the title nowhere long and the run asked for a title proves the
// reading finds it.
TEST(SaverRootE2e, TheTitleFliesInAGivenWindowOnlyWithTitle) {
  const struct {
    const char* what;
    std::vector<std::string> args;
    bool flies;
  } cases[] = {
      {"no option", {}, false},
      {"--title", {"--title"}, true},
      {"--no-title", {"--no-title"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    e2e::Orvel orvel;
    ASSERT_NE(orvel.display(), nullptr);
    orvel.watchWindow(e2e::rootWindow(orvel.display()));
    e2e::LaunchOptions options = onTheRoot();
    options.args.insert(options.args.end(), {"--polygon-mode", "points"});
    options.args.insert(options.args.end(), c.args.begin(), c.args.end());
    ASSERT_TRUE(orvel.start(options));
    e2e::Image moving;
    ASSERT_TRUE(e2e::waitMoving(orvel, 30, &moving)) << "no moving scene on the root window";
    // The program's clock had started by then.
    const double first = e2e::now();
    int seen = 0, shots = 0;
    // The title is off the right edge 8 s into the program's clock, which
    // had started before the scene moved.
    while (e2e::now() < first + 7.0) {
      const e2e::Image img = orvel.screenshot();
      if (img.width < 600) continue;
      ++shots;
      const e2e::TextPlacement at{0, static_cast<int>(img.height * 0.9), 60};
      if (e2e::findText(img, "Orvel", at, 4) >= 0) ++seen;
    }
    std::printf("%s: the title read in %d of %d shots\n", c.what, seen, shots);
    ASSERT_GE(shots, 5) << "too few shots to judge";
    if (c.flies) {
      EXPECT_GE(seen, 3) << "the title never flew";
    } else {
      EXPECT_EQ(seen, 0) << "the title flew";
    }
    kill(orvel.pid(), SIGTERM);
    orvel.waitExit(e2e::kEndMargin);
  }
}

// Where a window is among the root's children, the lowest 0; -1 if not there.
int stackPlace(::Display* d, ::Window w) {
  const std::vector<::Window> order = e2e::stackingOrder(d, e2e::rootWindow(d));
  const auto at = std::find(order.begin(), order.end(), w);
  return at == order.end() ? -1 : static_cast<int>(at - order.begin());
}

// The one child of the root not among these that is viewable, waited for.
::Window waitNewViewable(::Display* d, const std::vector<::Window>& earlier,
                         double timeoutSeconds) {
  const double end = e2e::now() + timeoutSeconds;
  while (e2e::now() < end) {
    for (const ::Window w : e2e::stackingOrder(d, e2e::rootWindow(d))) {
      const bool isNew = std::find(earlier.begin(), earlier.end(), w) == earlier.end();
      if (isNew && e2e::viewable(d, w)) return w;
    }
    e2e::sleepMs(50);
  }
  return 0;
}

TEST(SaverRootE2e, AChildOfTheRootStaysUnderAWindowThereBeforeAndOneLoweredLater) {
  e2e::Orvel orvel;
  ::Display* d = orvel.display();
  ASSERT_NE(d, nullptr);
  const ::Window root = e2e::rootWindow(d);
  const e2e::TestWindow before(d, root, 100, 100, 200, 150);
  ASSERT_NE(before.id(), 0u);
  const std::vector<::Window> earlier = e2e::stackingOrder(d, root);
  e2e::LaunchOptions options = onTheRoot();
  options.environment.push_back("ORVEL_TEST_CHILD_OF_ROOT=1");
  ASSERT_TRUE(orvel.start(options));
  const ::Window ours = waitNewViewable(d, earlier, 10);
  ASSERT_NE(ours, 0u) << "no window of Orvel's on the root";
  orvel.watchWindow(ours);
  EXPECT_TRUE(e2e::waitMoving(orvel, 30)) << "no moving scene in the root's child";
  ASSERT_GE(stackPlace(d, ours), 0) << "Orvel's window gone";
  EXPECT_LT(stackPlace(d, ours), stackPlace(d, before.id())) << "mapped over a window";

  // Sent to the bottom by its owner: Orvel's window goes under it again.
  const e2e::TestWindow later(d, root, 400, 300, 200, 150);
  ASSERT_NE(later.id(), 0u);
  e2e::lowerWindow(d, later.id());
  const double end = e2e::now() + 5;
  while (e2e::now() < end && stackPlace(d, ours) > stackPlace(d, later.id())) e2e::sleepMs(50);
  ASSERT_GE(stackPlace(d, ours), 0) << "Orvel's window gone";
  EXPECT_LT(stackPlace(d, ours), stackPlace(d, later.id()))
      << "left over a window lowered after it";
  EXPECT_LT(stackPlace(d, ours), stackPlace(d, before.id()));

  kill(orvel.pid(), SIGTERM);
  EXPECT_EQ(orvel.waitShellStatus(e2e::kEndMargin), 128 + SIGTERM);
}

}  // namespace
