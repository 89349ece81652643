// Hosts as a settings dialog and a desktop hand them over, under Xvfb
// without a window manager: the preview's own command line.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "e2e/citizen_support.h"
#include "e2e/saver_support.h"

namespace {

constexpr int kHostX = 100, kHostY = 100, kHostWidth = 400, kHostHeight = 300;
constexpr double kEndMargin = 5.0;  // seconds a loaded machine may take to end

// XScreenSaver's settings dialog starts its preview as
// "orvel --root --window-id 0x...": the id names the window.
TEST(SaverHostE2e, ThePreviewsCommandLineDrawsInTheWindowItNames) {
  e2e::Host host(kHostX, kHostY, kHostWidth, kHostHeight);
  if (!host.installed()) GTEST_SKIP() << "xlogo is not installed (x11-apps)";
  e2e::Orvel orvel;
  ASSERT_NE(orvel.display(), nullptr);
  const ::Window hostWindow = host.waitShown(orvel.display(), 10);
  ASSERT_NE(hostWindow, 0u) << "xlogo did not come up";
  for (const auto& args : {std::vector<std::string>{"--root", "--window-id", host.idText()},
                           std::vector<std::string>{"-window-id", host.idText(), "-root"}}) {
    SCOPED_TRACE(::testing::PrintToString(args));
    e2e::Orvel run;
    e2e::LaunchOptions options;
    options.args = args;
    options.environment = {"XSCREENSAVER_WINDOW="};
    options.captureOutput = true;
    ASSERT_TRUE(run.start(options));
    run.watchWindow(hostWindow);
    EXPECT_TRUE(e2e::waitForSceneInHost(run, false)) << "no picture in the host: " << run.output();
    EXPECT_TRUE(e2e::waitMoving(run, 10)) << "the picture stands still";
    EXPECT_TRUE(run.alive()) << run.output();
    kill(run.pid(), SIGTERM);
    EXPECT_EQ(run.waitExit(kEndMargin), 0);
  }
}

}  // namespace
