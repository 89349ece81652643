// No frames for a given window nobody sees, under Xvfb without a window
// manager: the host (a window inside xlogo's, as a preview sits inside a
// dialog) unmapped, Orvel's own window in it unmapped, the host covered,
// or xlogo's window (the ancestor) unmapped. Each time the process uses
// next to no CPU, and the scene moves again once the host shows; a signal
// and the host's end still end the run while it is unseen.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "e2e/support/clock.h"
#include "e2e/support/orvel.h"
#include "e2e/support/processes.h"
#include "e2e/support/windows.h"

namespace {

constexpr double kUnseenSpan = 3.0;      // seconds of CPU time watched
constexpr double kUnseenCpuLimit = 0.1;  // CPU seconds allowed over that span

class SaverUnseenE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xlogo.installed()) GTEST_SKIP() << "xlogo is not installed (x11-apps)";
    display = orvel.display();
    ASSERT_NE(display, nullptr);
    top = xlogo.waitShown(display, 10);
    ASSERT_NE(top, 0u) << "xlogo did not come up";
    host = std::make_unique<e2e::TestWindow>(display, top, 20, 20, 300, 200);
    ASSERT_TRUE(e2e::waitViewable(display, host->id(), true, 5));
    e2e::LaunchOptions options;
    options.args = {"--window-id", host->idText()};
    options.captureOutput = true;
    ASSERT_TRUE(orvel.start(options));
    orvel.watchWindow(host->id());
    ASSERT_TRUE(e2e::waitForSceneInHost(orvel, true)) << "no picture in the host";
    child = e2e::firstChild(display, host->id());
    ASSERT_NE(child, 0u) << "no window of Orvel's inside the host";
  }

  // CPU seconds over kUnseenSpan, from a moment the change has surely
  // reached the process.
  double cpuOverSpan() {
    e2e::sleepMs(500);
    const double before = e2e::cpuSeconds(orvel.pid());
    e2e::sleepMs(static_cast<int>(kUnseenSpan * 1000));
    return e2e::cpuSeconds(orvel.pid()) - before;
  }

  e2e::Host xlogo{100, 100, 400, 300};
  e2e::Orvel orvel;
  ::Display* display = nullptr;
  ::Window top = 0, child = 0;
  std::unique_ptr<e2e::TestWindow> host;
};

TEST_F(SaverUnseenE2e, NoFramesWhileTheHostCannotBeSeenAndFramesAgainOnceItShows) {
  // The measure itself: seen, the same span uses far more than the limit.
  const double seen = cpuOverSpan();
  EXPECT_GT(seen, kUnseenCpuLimit) << "a shown host gets frames; otherwise the rest tells nothing";

  std::unique_ptr<e2e::TestWindow> cover;
  const struct {
    const char* name;
    std::function<void()> hide, show;
  } cases[] = {
      {"host unmapped", [&] { e2e::mapWindow(display, host->id(), false); },
       [&] { e2e::mapWindow(display, host->id(), true); }},
      {"Orvel's window unmapped", [&] { e2e::mapWindow(display, child, false); },
       [&] { e2e::mapWindow(display, child, true); }},
      {"host covered",
       [&] {
         cover = std::make_unique<e2e::TestWindow>(display, e2e::rootWindow(display), 0, 0,
                                                   e2e::kScreenW, e2e::kScreenH);
       },
       [&] { cover.reset(); }},
      {"ancestor unmapped", [&] { e2e::mapWindow(display, top, false); },
       [&] { e2e::mapWindow(display, top, true); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.hide();
    if (cover == nullptr) {
      ASSERT_TRUE(e2e::waitViewable(display, child, false, 5));
    }
    const double cpu = cpuOverSpan();
    std::printf("%s: %.2f CPU seconds over %.0f s (%.2f shown)\n", c.name, cpu, kUnseenSpan, seen);
    EXPECT_GE(cpu, 0);
    EXPECT_LT(cpu, kUnseenCpuLimit) << "CPU seconds over " << kUnseenSpan << " s";
    c.show();
    ASSERT_TRUE(e2e::waitViewable(display, child, true, 5));
    e2e::Image shot;
    EXPECT_TRUE(e2e::waitMoving(orvel, 10, &shot)) << "the picture stands still once shown";
    shot.save(e2e::shotPath(std::string("saver_unseen_shown_again_") + std::to_string(&c - cases)));
    ASSERT_TRUE(orvel.alive()) << orvel.output();
  }
}

TEST_F(SaverUnseenE2e, ASignalEndsAnUnseenRunAtOnce) {
  e2e::mapWindow(display, top, false);
  ASSERT_TRUE(e2e::waitViewable(display, child, false, 5));
  e2e::sleepMs(500);
  kill(orvel.pid(), SIGTERM);
  const double sent = e2e::now();
  EXPECT_EQ(orvel.waitShellStatus(e2e::kEndMargin), 128 + SIGTERM) << "the end signal must end it";
  std::printf("ended %.3f s after SIGTERM, unseen\n", e2e::now() - sent);
  EXPECT_EQ(orvel.output(), "");
}

TEST_F(SaverUnseenE2e, TheHostsEndEndsAnUnseenRunQuietly) {
  e2e::mapWindow(display, host->id(), false);
  ASSERT_TRUE(e2e::waitViewable(display, child, false, 5));
  e2e::sleepMs(500);
  const double gone = e2e::now();
  host.reset();
  EXPECT_EQ(orvel.waitExit(e2e::kEndMargin), 0) << "signal " << orvel.termSignal();
  std::printf("ended %.3f s after the host's end, unseen\n", e2e::now() - gone);
  EXPECT_EQ(orvel.output(), "");
}

}  // namespace
