// The multiplicative steps of the keys over their whole range: from any
// float, a run of steps in either direction stays finite, stops at the
// saturation value going up and settles on a tiny float going down.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "input/input_rules.h"

namespace {

TEST(ReliabilitySteps, RunsOfStepsUpStopAtTheSaturationValue) {
  struct Case {
    float start;
    double factor;
  };
  const float big = std::numeric_limits<float>::max();
  for (const Case c : {Case{1.0f, kStepUp}, Case{1.0f, kSizeStepUp}, Case{-1.0f, kStepUp},
                       Case{big, kStepDown}, Case{-big, kStepDown}, Case{big, kStepUp}}) {
    float v = c.start;
    bool reached = false;
    for (int i = 0; i < 5000; ++i) {
      v = scaled(v, c.factor);
      ASSERT_TRUE(std::isfinite(v)) << c.start << " x " << c.factor << " after " << i + 1;
      ASSERT_LE(std::fabs(v), kMaxScaledValue);
      reached = reached || std::fabs(v) == kMaxScaledValue;
    }
    EXPECT_TRUE(reached || std::fabs(v) < 1) << c.start << " x " << c.factor;
  }
  // From 1, the step up reaches the top in about 200 presses and stays.
  float v = 1;
  int presses = 0;
  while (v < kMaxScaledValue && presses < 1000) {
    v = scaled(v, kStepUp);
    ++presses;
  }
  EXPECT_EQ(v, kMaxScaledValue);
  EXPECT_EQ(presses, 197);
  EXPECT_EQ(scaled(v, kStepUp), kMaxScaledValue);
}

TEST(ReliabilitySteps, BelowTheSaturationValueAStepIsTheOrdinaryProduct) {
  for (float v : {1.0f, 0.5f, 123.25f, 9.0e8f, -3.0f, 1.0e-30f}) {
    for (double f : {kStepDown, kStepUp, kSizeStepDown, kSizeStepUp, kLimitedStepUp}) {
      const double product = v * f;
      if (std::fabs(product) > kMaxScaledValue) continue;
      EXPECT_EQ(scaled(v, f), static_cast<float>(product)) << v << " x " << f;
    }
  }
}

TEST(ReliabilitySteps, RunsOfStepsDownSettleOnATinyPositiveFloat) {
  // Near the bottom of the float range rounding keeps the value where it
  // is (0.9 of 4 times the smallest float rounds back to 4 times it): the
  // value never reaches 0 and never goes negative, finite and harmless to
  // every reader.
  for (double f : {kStepDown, kSizeStepDown}) {
    float v = 1;
    for (int i = 0; i < 5000; ++i) v = scaled(v, f);
    EXPECT_GT(v, 0.0f) << f;
    EXPECT_LT(v, 1e-43f) << f;
    EXPECT_EQ(scaled(v, f), v) << "a fixed point of the step " << f;
  }
}

}  // namespace
