// The step keys, held down far longer than anyone would: a look's value
// stops at the end of its range, a control's stays a finite float, the
// message is never cut and fits the smallest window, and frames with every
// such value at its extreme draw with no OpenGL error and in bounded work.
#include <GL/freeglut.h>

#include <cmath>
#include <cstring>
#include <string>

#include "app/commands.h"
#include "app/frame.h"
#include "core/frame_state.h"
#include "gl/gl_support.h"
#include "gl/reliability_support.h"
#include "input/input_rules.h"
#include "overlay/text_renderer.h"
#include "platform/window_switch.h"
#include "scene/flower.h"
#include "settings/controls.h"
#include "settings/look.h"

namespace {

using gltest::GlTest;

// Far more repeats than reaching the float range from 1 takes (about 840).
constexpr int kHeldRepeats = 2000;
// The message line's pen advance at glyph height 20, and where it starts.
constexpr int kGlyphAdvance = 9;
constexpr int kMessageX = 10;

struct StepKey {
  const char* label;
  int key;  // a character key, or a special key when special is set
  bool special;
  float* parameter;  // in the look or the controls
  bool grows;
};

const StepKey kStepKeys[] = {
    {"(", '(', false, &controls.lightRotateSpeed, false},
    {")", ')', false, &controls.lightRotateSpeed, true},
    {"+", '+', false, &look.universeMoveSpeed, true},
    {"_", '_', false, &look.universeMoveSpeed, false},
    {"=", '=', false, &look.universeRotateSpeed, true},
    {"-", '-', false, &look.universeRotateSpeed, false},
    {"]", ']', false, &look.objectSize, true},
    {"[", '[', false, &look.objectSize, false},
    {"F1", GLUT_KEY_F1, true, &controls.f1f2Value, false},
    {"F2", GLUT_KEY_F2, true, &controls.f1f2Value, true},
    {"F4", GLUT_KEY_F4, true, &controls.f3f4Value, true},
    {"F6", GLUT_KEY_F6, true, &controls.f5f6Value, true},
    {"F8", GLUT_KEY_F8, true, &controls.f7f8Value, true},
    {"Right", GLUT_KEY_RIGHT, true, &controls.arrowX, true},
    {"Left", GLUT_KEY_LEFT, true, &controls.arrowX, false},
    {"Up", GLUT_KEY_UP, true, &look.arrowY, true},
    {"Down", GLUT_KEY_DOWN, true, &look.arrowY, false},
    {"Page Up", GLUT_KEY_PAGE_UP, true, &look.mainSpeed, true},
    {"Page Down", GLUT_KEY_PAGE_DOWN, true, &look.mainSpeed, false},
    {"Home", GLUT_KEY_HOME, true, &look.petalFactor, true},
    {"End", GLUT_KEY_END, true, &look.petalFactor, false},
};

void press(const StepKey& k) {
  if (k.special) {
    onSpecialKey(k.key, 0, 0);
  } else {
    onKeyboard(static_cast<unsigned char>(k.key), 0, 0);
  }
}

// Every step key that grows its value, held until long past the float range.
void holdEveryGrowingKey() {
  for (const StepKey& k : kStepKeys) {
    if (!k.grows) continue;
    for (int i = 0; i < kHeldRepeats; ++i) press(k);
  }
}

int petalsDrawn = 0;
void countPetal(float, float, float) {
  ++petalsDrawn;
}

class ReliabilityLimits : public GlTest {
 protected:
  void TearDown() override { glutSetCursor(GLUT_CURSOR_INHERIT); }
};

TEST_F(ReliabilityLimits, HeldStepKeysStayFiniteWithAMessageThatFitsItsLine) {
  for (const StepKey& k : kStepKeys) {
    SCOPED_TRACE(k.label);
    gltest::resetWorld();
    for (int i = 0; i < kHeldRepeats; ++i) press(k);
    const float value = *k.parameter;
    ASSERT_TRUE(std::isfinite(value)) << value;
    LookRange range{};
    const bool inLook = lookRangeOf(look, k.parameter, range);
    if (inLook && (k.grows || range.lowest > 0)) {
      EXPECT_EQ(value, k.grows ? range.highest : range.lowest) << "held at the range's end";
    } else if (k.grows) {
      EXPECT_EQ(value, kMaxScaledValue) << "held at the largest stepped value";
    } else {
      EXPECT_GE(value, 0.0f);
      EXPECT_LT(value, 1e-30f);
    }
    const std::string text = textRenderer.messageText;
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n') << "the message was cut: " << text;
    EXPECT_LE(kMessageX + kGlyphAdvance * static_cast<int>(text.size()),
              WindowSwitch::kWindowedSize)
        << text;
    EXPECT_EQ(reliability::stateViolation(), "");
  }
}

TEST_F(ReliabilityLimits, AStepDownFromTheLargestValueIsAnOrdinaryStepAgain) {
  controls.arrowX = kMaxScaledValue;
  onSpecialKey(GLUT_KEY_LEFT, 0, 0);
  EXPECT_FLOAT_EQ(controls.arrowX, kMaxScaledValue * 0.9f);
  onSpecialKey(GLUT_KEY_RIGHT, 0, 0);
  EXPECT_LE(controls.arrowX, kMaxScaledValue);
  EXPECT_GT(controls.arrowX, kMaxScaledValue * 0.99f);
  // A look's value past its range (only a bug could put it there) comes
  // back to the range's end at the first step.
  look.mainSpeed = kMaxScaledValue;
  onSpecialKey(GLUT_KEY_PAGE_DOWN, 0, 0);
  EXPECT_EQ(look.mainSpeed, 4.0f);
}

TEST_F(ReliabilityLimits, FramesAtEveryExtremeDrawCleanlyAndInBoundedWork) {
  reliability::GlErrorWatch watch;
  holdEveryGrowingKey();
  for (int i = 0; i < 200; ++i) onKeyboard('>', 0, 0);  // tessellation 100
  onKeyboard('}', 0, 0);
  int nowMs = 20000;
  struct Mode {
    int polygonMode, fogOn, blanking, letterbox, cameraMode;
  };
  for (const Mode m : {Mode{0, 1, 0, 6, 0}, Mode{1, 0, 1, 0, 1}, Mode{2, 1, 1, 3, 0}}) {
    SCOPED_TRACE(m.polygonMode);
    look.polygonMode = m.polygonMode;
    look.fogOn = m.fogOn;
    look.blanking = m.blanking;
    look.letterbox = m.letterbox;
    controls.cameraMode = m.cameraMode;
    pointer.pointerDX = 300;
    pointer.pointerDY = -200;
    nowMs += 40;
    ASSERT_EQ(stepFrame(nowMs), FrameEnd::Continue);
    finishFrame();
    EXPECT_EQ(reliability::drainGlErrors(), 0);
    EXPECT_EQ(watch.errors(), 0) << watch.firstError();
    EXPECT_EQ(reliability::stateViolation(), "");
  }
  // Home stops at the petals' range, so a frame stays bounded work however
  // long it was held.
  petalsDrawn = 0;
  drawFlowerWith(countPetal);
  EXPECT_EQ(petalsDrawn, 100);
  EXPECT_LE(petalsDrawn, kMaxPetals);
  EXPECT_EQ(reliability::drainGlErrors(), 0);

  // And the other extreme: every step key held down the other way.
  gltest::resetWorld();
  for (const StepKey& k : kStepKeys) {
    if (k.grows) continue;
    for (int i = 0; i < kHeldRepeats; ++i) press(k);
  }
  for (int frame = 0; frame < 3; ++frame) {
    nowMs += 40;
    ASSERT_EQ(stepFrame(nowMs), FrameEnd::Continue);
    finishFrame();
  }
  petalsDrawn = 0;
  drawFlowerWith(countPetal);
  EXPECT_LE(petalsDrawn, 1) << "a tiny factor left: one petal at most";
  EXPECT_EQ(reliability::drainGlErrors(), 0);
  EXPECT_EQ(watch.errors(), 0) << watch.firstError();
  EXPECT_EQ(reliability::stateViolation(), "");
}

}  // namespace
