// No work while unseen, under a window manager (openbox): minimised or
// covered by a window over the whole screen, the process uses next to no
// CPU, shows the scene moving again once seen, and still ends an exit.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "e2e/support/clock.h"
#include "e2e/support/orvel.h"
#include "e2e/support/processes.h"
#include "e2e/support/windows.h"

namespace {

constexpr double kUnseenSpan = 5.0;      // seconds of CPU time watched
constexpr double kUnseenCpuLimit = 0.1;  // CPU seconds allowed over that span

class CitizenUnseenE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!wm.installed()) GTEST_SKIP() << "openbox is not installed (script/bootstrap installs it)";
    ASSERT_TRUE(wm.waitReady(10)) << "openbox did not come up";
    ASSERT_TRUE(orvel.start());
    ASSERT_TRUE(orvel.waitForWindow());
    ASSERT_TRUE(orvel.waitForSize(e2e::kScreenW, e2e::kScreenH));
    ASSERT_TRUE(orvel.waitPastFadeIn());
  }

  // CPU seconds over kUnseenSpan, from a moment the window is surely
  // unseen: GLUT learns it from the X server a little after the change,
  // and then the CPU time stands still. (A program that goes on drawing
  // never stands still: the span then measures it.)
  double unseenCpu() {
    e2e::waitCpuStill(orvel.pid(), 5);
    return e2e::cpuSecondsOver(orvel.pid(), kUnseenSpan);
  }

  // Seen again: two pictures a little apart differ over a good share of
  // the window (the flower turns and the camera moves).
  void expectMovingAgain(const char* name) {
    e2e::Image shot;
    const bool moving = e2e::waitMoving(orvel, 10, &shot);
    shot.save(e2e::shotPath(name));
    EXPECT_TRUE(moving) << "the picture stands still once seen again";
    EXPECT_TRUE(orvel.alive());
  }

  e2e::WindowManager wm;
  e2e::Orvel orvel;
};

// The two ways a window goes unseen: minimised through the window manager,
// or covered by a window over the whole screen.
struct Unseen {
  const char* name;
  bool minimised;  // else covered
};

void PrintTo(const Unseen& u, std::ostream* out) {
  *out << u.name;
}

class CitizenUnseenWays : public CitizenUnseenE2e, public ::testing::WithParamInterface<Unseen> {};

TEST_P(CitizenUnseenWays, UnseenItUsesNoCpuAndMovesAgainOnceSeen) {
  const Unseen& way = GetParam();
  // The measure itself: seen, the same span uses far more than the limit.
  const double seenBefore = e2e::cpuSeconds(orvel.pid());
  e2e::sleepMs(1000);
  EXPECT_GT(e2e::cpuSeconds(orvel.pid()) - seenBefore, kUnseenCpuLimit)
      << "a shown window draws; otherwise the measure below tells nothing";

  std::unique_ptr<e2e::Host> cover;
  if (way.minimised) {
    e2e::minimise(orvel.display(), orvel.window());
    ASSERT_TRUE(e2e::waitViewable(orvel.display(), orvel.window(), false, 5))
        << "openbox did not minimise the window";
  } else {
    cover = std::make_unique<e2e::Host>(0, 0, e2e::kScreenW, e2e::kScreenH);
    if (!cover->installed()) GTEST_SKIP() << "xlogo (x11-apps) is not installed";
    ASSERT_NE(cover->waitShown(orvel.display(), 10), 0u);
  }
  const double cpu = unseenCpu();
  ASSERT_GE(cpu, 0) << "the process could not be read: gone";
  EXPECT_LT(cpu, kUnseenCpuLimit) << "CPU seconds over " << kUnseenSpan << " s " << way.name;

  if (way.minimised) {
    e2e::restore(orvel.display(), orvel.window());
    ASSERT_TRUE(e2e::waitViewable(orvel.display(), orvel.window(), true, 5));
  } else {
    cover.reset();
  }
  expectMovingAgain((std::string("citizen-seen-after-") + way.name).c_str());
}

INSTANTIATE_TEST_SUITE_P(Ways, CitizenUnseenWays,
                         ::testing::Values(Unseen{"minimised", true}, Unseen{"covered", false}),
                         [](const ::testing::TestParamInfo<Unseen>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(CitizenUnseenE2e, ExitAskedJustBeforeMinimisingStillEndsWithStatusZero) {
  orvel.key(27);
  const double asked = e2e::now();
  e2e::minimise(orvel.display(), orvel.window());
  ASSERT_TRUE(e2e::waitViewable(orvel.display(), orvel.window(), false, 2))
      << "openbox did not minimise the window";
  // The fade takes 2 s; a wake comes every half second at most.
  const int status = orvel.waitExit(4 - (e2e::now() - asked));
  EXPECT_EQ(status, 0) << "still running " << e2e::now() - asked << " s after Esc";
  EXPECT_GE(e2e::now() - asked, 1.9) << "the exit keeps its 2-second fade";
}

}  // namespace
