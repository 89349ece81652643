// The window switch and its follow-up (see window_switch.h). The decision
// is WindowSwitch, pure; the glue asks the window through the seam.
#include "platform/window_switch.h"

#include "core/window.h"

namespace {
WindowSwitch windowSwitch;
}  // namespace

void WindowSwitch::request(WindowRequest target, int nowMs) {
  target_ = target;
  requestMs_ = nowMs;
  retriesLeft_ = kMaxRetries;
}

WindowRequest WindowSwitch::retryAfter(const WindowReport& report, int nowMs) {
  if (target_ == WindowRequest::None) return WindowRequest::None;
  if (retriesLeft_ == 0 || nowMs - requestMs_ > kFollowMs) {
    target_ = WindowRequest::None;
    return WindowRequest::None;
  }
  // Arriving at the asked size does not end the follow-up: a window
  // manager's late restore may still come after it.
  bool arrived = false;
  if (target_ == WindowRequest::Window) {
    arrived = report.width == kWindowedSize && report.height == kWindowedSize;
  } else {
    // A full screen the toolkit believes in is left alone even if its size
    // is not the screen's (one monitor of several).
    arrived = report.toolkitFullScreen != 0 ||
              (report.width == report.screenWidth && report.height == report.screenHeight);
  }
  if (arrived) return WindowRequest::None;
  --retriesLeft_;
  return target_;
}

ScreenCover screenCoverOwed(const WindowReport& report, bool fullScreenAsked, bool managerRuns) {
  if (!fullScreenAsked || report.toolkitFullScreen == 0) return ScreenCover::Nothing;
  if (report.width == report.screenWidth && report.height == report.screenHeight) {
    return ScreenCover::Nothing;
  }
  // A manager on its way out gives the window back before its check
  // window goes: the answer may change in a moment.
  return managerRuns ? ScreenCover::LookAgain : ScreenCover::Now;
}

void followSwitchToWindowed() {
  reshapeWindow(WindowSwitch::kWindowedSize, WindowSwitch::kWindowedSize);
  windowSwitch.request(WindowRequest::Window, windowClockMs());
}

void followSwitchToFullScreen() {
  makeWindowFullScreen();
  windowSwitch.request(WindowRequest::FullScreen, windowClockMs());
}

void onWindowResized(int width, int height) {
  WindowReport report = {width, height, 0, 0, windowFullScreenState()};
  screenSize(report.screenWidth, report.screenHeight);
  switch (windowSwitch.retryAfter(report, windowClockMs())) {
    case WindowRequest::Window:
      reshapeWindow(WindowSwitch::kWindowedSize, WindowSwitch::kWindowedSize);
      break;
    case WindowRequest::FullScreen:
      // The screen size first: the toolkit may still hold a resize to the
      // old window size, which would otherwise follow the switch.
      reshapeWindow(report.screenWidth, report.screenHeight);
      makeWindowFullScreen();
      break;
    case WindowRequest::None:
      break;
  }
}
