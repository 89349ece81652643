#include "input/input_rules.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

// The products are taken in double and stored as float. In float
// arithmetic the results would be one unit in the last place higher
// (0.99999994 and 0.99999845), which these exact checks tell apart.
TEST(InputSteps, StepDownThenUpLeavesTheFloatNearest0_9999999) {
  const float back = scaled(scaled(1.0f, kStepDown), kStepUp);
  EXPECT_EQ(back, static_cast<float>(0.9999999));
  EXPECT_LT(back, 1.0f);
}

TEST(InputSteps, LimitedStepsGive0_9999985FromOne) {
  const float f = scaled(scaled(1.0f, kSizeStepDown), kLimitedStepUp);
  EXPECT_EQ(f, static_cast<float>(0.9999985));
  EXPECT_LT(f, 1.0f);
}

// Presses of l: the letterbox each press leaves, with the step it comes from.
std::vector<int> letterboxPresses(int& step, int& letterbox, int presses) {
  std::vector<int> seen;
  for (int i = 0; i < presses; ++i) {
    step = nextLetterboxStep(step, letterbox);
    letterbox = std::abs(step);
    seen.push_back(letterbox);
  }
  return seen;
}

TEST(LetterboxCycle, FourteenPressesFromZeroGrowShrinkAndGrowAgain) {
  int step = 0, letterbox = 0;
  EXPECT_EQ(letterboxPresses(step, letterbox, 14),
            (std::vector<int>{1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1, 0, 1, 2}));
}

TEST(LetterboxCycle, ValueChangedBehindItsBackRestartsOnTheGrowingSide) {
  int step = 0, letterbox = 0;
  letterboxPresses(step, letterbox, 8);  // 1 ... 6, 5, 4: shrinking
  ASSERT_EQ(step, -4);
  letterbox = 3;  // the panel
  EXPECT_EQ(letterboxPresses(step, letterbox, 1), std::vector<int>{4});

  // A reset puts letterbox to 0 while the cycle stood at -2.
  step = -2;
  letterbox = 0;
  EXPECT_EQ(letterboxPresses(step, letterbox, 2), (std::vector<int>{1, 2}));
}

TEST(LetterboxCycle, ShrinkingStepThatMatchesTheValueIsKept) {
  int step = -3, letterbox = 3;
  EXPECT_EQ(letterboxPresses(step, letterbox, 3), (std::vector<int>{2, 1, 0}));
}

TEST(CursorRule, EveryCase) {
  struct Case {
    int panelOpen, fullScreen, cameraMode, cursor;
  };
  const Case cases[] = {
      {1, 1, 1, GLUT_CURSOR_LEFT_ARROW}, {1, 0, 0, GLUT_CURSOR_LEFT_ARROW},
      {1, 1, 0, GLUT_CURSOR_LEFT_ARROW}, {0, 1, 0, GLUT_CURSOR_NONE},
      {0, 0, 1, GLUT_CURSOR_NONE},       {0, 1, 1, GLUT_CURSOR_NONE},
      {0, 0, 0, GLUT_CURSOR_LEFT_ARROW},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cursorFor(c.panelOpen, c.fullScreen, c.cameraMode), c.cursor)
        << "panel " << c.panelOpen << " full " << c.fullScreen << " camera " << c.cameraMode;
  }
}
