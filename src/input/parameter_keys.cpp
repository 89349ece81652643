// The special keys. Most scale one parameter and report it, a look's
// stopping at the end of its member's range; the fog and trail keys also
// switch the effect they belong to.
//
// Writes: the look (spread, main speed, petals, fog, trails) and the
// values the controls only report (arrowX, the F-key values).
#include "input/parameter_keys.h"

#include <GL/freeglut.h>

#include "input/input_rules.h"
#include "overlay/message.h"
#include "settings/controls.h"
#include "settings/look.h"

namespace {
// A special key that only steps: one parameter, one factor, one format.
struct SpecialKeyStep {
  int key;
  float* parameter;
  double factor;
  const char* format;
};

const SpecialKeyStep kSpecialKeySteps[] = {
    {GLUT_KEY_F1, &controls.f1f2Value, kStepDown, "F1/F2: %4.2f\n"},
    {GLUT_KEY_F2, &controls.f1f2Value, kStepUp, "F1/F2: %4.2f\n"},
    {GLUT_KEY_F3, &controls.f3f4Value, kStepDown, "F3/F4: %4.2f\n"},
    {GLUT_KEY_F4, &controls.f3f4Value, kStepUp, "F3/F4: %4.2f\n"},
    {GLUT_KEY_F5, &controls.f5f6Value, kStepDown, "F5/F6: %4.2f\n"},
    {GLUT_KEY_F6, &controls.f5f6Value, kStepUp, "F5/F6: %4.2f\n"},
    {GLUT_KEY_F7, &controls.f7f8Value, kStepDown, "F7/F8: %4.2f\n"},
    {GLUT_KEY_F8, &controls.f7f8Value, kStepUp, "F7/F8: %4.2f\n"},
    {GLUT_KEY_LEFT, &controls.arrowX, kStepDown, "ArrowX: %4.2f\n"},
    {GLUT_KEY_UP, &look.arrowY, kStepUp, "ArrowY: %4.2f\n"},
    {GLUT_KEY_RIGHT, &controls.arrowX, kStepUp, "ArrowX: %4.2f\n"},
    {GLUT_KEY_DOWN, &look.arrowY, kStepDown, "ArrowY: %4.2f\n"},
    {GLUT_KEY_PAGE_UP, &look.mainSpeed, kStepUp, "Main Speed: %4.2f\n"},
    {GLUT_KEY_PAGE_DOWN, &look.mainSpeed, kStepDown, "Main Speed: %4.2f\n"},
    {GLUT_KEY_HOME, &look.petalFactor, kStepUp, "Home/End: %4.2f\n"},
    {GLUT_KEY_END, &look.petalFactor, kStepDown, "Home/End: %4.2f\n"},
};

// F9 and F10 move the fog and turn it on, whichever way they move it.
void stepFog(Outcome& out, double factor) {
  look.fogDistance = scaled(look.fogDistance, factor);
  holdInLookRange(look, look.fogDistance);
  showFloat(out, "Fog: %4.2f\n", look.fogDistance);
  look.fogOn = 1;
}

void showBlanking(Outcome& out) {
  showFloat(out, "Blanking Percentage: %4.2f\n", 100.0 * look.blankingPercentage);
}
}  // namespace

Outcome pressSpecialKey(int key) {
  Outcome out;
  Look& l = look;
  switch (key) {
    case GLUT_KEY_F9:
      stepFog(out, kSizeStepDown);
      return out;
    case GLUT_KEY_F10:
      stepFog(out, kLimitedStepUp);
      return out;
    case GLUT_KEY_F11:
      // Any value it leaves is below 1, so F11 always turns the trails on.
      l.blankingPercentage = scaled(l.blankingPercentage, kSizeStepDown);
      holdInLookRange(l, l.blankingPercentage);
      if (l.blankingPercentage < 1) l.blanking = 0;
      showBlanking(out);
      return out;
    case GLUT_KEY_F12:
      // Only reaching 1 turns them off again.
      l.blankingPercentage = scaled(l.blankingPercentage, kLimitedStepUp);
      holdInLookRange(l, l.blankingPercentage);
      if (l.blankingPercentage >= 1) l.blanking = 1;
      showBlanking(out);
      return out;
    default:
      break;
  }
  for (const SpecialKeyStep& step : kSpecialKeySteps) {
    if (step.key != key) continue;
    float& value = *step.parameter;
    value = scaled(value, step.factor);
    holdInLookRange(look, value);
    showFloat(out, step.format, value);
    return out;
  }
  return out;
}
