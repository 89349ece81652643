// The frame's pure decisions, apart from the frame driver so that each is
// checked on its own: the clock's gap and delta, the letterbox, the fades
// and the exit, the frame-rate schedule, the title's flight and the flare's
// animation step.
#include "app/frame_rules.h"

#include <cstdint>

#include "core/frame_state.h"
#include "settings/controls.h"

namespace {
constexpr int kMaxFrameGapMs = 100;
constexpr float kStallFrameDelta = 0.05f;
constexpr double kLetterboxStep = 0.05;
constexpr double kLetterboxFovReduction = 29.0;
constexpr double kAnimationStepSeconds = 0.07;
constexpr float kTitleCrossingSeconds = 8.0f;
}  // namespace

int frameGapMs(int previousMs, int nowMs) {
  // Unsigned subtraction carries the gap across the clock's wrap.
  const auto gap =
      static_cast<int32_t>(static_cast<uint32_t>(nowMs) - static_cast<uint32_t>(previousMs));
  return gap < 0 ? 0 : gap;
}

float clampFrameDelta(int gapMs) {
  // A gap longer than a tenth of a second (set-up, a stall, a dragged
  // window) counts as 0.05 s rather than 0.1 s.
  if (gapMs > kMaxFrameGapMs) return kStallFrameDelta;
  return static_cast<float>(gapMs * 0.001);
}

LetterboxViewport letterboxViewport(int letterbox, int height) {
  const double f = letterbox * kLetterboxStep;
  const int16_t y0 = static_cast<int16_t>(static_cast<int>(f * height));
  const int16_t y1 = static_cast<int16_t>(static_cast<int>((1 - f) * height));
  return {y0, y1 - y0};
}

double letterboxFov(float fov, int letterbox) {
  return fov - letterbox / 6.0 * kLetterboxFovReduction;
}

float fadeInAlpha(float seconds) {
  if (seconds >= kFadeSeconds) return -1.0f;
  return 1 - seconds / kFadeSeconds;
}

bool exitUnderWay() {
  return controls.exiting != 0;
}

bool exitDue(bool underWay, float startSeconds, double nowSeconds) {
  // In float, as the frame's own clock is, so a frame and a wake between
  // frames agree on the very frame the fade ends.
  const float now = static_cast<float>(nowSeconds);
  return underWay && fadeInAlpha(now) < 0 && now - startSeconds > kFadeSeconds;
}

double clockSecondsAt(int nowMs) {
  return (frameClock.clockMs + frameGapMs(frameClock.lastFrameMs, nowMs)) * 0.001;
}

void restartFrameRate(double nowSeconds) {
  frameClock.nextFpsUpdate = nowSeconds + 1.0;
  frameClock.framesThisSecond = 0;
}

bool advanceAnimationTimer(float& timer, float delta) {
  timer += delta;
  if (timer > kAnimationStepSeconds) {
    timer = 0;
    return true;
  }
  return false;
}

TitlePlacement titlePlacement(float seconds, int width, int height) {
  return {static_cast<int>(seconds / kTitleCrossingSeconds * width),
          static_cast<int>(height * 0.9)};
}
