#include "input/input_rules.h"

#include <GL/freeglut.h>

#include <cstdlib>

float scaled(float value, double factor) {
  const double product = value * factor;
  if (product > kMaxScaledValue) return kMaxScaledValue;
  if (product < -kMaxScaledValue) return -kMaxScaledValue;
  return static_cast<float>(product);
}

int nextLetterboxStep(int letterboxStep, int letterbox) {
  if (std::abs(letterboxStep) != letterbox) letterboxStep = letterbox;
  return letterboxStep == 6 ? -5 : letterboxStep + 1;
}

int cursorFor(int panelOpen, int fullScreen, int cameraMode) {
  if (panelOpen) return GLUT_CURSOR_LEFT_ARROW;
  if (fullScreen || cameraMode != 0) return GLUT_CURSOR_NONE;
  return GLUT_CURSOR_LEFT_ARROW;
}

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
