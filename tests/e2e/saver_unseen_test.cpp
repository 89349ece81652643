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
#include <ostream>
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

  // Waits until the run has seen the change and stopped drawing, or fails.
  void waitUnseen() {
    ASSERT_TRUE(e2e::waitCpuStill(orvel.pid(), 10)) << "the run goes on drawing, unseen";
  }

  e2e::Host xlogo{100, 100, 400, 300};
  e2e::Orvel orvel;
  ::Display* display = nullptr;
  ::Window top = 0, child = 0;
  std::unique_ptr<e2e::TestWindow> host;
};

TEST_F(SaverUnseenE2e, NoFramesWhileTheHostCannotBeSeenAndFramesAgainOnceItShows) {
  // The measure itself: seen, the same span uses far more than the limit.
  const double seen = e2e::cpuSecondsOver(orvel.pid(), kUnseenSpan);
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
    waitUnseen();
    const double cpu = e2e::cpuSecondsOver(orvel.pid(), kUnseenSpan);
    std::printf("%s: %.2f CPU seconds over %.0f s (%.2f shown)\n", c.name, cpu, kUnseenSpan, seen);
    ASSERT_GE(cpu, 0) << "the process could not be read: gone";
    EXPECT_LT(cpu, kUnseenCpuLimit) << "CPU seconds over " << kUnseenSpan << " s";
    c.show();
    ASSERT_TRUE(e2e::waitViewable(display, child, true, 5));
    e2e::Image shot;
    EXPECT_TRUE(e2e::waitMoving(orvel, 10, &shot)) << "the picture stands still once shown";
    shot.save(e2e::shotPath(std::string("saver_unseen_shown_again_") + std::to_string(&c - cases)));
    ASSERT_TRUE(orvel.alive()) << orvel.output();
  }
}

// Unseen (the ancestor unmapped: every window of the run still mapped), the
// run has stopped drawing; an end still ends it at once, quietly.
struct UnseenEnd {
  const char* name;
  void (*end)(pid_t run, std::unique_ptr<e2e::TestWindow>& host);
  int shellStatus;  // what a shell reads: the signal's end, or a quiet 0
};
const UnseenEnd kUnseenEnds[] = {
    {"Sigterm", [](pid_t run, std::unique_ptr<e2e::TestWindow>&) { kill(run, SIGTERM); },
     128 + SIGTERM},
    {"HostDestroyed", [](pid_t, std::unique_ptr<e2e::TestWindow>& host) { host.reset(); }, 0},
};

// Named in the test's listing by its name, not its bytes.
void PrintTo(const UnseenEnd& end, std::ostream* out) {
  *out << end.name;
}

class SaverUnseenEnds : public SaverUnseenE2e, public ::testing::WithParamInterface<UnseenEnd> {};

TEST_P(SaverUnseenEnds, AnEndEndsAnUnseenRunAtOnceAndQuietly) {
  e2e::mapWindow(display, top, false);
  ASSERT_TRUE(e2e::waitViewable(display, child, false, 5));
  waitUnseen();
  const double sent = e2e::now();
  GetParam().end(orvel.pid(), host);
  EXPECT_EQ(orvel.waitShellStatus(e2e::kEndMargin), GetParam().shellStatus);
  std::printf("ended %.3f s after the end (%s), unseen\n", e2e::now() - sent, GetParam().name);
  EXPECT_EQ(orvel.output(), "");
}

INSTANTIATE_TEST_SUITE_P(Ends, SaverUnseenEnds, ::testing::ValuesIn(kUnseenEnds),
                         [](const ::testing::TestParamInfo<UnseenEnd>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
