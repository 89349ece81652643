/*
 * Turns start options, window ids, visual traits and X error codes into small verdicts for the
 * caller to act on. No state is kept between calls, so one answer never depends on an earlier one.
 * Within the file the one chain is loopErrorEnd, which asks errorMeansGone and maps its answer to
 * an exit status.
 */
#include "platform/saver_rules.h"

#include "platform/command_line.h"
#include "platform/pacing.h"

int64_t framePeriodFor(const StartOptions& start) {
  if (start.maxFps > 0) return framePeriodUs(start.maxFps);
  // Zero is a real choice here: a delay of 0 lifts the given window's default, while a negative
  // one falls through to it.
  if (start.delayUs >= 0) return start.delayUs;
  return start.given == GivenWindow::Own ? 0 : kGivenWindowDelayUs;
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
  return v.useGl != 0 && v.rgba != 0 && v.doubleBuffer != 0 && v.depthBits >= 16 &&
         v.windowDepth == v.colourBits;
}

StepOutcome judgeSetUpStep(bool errorSeen, bool givenStillThere) {
  if (!givenStillThere) return StepOutcome::Gone;
  return errorSeen ? StepOutcome::Failed : StepOutcome::Done;
}

bool errorMeansGone(const LoopError& e, int glxErrorBase, unsigned long given,
                    unsigned long drawn) {
  const bool noSuchWindow =
      e.errorCode == kBadWindowCode || e.errorCode == kBadDrawableCode ||
      (glxErrorBase > 0 && e.errorCode == glxErrorBase + kGlxBadDrawableOffset);
  // Zero is ruled out first, or an error naming no resource would match an id that is itself 0.
  return noSuchWindow && e.resource != 0 && (e.resource == given || e.resource == drawn);
}

LoopErrorEnd loopErrorEnd(const LoopError& e, int glxErrorBase, unsigned long given,
                          unsigned long drawn) {
  if (errorMeansGone(e, glxErrorBase, given, drawn)) return {0, false};
  return {1, true};
}

bool givenWindowSeen(bool viewable, bool fullyObscured) {
  return viewable && !fullyObscured;
}

ChildPlacement placeChild(bool parentIsRoot) {
  return {parentIsRoot, parentIsRoot};
}

bool lowerAgain(unsigned long child, unsigned long restacked, bool restackedToBottom) {
  // The child moved off the bottom, or a sibling moved beneath it, calls for lowering.
  return restacked == child ? !restackedToBottom : restackedToBottom;
}
