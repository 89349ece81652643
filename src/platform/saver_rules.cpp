#include "platform/saver_rules.h"

int frameCapFor(const StartOptions& start) {
  if (start.maxFps > 0) return start.maxFps;
  return start.given == GivenWindow::None ? 0 : kGivenWindowMaxFps;
}

PickedWindow pickRootWindow(const char* xscreensaverWindow, unsigned long rootWindow) {
  if (xscreensaverWindow == nullptr || xscreensaverWindow[0] == '\0') {
    return {WindowPick::Found, rootWindow};
  }
  unsigned long id = 0;
  if (!readWindowId(xscreensaverWindow, id)) return {WindowPick::Unusable, 0};
  return {WindowPick::Found, id};
}

bool signalEndsRun(int signalNumber) {
  for (int s : kEndSignals) {
    if (s == signalNumber) return true;
  }
  return false;
}

bool visualHoldsFrames(const VisualTraits& v) {
  return v.useGl != 0 && v.rgba != 0 && v.doubleBuffer != 0 && v.depthBits >= 16;
}
