// The e2e tests' line fit, on lines known beforehand: the fade's pace and
// the title's speed are read through it.
#include <gtest/gtest.h>

#include <vector>

#include "e2e/support/clock.h"

TEST(SupportClock, FitsALineAndRefusesTooFewPoints) {
  const struct {
    const char* name;
    std::vector<double> x, y;
    bool valid;
    double slope, intercept;
  } cases[] = {
      {"exact", {0, 1, 2, 3}, {1, 3, 5, 7}, true, 2, 1},
      {"falling", {10, 11, 12}, {1, 0.5, 0}, true, -0.5, 6},
      {"noise around a line", {0, 1, 2, 3}, {0.1, 0.9, 2.1, 2.9}, true, 0.96, 0.06},
      {"one point", {1}, {1}, false, 0, 0},
      {"all x equal", {2, 2, 2}, {1, 2, 3}, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const e2e::Line line = e2e::fitLine(c.x, c.y);
    EXPECT_EQ(line.valid, c.valid);
    if (!c.valid) continue;
    EXPECT_NEAR(line.slope, c.slope, 1e-9);
    EXPECT_NEAR(line.intercept, c.intercept, 1e-9);
  }
}
