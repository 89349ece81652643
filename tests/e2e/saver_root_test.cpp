// --root outside a daemon (the variable empty, as a shell's VAR= leaves
// it), under Xvfb without a window manager: the picture goes straight onto
// the root window, under every other; whichever signal ends the run, it
// ends by that signal and the desktop gets its own picture back.
#include <gtest/gtest.h>
#include <signal.h>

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

}  // namespace
