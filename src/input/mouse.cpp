// Special keys, the mouse and the cursor. The special keys scale one
// parameter each and report it; the mouse only records where the pointer is
// (as an offset from pointerCentre), that a warp is due, and the left
// button; the manual camera and the panel read them once per frame.
//
// Writes: the Settings members of the special keys, pointerDX, pointerDY,
// warpPending, leftButtonDown and panelOpen; the cursor, only through
// updateCursor.
#include "input/mouse.h"

#include <GL/freeglut.h>

#include "core/frame_state.h"
#include "core/window.h"
#include "input/input_rules.h"
#include "overlay/text_renderer.h"
#include "settings/settings.h"

namespace {
constexpr float kMinFogDistance = 0.01f;
constexpr float kMaxFogDistance = 4.0f;

// A special key without a limit: one parameter, one factor, one format.
struct SpecialKeyStep {
  int key;
  float Settings::*parameter;
  double factor;
  const char* format;
};

constexpr SpecialKeyStep kSpecialKeySteps[] = {
    {GLUT_KEY_F1, &Settings::f1f2Value, kStepDown, "F1/F2: %4.2f\n"},
    {GLUT_KEY_F2, &Settings::f1f2Value, kStepUp, "F1/F2: %4.2f\n"},
    {GLUT_KEY_F3, &Settings::f3f4Value, kStepDown, "F3/F4: %4.2f\n"},
    {GLUT_KEY_F4, &Settings::f3f4Value, kStepUp, "F3/F4: %4.2f\n"},
    {GLUT_KEY_F5, &Settings::f5f6Value, kStepDown, "F5/F6: %4.2f\n"},
    {GLUT_KEY_F6, &Settings::f5f6Value, kStepUp, "F5/F6: %4.2f\n"},
    {GLUT_KEY_F7, &Settings::f7f8Value, kStepDown, "F7/F8: %4.2f\n"},
    {GLUT_KEY_F8, &Settings::f7f8Value, kStepUp, "F7/F8: %4.2f\n"},
    {GLUT_KEY_LEFT, &Settings::arrowX, kStepDown, "ArrowX: %4.2f\n"},
    {GLUT_KEY_UP, &Settings::arrowY, kStepUp, "ArrowY: %4.2f\n"},
    {GLUT_KEY_RIGHT, &Settings::arrowX, kStepUp, "ArrowX: %4.2f\n"},
    {GLUT_KEY_DOWN, &Settings::arrowY, kStepDown, "ArrowY: %4.2f\n"},
    {GLUT_KEY_PAGE_UP, &Settings::mainSpeed, kStepUp, "Main Speed: %4.2f\n"},
    {GLUT_KEY_PAGE_DOWN, &Settings::mainSpeed, kStepDown, "Main Speed: %4.2f\n"},
    {GLUT_KEY_HOME, &Settings::petalFactor, kStepUp, "Home/End: %4.2f\n"},
    {GLUT_KEY_END, &Settings::petalFactor, kStepDown, "Home/End: %4.2f\n"},
};

void showFog() {
  textRenderer.showMessageFloat("Fog: %4.2f\n", settings.fogDistance);
}

void showBlanking() {
  textRenderer.showMessageFloat("Blanking Percentage: %4.2f\n",
                                100.0 * settings.blankingPercentage);
}
}  // namespace

void onSpecialKey(int key, int, int) {
  Settings& s = settings;
  switch (key) {
    case GLUT_KEY_F9:
      s.fogDistance = scaled(s.fogDistance, kSizeStepDown);
      if (s.fogDistance < kMinFogDistance) s.fogDistance = kMinFogDistance;
      showFog();
      s.fogOn = 1;
      return;
    case GLUT_KEY_F10:
      s.fogDistance = scaled(s.fogDistance, kLimitedStepUp);
      if (s.fogDistance > kMaxFogDistance) s.fogDistance = kMaxFogDistance;
      showFog();
      s.fogOn = 1;
      return;
    case GLUT_KEY_F11:
      // Any value it leaves is below 1, so F11 always turns the trails on.
      s.blankingPercentage = scaled(s.blankingPercentage, kSizeStepDown);
      if (s.blankingPercentage < 0) s.blankingPercentage = 0;
      if (s.blankingPercentage < 1) s.blanking = 0;
      showBlanking();
      return;
    case GLUT_KEY_F12:
      // Only reaching 1 turns them off again.
      s.blankingPercentage = scaled(s.blankingPercentage, kLimitedStepUp);
      if (s.blankingPercentage >= 1) {
        s.blankingPercentage = 1;
        s.blanking = 1;
      }
      showBlanking();
      return;
    default:
      break;
  }
  for (const SpecialKeyStep& step : kSpecialKeySteps) {
    if (step.key != key) continue;
    float& value = s.*step.parameter;
    value = scaled(value, step.factor);
    textRenderer.showMessageFloat(step.format, value);
    return;
  }
}

void onSpecialKeyUp(int, int, int) {}

void onMouseButton(int button, int state, int x, int y) {
  if (button == GLUT_LEFT_BUTTON) {
    if (state == GLUT_DOWN) leftButtonDown = 1;
    if (state == GLUT_UP) leftButtonDown = 0;
  }
  if (button == GLUT_RIGHT_BUTTON && state == GLUT_DOWN) {
    panelOpen = !panelOpen;
    updateCursor();
  }
  // Every button, the middle one and the wheel included, moves the pointer.
  pointerDX = x - kPointerCentreX;
  pointerDY = y - kPointerCentreY;
  warpPending = 1;
}

void onMouseMotion(int x, int y) {
  warpPending = 1;
  pointerDX = x - kPointerCentreX;
  pointerDY = y - kPointerCentreY;
}

void updateCursor() {
  setWindowCursor(cursorFor(panelOpen, settings.fullScreen, settings.cameraMode));
}
