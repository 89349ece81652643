// The window switch's follow-up: what the reshape callback's reports make
// it ask again of the toolkit, and when it stops asking.
#include <gtest/gtest.h>

#include "platform/window_switch.h"

namespace {

constexpr int kScreenW = 1024, kScreenH = 768;

// Builds a report against a fixed 1024 x 768 screen. The toolkit's flag defaults to 0, so a test
// passes it only where the flag matters.
WindowReport sized(int width, int height, int toolkitFullScreen = 0) {
  return {width, height, kScreenW, kScreenH, toolkitFullScreen};
}

TEST(WindowSwitchFollowUp, NothingRequestedNothingRepeated) {
  WindowSwitch w;
  EXPECT_EQ(w.retryAfter(sized(300, 300), 0), WindowRequest::None);
  EXPECT_FALSE(w.following());
}

// The two 600 x 600 reports match the requested window and need no answer, but they don't end the
// follow-up. That is why 300 x 300 at 1100, after a matching report, is still answered with
// another request.
TEST(WindowSwitchFollowUp, WindowIsAskedAgainWhenTheOldSizeComesBack) {
  WindowSwitch w;
  w.request(WindowRequest::Window, 1000);
  // freeglut restored the size from before full screen.
  EXPECT_EQ(w.retryAfter(sized(300, 300), 1010), WindowRequest::Window);
  EXPECT_EQ(w.retryAfter(sized(600, 600), 1020), WindowRequest::None);
  // A window manager's restore arriving late is still corrected.
  EXPECT_EQ(w.retryAfter(sized(300, 300), 1100), WindowRequest::Window);
  EXPECT_EQ(w.retryAfter(sized(600, 600), 1110), WindowRequest::None);
}

TEST(WindowSwitchFollowUp, UserResizeStandsOnceTheFollowUpIsOver) {
  WindowSwitch w;
  w.request(WindowRequest::Window, 1000);
  EXPECT_EQ(w.retryAfter(sized(600, 600), 1020), WindowRequest::None);
  // One millisecond past the follow-up time, a size that is neither the old nor the requested one
  // is accepted. That report also ends the following, so even the old 300 x 300 stands at 5000.
  EXPECT_EQ(w.retryAfter(sized(420, 380), 1000 + WindowSwitch::kFollowMs + 1), WindowRequest::None);
  EXPECT_FALSE(w.following());
  EXPECT_EQ(w.retryAfter(sized(300, 300), 5000), WindowRequest::None);
}

TEST(WindowSwitchFollowUp, GivesUpAfterAFewTries) {
  WindowSwitch w;
  w.request(WindowRequest::Window, 0);
  int retries = 0;
  // The wrong size is reported at 0 to 9 ms, well inside the follow-up time, so it is the retry
  // count and not the clock that stops the requests.
  for (int i = 0; i < 10; ++i) {
    retries += w.retryAfter(sized(800, 500), i) == WindowRequest::Window ? 1 : 0;
  }
  EXPECT_EQ(retries, WindowSwitch::kMaxRetries);
  EXPECT_FALSE(w.following());
}

TEST(WindowSwitchFollowUp, FullScreenLostByTheToolkitIsAskedAgain) {
  WindowSwitch w;
  w.request(WindowRequest::FullScreen, 0);
  // Two switches in one pass: the window came back and the toolkit knows it.
  EXPECT_EQ(w.retryAfter(sized(600, 600, 0), 10), WindowRequest::FullScreen);
  EXPECT_EQ(w.retryAfter(sized(kScreenW, kScreenH, 1), 20), WindowRequest::None);
}

// Either sign is enough to count as full screen: the toolkit's flag with a smaller size, or the
// screen's size with the flag at 0. Only when both are missing is the request repeated.
TEST(WindowSwitchFollowUp, FullScreenTheToolkitBelievesInIsLeftAlone) {
  WindowSwitch w;
  w.request(WindowRequest::FullScreen, 0);
  // One monitor of several under a window manager.
  EXPECT_EQ(w.retryAfter(sized(800, 600, 1), 10), WindowRequest::None);
  // The screen's size is full screen whatever the toolkit's flag says.
  EXPECT_EQ(w.retryAfter(sized(kScreenW, kScreenH, 0), 20), WindowRequest::None);
}

TEST(WindowSwitchFollowUp, ANewRequestReplacesTheOldOne) {
  WindowSwitch w;
  w.request(WindowRequest::Window, 0);
  w.request(WindowRequest::FullScreen, 5);
  // Had the window request survived, a screen-sized report would have been answered with Window.
  EXPECT_EQ(w.retryAfter(sized(kScreenW, kScreenH, 1), 10), WindowRequest::None);
  EXPECT_EQ(w.retryAfter(sized(300, 300, 0), 20), WindowRequest::FullScreen);
  // Requesting None cancels the follow-up: the report that brought FullScreen at 20 now brings
  // nothing.
  w.request(WindowRequest::None, 30);
  EXPECT_EQ(w.retryAfter(sized(300, 300, 0), 40), WindowRequest::None);
}

}  // namespace

namespace {

// A cover is owed only when full screen was asked for, the toolkit's flag is set and the size
// falls short of the screen. The manager then decides between Now and LookAgain. Both sides must
// match, so 1024 x 700 is still short.
TEST(WindowSwitchScreenCover, OnlyAFullScreenAskedForWithoutItsSizeIsCovered) {
  const struct {
    const char* what;
    WindowReport report;
    bool asked;
    bool managerRuns;
    ScreenCover owed;
  } cases[] = {
      {"a window, no manager", sized(600, 600, 0), false, false, ScreenCover::Nothing},
      {"a window, a manager", sized(600, 600, 0), false, true, ScreenCover::Nothing},
      {"full screen asked, not yet the toolkit's", sized(600, 600, 0), true, false,
       ScreenCover::Nothing},
      {"the toolkit's alone (switches in one pass)", sized(600, 600, 1), false, false,
       ScreenCover::Nothing},
      {"full screen at the screen's size", sized(kScreenW, kScreenH, 1), true, false,
       ScreenCover::Nothing},
      {"full screen given back by a manager gone", sized(300, 300, 1), true, false,
       ScreenCover::Now},
      {"full screen asked of a manager gone", sized(600, 600, 1), true, false, ScreenCover::Now},
      {"one side short", sized(kScreenW, 700, 1), true, false, ScreenCover::Now},
      {"a manager going, or one monitor of several", sized(300, 300, 1), true, true,
       ScreenCover::LookAgain},
      {"a manager's full screen", sized(kScreenW, kScreenH, 1), true, true, ScreenCover::Nothing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(screenCoverOwed(c.report, c.asked, c.managerRuns), c.owed);
  }
}

}  // namespace
