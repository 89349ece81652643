// Frame pacing and the start under a window manager (openbox), on the real
// binary: a capped window keeps its pace right after it shows again, and a
// window started iconic, not yet mapped, still ends on a signal and draws
// once restored.
#include "e2e/support/pacing.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "e2e/support/clock.h"
#include "e2e/support/orvel.h"
#include "e2e/support/processes.h"
#include "e2e/support/windows.h"

// Last: Xlib's macros (None, Bool, Status) stay out of the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Times of the picture's changes over the span: two screenshots of one
// frame are identical, so each change is a new frame on the screen.
std::vector<double> changeTimes(e2e::Orvel& orvel, double seconds) {
  std::vector<double> times;
  e2e::Image last = orvel.screenshot();
  const double end = e2e::now() + seconds;
  while (e2e::now() < end) {
    e2e::Image shot = orvel.screenshot();
    if (shot.rgb.empty()) continue;
    if (!last.rgb.empty() && e2e::differ(shot, last)) times.push_back(e2e::now());
    last = std::move(shot);
  }
  return times;
}

double largestGap(const std::vector<double>& times) {
  double largest = 0;
  for (size_t i = 1; i < times.size(); ++i) largest = std::max(largest, times[i] - times[i - 1]);
  return largest;
}

class PacingE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!wm.installed()) GTEST_SKIP() << "openbox is not installed (script/bootstrap installs it)";
    ASSERT_TRUE(wm.waitReady(10)) << "openbox did not come up";
  }
  e2e::WindowManager wm;
  e2e::Orvel orvel;
};

// While hidden the shell wakes every half second; that wake is still
// pending when the window shows again, and must not hold back the capped
// frames that follow. The judgement is the run's own pacing record: once a
// frame has been drawn after showing again, and until the window is
// minimised again, no sleep may be asked for while behind the schedule
// (while hidden, the long wakes are meant). The gaps between pictures on
// the screen are printed only: they grow with the screenshots' cadence.
TEST_F(PacingE2e, CappedFramesKeepTheirPaceRightAfterTheWindowShowsAgain) {
  e2e::PacingRecord record = e2e::newPacingRecord();
  e2e::LaunchOptions options;
  options.args = {"--window", "--max-fps", "60"};
  options.environment = record.environment();
  ASSERT_TRUE(orvel.start(options));
  ASSERT_TRUE(orvel.waitForWindow());
  ASSERT_TRUE(orvel.waitPastFadeIn());
  // The screenshots' gaps are printed, not judged: how many a loaded
  // machine takes in a second is not the run's pace.
  const double steadyGap = largestGap(changeTimes(orvel, 1.5));

  struct Shown {
    long long fromUs, untilUs;  // asked to restore until asked to minimise again
  };
  std::vector<Shown> shown;
  std::vector<double> afterShowing;
  for (int cycle = 0; cycle < 3; ++cycle) {
    if (!shown.empty()) shown.back().untilUs = e2e::recordClockUs(e2e::now());
    e2e::minimise(orvel.display(), orvel.window());
    ASSERT_TRUE(e2e::waitViewable(orvel.display(), orvel.window(), false, 5))
        << "openbox did not minimise the window";
    // GLUT hears of it at once; the hidden state's wake is then armed and
    // has most of its half second left when the window is restored.
    e2e::sleepMs(30);
    // No frame is drawn while minimised: every swap from here on is one
    // of the shown window's.
    shown.push_back({e2e::recordClockUs(e2e::now()), 0});
    e2e::restore(orvel.display(), orvel.window());
    ASSERT_TRUE(e2e::waitViewable(orvel.display(), orvel.window(), true, 5));
    // From the first new picture on: the half second the old wake had left.
    const std::vector<double> times = changeTimes(orvel, 1.0);
    std::vector<double> early;
    for (const double t : times) {
      if (t - times.front() <= 0.7) early.push_back(t);
    }
    afterShowing.push_back(largestGap(early));
  }
  shown.back().untilUs = e2e::recordClockUs(e2e::now());
  record.read(e2e::capPeriodUs(60));
  std::sort(afterShowing.begin(), afterShowing.end());
  std::printf(
      "largest gap between pictures: steady %.0f ms, after showing again %.0f, %.0f, %.0f ms\n",
      steadyGap * 1000, afterShowing[0] * 1000, afterShowing[1] * 1000, afterShowing[2] * 1000);

  const long long periodUs = e2e::capPeriodUs(60);
  int judged = 0;
  for (const Shown& span : shown) {
    int waits = 0;
    for (const auto& sleep : record.all) {
      if (sleep.swapUs < span.fromUs || sleep.readUs >= span.untilUs) continue;
      ++judged;
      ++waits;
      EXPECT_LE(sleep.readUs + sleep.askedUs, sleep.swapUs + periodUs)
          << sleep.askedUs << " us asked for at " << sleep.readUs << ", the last swap at "
          << sleep.swapUs << ": the capped frames stall after showing again";
    }
    EXPECT_GT(waits, 0) << "no capped wait recorded after showing again at " << span.fromUs;
  }
  std::printf("%d sleeps recorded, %d of them judged after showing again\n", record.sleeps, judged);
}

