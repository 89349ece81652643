#include "core/overlay_fit.h"

namespace {
int keptDesktopScale = 1;
}  // namespace

int fitScaleToWindow(int scale, int windowWidth, int windowHeight) {
  int s = scale < 1 ? 1 : scale;
  while (s > 1 && (windowWidth / s < kMinLogicalSize || windowHeight / s < kMinLogicalSize)) --s;
  return s;
}

void keepDesktopScale(int scale) {
  keptDesktopScale = scale;
}

int currentDesktopScale() {
  return keptDesktopScale;
}
