// Drawing into a window that is not ours (xlogo's, as a settings dialog's
// preview would be), under Xvfb without a window manager: the scene fills
// it and follows its size, no window of Orvel's own appears, the pointer
// stays put, and the run ends with status 0 on a signal or when the window
// goes. Bad window ids, and a window that takes no drawing, end the run
// with one line before any window is made.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/support/clock.h"
#include "e2e/support/orvel.h"
#include "e2e/support/pacing.h"
#include "e2e/support/pixels.h"
#include "e2e/support/processes.h"
#include "e2e/support/text.h"
#include "e2e/support/windows.h"
#include "platform/saver_rules.h"

namespace {

constexpr int kHostX = 100, kHostY = 100, kHostWidth = 400, kHostHeight = 300;

class SaverWindowE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!host.installed()) GTEST_SKIP() << "xlogo is not installed (x11-apps)";
    display = orvel.display();
    ASSERT_NE(display, nullptr);
    hostWindow = host.waitShown(display, 10);
    ASSERT_NE(hostWindow, 0u) << "xlogo did not come up";
  }

  bool startInHost(e2e::Orvel& o, bool capture = false) {
    e2e::LaunchOptions options;
    options.args = {"--window-id", host.idText()};
    options.captureOutput = capture;
    if (!o.start(options)) return false;
    o.watchWindow(hostWindow);
    return true;
  }

  static bool waitForScene(e2e::Orvel& o, bool pastFadeIn) {
    return e2e::waitForSceneInHost(o, pastFadeIn);
  }

  // Readings of the frame-rate line in the host, past the fade-in.
  std::vector<int> frameRates(std::vector<std::string> extra, int count) {
    e2e::Orvel run;
    return frameRates(run, extra, count);
  }
  std::vector<int> frameRates(e2e::Orvel& run, std::vector<std::string> extra, int count,
                              std::vector<std::string> environment = {}) {
    std::vector<int> seen;
    e2e::LaunchOptions options;
    options.args = {"--window-id", host.idText(), "--fps"};
    options.args.insert(options.args.end(), extra.begin(), extra.end());
    options.environment = environment;
    if (!run.start(options)) return seen;
    run.watchWindow(hostWindow);
    if (!waitForScene(run, true)) return seen;
    return e2e::frameRates(run, count);
  }

  e2e::Host host{kHostX, kHostY, kHostWidth, kHostHeight};
  e2e::Orvel orvel;
  ::Display* display = nullptr;
  ::Window hostWindow = 0;
};

TEST_F(SaverWindowE2e, SceneFillsTheHostAndMovesWithNoWindowOfItsOwnAndThePointerLeftAlone) {
  e2e::putPointer(display, 900, 700);
  orvel.watchWindow(hostWindow);
  const e2e::Image before = orvel.screenshot();
  ASSERT_EQ(before.width, kHostWidth);
  const int midX = kHostWidth / 2, midY = kHostHeight / 2;
  const int quarters[4][4] = {{0, 0, midX, midY},
                              {midX, 0, kHostWidth, midY},
                              {0, midY, midX, kHostHeight},
                              {midX, midY, kHostWidth, kHostHeight}};
  // The measure: xlogo alone is white in every quarter.
  for (const auto& q : quarters) ASSERT_GT(e2e::whiteShare(before, q[0], q[1], q[2], q[3]), 0.5);

  ASSERT_TRUE(startInHost(orvel));
  ASSERT_TRUE(waitForScene(orvel, true)) << "no picture in the host";
  const e2e::Image shot = orvel.screenshot();
  shot.save(e2e::shotPath("saver_window_host"));
  for (const auto& q : quarters) {
    EXPECT_LT(e2e::whiteShare(shot, q[0], q[1], q[2], q[3]), 0.5)
        << "quarter at " << q[0] << "," << q[1] << " still shows the host's own picture";
  }
  const std::vector<int> all = e2e::area(shot, 0, 0, shot.width, shot.height);
  const double pixels = static_cast<double>(all.size());
  const int lit = e2e::litCount(shot, all, 80);
  const int dark = static_cast<int>(all.size()) - e2e::litCount(shot, all, 40);
  EXPECT_GT(dark / pixels, 0.2) << "no dark sky";
  EXPECT_GT(lit / pixels, 0.01) << "nothing drawn";

  EXPECT_TRUE(e2e::waitMoving(orvel, 10)) << "the picture stands still";

  EXPECT_EQ(e2e::findWindowByName(display, "Orvel"), 0u) << "a window of Orvel's own exists";
  const e2e::Point p = e2e::pointer(display);
  EXPECT_EQ(p.x, 900);
  EXPECT_EQ(p.y, 700);
  EXPECT_TRUE(orvel.alive());
}

TEST_F(SaverWindowE2e, FollowsTheHostWhenItsOwnerResizesIt) {
  ASSERT_TRUE(startInHost(orvel));
  ASSERT_TRUE(waitForScene(orvel, false)) << "no picture in the host";
  constexpr int kWidth = 640, kHeight = 480;
  e2e::resize(display, hostWindow, kWidth, kHeight);
  ASSERT_TRUE(e2e::waitForSize(display, hostWindow, kWidth, kHeight, 5));
  // The area the resize added: right of the old width and below the old
  // height. xlogo paints it white; the scene's frames cover it, and past
  // the fade-in stars or the flower show there: drawn at the new size,
  // not only cleared.
  const auto white = [](const e2e::Image& img) {
    return std::max(e2e::whiteShare(img, kHostWidth, 0, kWidth, kHeight),
                    e2e::whiteShare(img, 0, kHostHeight, kWidth, kHeight));
  };
  const auto lit = [](const e2e::Image& img) {
    return e2e::litCount(img, e2e::area(img, kHostWidth, 0, kWidth, kHeight), 80) +
           e2e::litCount(img, e2e::area(img, 0, kHostHeight, kHostWidth, kHeight), 80);
  };
  e2e::sleepMs(2100);
  const e2e::Image shot = orvel.screenshotUntil(
      [&](const e2e::Image& img) { return white(img) < 0.5 && lit(img) >= 20; }, 15);
  shot.save(e2e::shotPath("saver_window_resized"));
  ASSERT_EQ(shot.width, kWidth);
  EXPECT_LT(white(shot), 0.5) << "the added area shows the host's own picture";
  EXPECT_GE(lit(shot), 20) << "nothing drawn in the added area";
  EXPECT_TRUE(orvel.alive());
}