// WM_STATE as the window manager set it (1 normal, 3 iconic), or -1.
long wmState(::Display* d, ::Window w) {
  const Atom state = XInternAtom(d, "WM_STATE", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long value = -1;
  if (XGetWindowProperty(d, w, state, 0, 2, False, state, &type, &format, &count, &after, &data) ==
          Success &&
      data != nullptr && format == 32 && count >= 1) {
    value = reinterpret_cast<long*>(data)[0];
  }
  if (data != nullptr) XFree(data);
  return value;
}

// Starts orvel -iconic and waits until openbox holds its window iconic,
// never mapped: GLUT is then still waiting in its window's creation.
::Window startIconic(e2e::Orvel& orvel) {
  e2e::LaunchOptions options;
  options.args = {"-iconic"};
  if (!orvel.start(options)) return 0;
  ::Display* d = orvel.display();
  const double end = e2e::now() + 20;
  while (e2e::now() < end && orvel.alive()) {
    const ::Window w = e2e::findWindowByName(d, "Orvel");
    if (w != 0 && wmState(d, w) == IconicState) return w;
    e2e::sleepMs(50);
  }
  return 0;
}

TEST_F(PacingE2e, StartedIconicItEndsOnAnEndSignalBeforeItsWindowIsEverShown) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    e2e::Orvel run;
    const ::Window w = startIconic(run);
    ASSERT_NE(w, 0u) << "openbox did not take the window as iconic";
    XWindowAttributes a{};
    ASSERT_TRUE(XGetWindowAttributes(run.display(), w, &a));
    EXPECT_NE(a.map_state, IsViewable);
    kill(run.pid(), signal);
    const double sent = e2e::now();
    EXPECT_EQ(run.waitShellStatus(e2e::kEndMargin), 128 + signal) << "the end signal must end it";
    EXPECT_LT(e2e::now() - sent, e2e::kEndMargin);
  }
}

TEST_F(PacingE2e, StartedIconicItDrawsAsUsualOnceRestoredAndStillEndsOnSigterm) {
  const ::Window w = startIconic(orvel);
  ASSERT_NE(w, 0u) << "openbox did not take the window as iconic";
  orvel.watchWindow(w);
  e2e::restore(orvel.display(), orvel.window());
  ASSERT_TRUE(e2e::waitViewable(orvel.display(), orvel.window(), true, 10));
  ASSERT_TRUE(orvel.waitForSize(e2e::kScreenW, e2e::kScreenH, 10))
      << "full screen, as a start without -iconic";
  ASSERT_GE(orvel.waitForFirstPicture(), 0) << "nothing drawn once restored";
  ASSERT_TRUE(orvel.waitPastFadeIn());
  EXPECT_TRUE(orvel.waitFrames(5)) << "the picture stands still";
  const e2e::Image shot = orvel.screenshot();
  shot.save(e2e::shotPath("pacing-iconic-restored"));
  EXPECT_GT(shot.meanBrightness(), 1.0) << "the scene is not on the screen";
  kill(orvel.pid(), SIGTERM);
  EXPECT_EQ(orvel.waitShellStatus(e2e::kEndMargin), 128 + SIGTERM) << "the end signal must end it";
}

}  // namespace
