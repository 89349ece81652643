// A window of Orvel's own ends on SIGTERM, SIGINT and SIGHUP by that signal
// (a shell reads 128 + its number), as a given window does: drawing uncapped, waiting between
// capped frames, and minimised (no frames at all: the wake-up timer acts on it). Under openbox,
// which minimises the way desktops do.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

#include "e2e/support/clock.h"
#include "e2e/support/orvel.h"
#include "e2e/support/processes.h"
#include "e2e/support/windows.h"

namespace {

TEST(SaverSignalsE2e, AWindowOfItsOwnEndsByTheSignalShownCappedOrMinimised) {
  e2e::WindowManager wm;
  if (!wm.installed()) GTEST_SKIP() << "openbox is not installed (script/bootstrap installs it)";
  ASSERT_TRUE(wm.waitReady(10)) << "openbox did not come up";
  const struct {
    std::vector<std::string> args;
    bool minimised;
    int signal;
  } cases[] = {
      {{"--window"}, false, SIGTERM},
      {{"--window"}, false, SIGHUP},
      {{"--window", "--max-fps", "2"}, false, SIGINT},
      {{"--window"}, true, SIGTERM},
      {{"--window"}, true, SIGINT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args) + (c.minimised ? " minimised " : " shown ") +
                 std::to_string(c.signal));
    e2e::Orvel orvel;
    e2e::LaunchOptions options;
    options.args = c.args;
    ASSERT_TRUE(orvel.start(options));
    ASSERT_TRUE(orvel.waitForWindow());
    ASSERT_GT(orvel.waitForFirstPicture(30), 0);
    if (c.minimised) {
      e2e::minimise(orvel.display(), orvel.window());
      ASSERT_TRUE(e2e::waitViewable(orvel.display(), orvel.window(), false, 5));
      // GLUT hears of it a little later and stops drawing.
      EXPECT_TRUE(e2e::waitCpuStill(orvel.pid(), 5)) << "still drawing minimised";
    }
    kill(orvel.pid(), c.signal);
    const double sent = e2e::now();
    EXPECT_EQ(orvel.waitShellStatus(e2e::kEndMargin), 128 + c.signal)
        << "the end signal must end it";
    EXPECT_LT(e2e::now() - sent, e2e::kEndMargin);
  }
}

}  // namespace