// Above, a cap holds at any load: no more frames than it. Below, what
// the machine gives is not the run's to promise; what is the run's is never
// to sleep while behind its schedule, which its pacing's record shows.
TEST_F(SaverWindowE2e, FramesKeepTheStockDelayWithoutAnOptionAndTheCapAskedForWithOne) {
  const struct {
    const char* what;
    std::vector<std::string> args;
    long long periodUs;  // the schedule's period
    int most;            // the cap, as the frame-rate line reads it
  } runs[] = {
      {"--max-fps 20", {"--max-fps", "20"}, e2e::capPeriodUs(20), 21},
      {"the default delay of 30000 us", {}, 30000, 34},
      {"-delay 100000", {"-delay", "100000"}, 100000, 11},
      {"--delay 50000 (the settings file's spelling)", {"--delay", "50000"}, 50000, 21},
      {"--max-fps wins over -delay",
       {"-delay", "100000", "--max-fps", "20"},
       e2e::capPeriodUs(20),
       21},
  };
  for (const auto& r : runs) {
    SCOPED_TRACE(r.what);
    e2e::PacingRecord record = e2e::newPacingRecord();
    std::vector<int> rates;
    {
      e2e::Orvel run;  // ended as the block closes, its record complete
      rates = frameRates(run, r.args, 4, record.environment());
    }
    record.read(r.periodUs);
    ASSERT_EQ(rates.size(), 4u);
    for (const int fps : rates) EXPECT_LE(fps, r.most);
    EXPECT_TRUE(record.behind.empty())
        << record.behind.size() << " of " << record.sleeps
        << " sleeps asked for while behind, first " << record.behind.front();
    std::printf("%s: frame-rate line %d..%d, %d sleeps, %zu behind its schedule\n", r.what,
                *std::min_element(rates.begin(), rates.end()),
                *std::max_element(rates.begin(), rates.end()), record.sleeps, record.behind.size());
  }
}

TEST_F(SaverWindowE2e, EachEndSignalEndsTheRunByThatSignal) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    e2e::Orvel run;
    ASSERT_TRUE(startInHost(run));
    ASSERT_TRUE(waitForScene(run, false)) << "no picture in the host";
    kill(run.pid(), signal);
    const double sent = e2e::now();
    EXPECT_EQ(run.waitShellStatus(e2e::kEndMargin), 128 + signal) << "the end signal must end it";
    EXPECT_LT(e2e::now() - sent, e2e::kEndMargin);
  }
}

TEST_F(SaverWindowE2e, HostDestroyedEndsTheRunQuietlyWithStatusZero) {
  ASSERT_TRUE(startInHost(orvel, true));
  ASSERT_TRUE(waitForScene(orvel, false)) << "no picture in the host";
  e2e::destroyWindow(display, hostWindow);
  EXPECT_EQ(orvel.waitExit(e2e::kEndMargin), 0) << "signal " << orvel.termSignal();
  EXPECT_EQ(orvel.output(), "");
}

TEST_F(SaverWindowE2e, BadWindowIdsEndWithOneLineAndStatusBeforeAnyWindowIsMade) {
  // An id that surely names no window: one of ours, destroyed.
  const std::string gone = e2e::windowIdText(e2e::goneWindowId(display));
  const std::string goneVariable = std::string("XSCREENSAVER_WINDOW=") + gone;
  // A window that exists but takes no drawing.
  const e2e::TestWindow inputOnly(display, e2e::rootWindow(display), 0, 0, 50, 50,
                                  e2e::TestWindow::Kind::NoDrawing);
  const struct {
    std::vector<std::string> args, environment;
    int status;
    std::string named;
  } cases[] = {
      {{"--window-id", "12ab"}, {}, 2, "--window-id"},
      {{"-window-id", "0x"}, {}, 2, "--window-id"},
      {{"--window-id", gone}, {}, 1, gone},
      {{"-root"}, {"XSCREENSAVER_WINDOW=not-a-window"}, 2, "XSCREENSAVER_WINDOW"},
      {{"--root"}, {goneVariable}, 1, gone},
      {{"--window-id", inputOnly.idText()}, {}, 1, inputOnly.idText()},
  };
  e2e::CreationWatch watch(display);
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args) + ::testing::PrintToString(c.environment));
    watch.start();
    e2e::Orvel run;
    e2e::LaunchOptions options;
    options.args = c.args;
    options.environment = c.environment;
    options.captureOutput = true;
    ASSERT_TRUE(run.start(options));
    EXPECT_EQ(run.waitExit(10), c.status);
    const std::string out = run.output();
    EXPECT_NE(out.find(c.named), std::string::npos) << out;
    EXPECT_EQ(out.find('\n'), out.size() - 1) << "not one line: " << out;
    EXPECT_EQ(watch.created(), 0) << "a window was made";
  }
}

}  // namespace
