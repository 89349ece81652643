/*
 * Stores the desktop's scale as given; fitting it to a height is a separate call.
 */
#include "core/overlay_fit.h"

namespace {
int keptDesktopScale = 1;
}  // namespace

int fitScaleToWindow(int scale, int windowHeight) {
  // A height of 1300 takes 4 down to 2, since 1300 / 3 is only 433.
  int s = scale < 1 ? 1 : scale;
  while (s > 1 && windowHeight / s < kMinLogicalHeight) --s;
  return s;
}

void keepDesktopScale(int scale) {
  keptDesktopScale = scale;
}

int currentDesktopScale() {
  return keptDesktopScale;
}
