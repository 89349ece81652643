// Hosts as a settings dialog and a desktop hand them over, under Xvfb
// without a window manager: the preview's own command line, and a host
// whose visual has an alpha channel. (The root window: saver_root_test.cpp.)
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "e2e/support/clock.h"
#include "e2e/support/orvel.h"
#include "e2e/support/processes.h"
#include "e2e/support/windows.h"

namespace {

constexpr int kHostX = 100, kHostY = 100, kHostWidth = 400, kHostHeight = 300;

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
    EXPECT_EQ(run.waitShellStatus(e2e::kEndMargin), 128 + SIGTERM) << "the end signal must end it";
  }
}

// A compositing manager shows a depth-32 window's alpha: the frames must
// leave the host opaque, whatever alpha the petals are drawn with.
TEST(SaverHostE2e, AHostWithAnAlphaChannelStaysOpaqueUnderTheFrames) {
  e2e::Orvel orvel;
  ::Display* d = orvel.display();
  ASSERT_NE(d, nullptr);
  e2e::TestWindow host(d, e2e::rootWindow(d), kHostX, kHostY, kHostWidth, kHostHeight,
                       e2e::TestWindow::Kind::Argb);
  if (host.id() == 0) GTEST_SKIP() << "the screen has no depth-32 TrueColor visual";
  ASSERT_TRUE(e2e::waitViewable(d, host.id(), true, 5));
  // The measure: the host alone is read as opaque.
  ASSERT_EQ(e2e::partialAlphaShare(d, host.id()), 0.0);

  e2e::LaunchOptions options;
  options.args = {"--window-id", host.idText()};
  options.captureOutput = true;
  ASSERT_TRUE(orvel.start(options));
  orvel.watchWindow(host.id());
  ASSERT_TRUE(e2e::waitForSceneInHost(orvel, true)) << "no picture in the host";
  e2e::Image shot;
  EXPECT_TRUE(e2e::waitMoving(orvel, 10, &shot)) << "the picture stands still";
  shot.save(e2e::shotPath("saver_host_argb"));
  // Several frames: the petals' alpha changes as they turn. Orvel's own
  // window either has no alpha planes (-1) or must keep them opaque too.
  const ::Window child = e2e::firstChild(d, host.id());
  ASSERT_NE(child, 0u) << "no window of Orvel's inside the host";
  double worst = 0, worstInChild = -1;
  for (int i = 0; i < 5; ++i) {
    worst = std::max(worst, e2e::partialAlphaShare(d, host.id()));
    worstInChild = std::max(worstInChild, e2e::partialAlphaShare(d, child));
    e2e::sleepMs(200);
  }
  std::printf("share of pixels not opaque: ARGB host %.4f, Orvel's window %.4f\n", worst,
              worstInChild);
  EXPECT_EQ(worst, 0.0) << "a compositor would show part of the host see-through";
  EXPECT_LE(worstInChild, 0.0) << "Orvel's window holds the petals' alpha";
  EXPECT_TRUE(orvel.alive()) << orvel.output();
}

}  // namespace
