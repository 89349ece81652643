// The pace of the animated flare texture and where the flying title goes.
#include <gtest/gtest.h>

#include <vector>

#include "app/draw_scene.h"
#include "scene/camera.h"

namespace {

TEST(AnimationTimer, StepsOnceTheDeltasAddUpToMoreThanSeventyMs) {
  const struct {
    float delta;
    std::vector<bool> steps;
  } cases[] = {
      {0.05f, {false, true, false, true, false, true}},
      {0.1f, {true, true, true}},
      {0.02f, {false, false, false, true, false, false, false, true}},
      {0.036f, {false, true, false, true}},  // 0.072 is past the step
      {0.071f, {true, true, true}},
      {0.069f, {false, true, false, true}},
      {0.0f, {false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delta);
    float timer = 0;
    for (size_t frame = 0; frame < c.steps.size(); ++frame) {
      EXPECT_EQ(advanceAnimationTimer(timer, c.delta), c.steps[frame]) << "frame " << frame + 1;
      if (c.steps[frame]) {
        EXPECT_EQ(timer, 0.0f);  // the remainder is dropped
      }
    }
  }
}

// The title crosses the width in eight seconds and isn't stopped at the right edge: 9.99 / 8 x 800
// gives 999 in an 800-wide window. The height is cut to a whole pixel, 0.9 x 768 = 691.2 becoming
// 691.
TEST(FlyingTitle, SlidesFromTheLeftEdgeAtNinetyPercentDown) {
  const struct {
    float seconds;
    int width, height, x, y;
  } cases[] = {{4.0f, 800, 600, 400, 540},
               {0.0f, 1024, 768, 0, 691},
               {8.0f, 1024, 768, 1024, 691},
               {9.99f, 800, 600, 999, 540}};
  for (const auto& c : cases) {
    const TitlePlacement p = titlePlacement(c.seconds, c.width, c.height);
    EXPECT_EQ(p.x, c.x) << c.seconds;
    EXPECT_EQ(p.y, c.y) << c.seconds;
  }
}

}  // namespace
