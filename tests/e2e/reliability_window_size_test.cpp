// Windows larger than the driver can draw, asked for on the command line or
// imposed by another client: Orvel lives through them, says so once, and
// draws again once the window is small. (A 32767 x 32767 frame handed to
// the software swap ended the process inside Xlib.)
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/support/clock.h"
#include "e2e/support/orvel.h"
#include "e2e/support/windows.h"

namespace {

constexpr int kHuge = 32767;  // X's largest window side
// The software swap's bound, which the driver's own limits may only lower.
constexpr int kSwapBound = 20000;
constexpr int kAliveMs = 8000;
constexpr int kSmallW = 640, kSmallH = 480;

struct SizeCase {
  const char* name;
  std::vector<std::string> args;
  bool resizeToHuge;  // by the test, as any client may
};

void PrintTo(const SizeCase& c, std::ostream* out) {
  *out << c.name;
}

class OwnWindowSizeE2e : public ::testing::TestWithParam<SizeCase> {};

TEST_P(OwnWindowSizeE2e, LivesSaysSoOnceAndDrawsAgainWhenSmall) {
  const SizeCase& c = GetParam();
  e2e::Orvel orvel;
  e2e::LaunchOptions options;
  options.args = c.args;
  options.captureOutput = true;
  ASSERT_TRUE(orvel.start(options));
  ASSERT_TRUE(orvel.waitForWindow(20)) << orvel.output();
  if (c.resizeToHuge) {
    ASSERT_TRUE(orvel.waitFrames(2)) << orvel.output();
    e2e::resize(orvel.display(), orvel.window(), kHuge, kHuge);
  }
  ASSERT_TRUE(orvel.waitForSize(kHuge, kHuge, 10))
      << orvel.geometry().width << " x " << orvel.geometry().height;
  e2e::sleepMs(kAliveMs);
  ASSERT_TRUE(orvel.alive()) << "signal " << orvel.termSignal() << ": " << orvel.output();

  const std::string said = orvel.output();
  EXPECT_EQ(said.rfind("orvel: the window is 32767 x 32767, above the ", 0), 0u) << said;
  const std::string tail = ": no frames until it is smaller\n";
  ASSERT_GE(said.size(), tail.size()) << said;
  EXPECT_EQ(said.substr(said.size() - tail.size()), tail);
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

  e2e::resize(orvel.display(), orvel.window(), kSmallW, kSmallH);
  ASSERT_TRUE(orvel.waitForSize(kSmallW, kSmallH, 10));
  EXPECT_TRUE(e2e::waitMoving(orvel, 15)) << "no frames once small: " << orvel.output();
  EXPECT_EQ(orvel.output(), said) << "the line is said once";
  kill(orvel.pid(), SIGTERM);
  EXPECT_EQ(orvel.waitShellStatus(e2e::kEndMargin), 128 + SIGTERM);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, OwnWindowSizeE2e,
    ::testing::Values(SizeCase{"Geometry", {"--window", "-geometry", "32767x32767"}, false},
                      SizeCase{"ResizedByAnotherClient", {"--window"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A given window the owner makes larger than the limits: Orvel's child in
// it stays within them and frames go on; back at a small size the child
// follows.
TEST(GivenWindowSizeE2e, AGivenWindowAboveTheLimitsGetsAChildWithinThem) {
  e2e::Orvel orvel;
  ::Display* d = orvel.display();
  ASSERT_NE(d, nullptr);
  e2e::TestWindow host(d, e2e::rootWindow(d), 20, 20, 320, 240);
  ASSERT_TRUE(e2e::waitViewable(d, host.id(), true, 5));
  e2e::LaunchOptions options;
  options.args = {"--window-id", host.idText()};
  options.captureOutput = true;
  ASSERT_TRUE(orvel.start(options));
  orvel.watchWindow(host.id());
  ASSERT_TRUE(e2e::waitForSceneInHost(orvel, false)) << orvel.output();
  const ::Window child = e2e::firstChild(d, host.id());
  ASSERT_NE(child, 0u);

  e2e::resize(d, host.id(), kHuge, kHuge);
  ASSERT_TRUE(e2e::waitForSize(d, host.id(), kHuge, kHuge, 10));
  e2e::sleepMs(kAliveMs);
  ASSERT_TRUE(orvel.alive()) << "signal " << orvel.termSignal() << ": " << orvel.output();
  const e2e::Geometry inside = e2e::geometry(d, child);
  EXPECT_GE(inside.width, kSmallW);
  EXPECT_LE(inside.width, kSwapBound);
  EXPECT_GE(inside.height, kSmallH);
  EXPECT_LE(inside.height, kSwapBound);
  EXPECT_EQ(orvel.output(), "") << "the child is drawn: no frames are skipped";

  e2e::resize(d, host.id(), kSmallW, kSmallH);
  EXPECT_TRUE(e2e::waitForSize(d, child, kSmallW, kSmallH, 10));
  EXPECT_TRUE(e2e::waitMoving(orvel, 15)) << "no frames once small: " << orvel.output();
  kill(orvel.pid(), SIGTERM);
  EXPECT_EQ(orvel.waitShellStatus(e2e::kEndMargin), 128 + SIGTERM);
}

}  // namespace
