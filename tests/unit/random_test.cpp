/*
 * Pins the random generator to exact values, since its sequence depends only on the seed. The
 * integer and scaled draws advance one shared state, so each test seeds it before drawing.
 */
#include "settings/random.h"

#include <gtest/gtest.h>

TEST(RandomGenerator, FirstDrawsFromTheStartStateAreFixed) {
  seedRandom(1);
  EXPECT_EQ(nextRandom(), 41);
  EXPECT_EQ(nextRandom(), 18467);
  EXPECT_EQ(nextRandom(), 6334);
}

TEST(RandomGenerator, StateFollowsTheRecurrenceModuloTwoToThe32) {
  seedRandom(0xFFFFFFFFu);
  nextRandom();
  // The unsigned product wraps: 0xFFFFFFFF acts as -1, giving 2531011 - 214013 = 2316998.
  EXPECT_EQ(randomState(), 0xFFFFFFFFu * 214013u + 2531011u);
  seedRandom(12345);
  const int a = nextRandom(), b = nextRandom();
  seedRandom(12345);
  EXPECT_EQ(nextRandom(), a);
  EXPECT_EQ(nextRandom(), b);
}

TEST(RandomGenerator, UniformDrawStaysBelowItsRange) {
  // 32767 is the largest draw: find a state that yields it and check the value.
  double largest = 0;
  seedRandom(7);
  // That is about nine draws for each of the 32768 values.
  for (int i = 0; i < 300000; ++i) {
    const double v = random(360);
    ASSERT_GE(v, 0.0);
    ASSERT_LT(v, 360.0);
    if (v > largest) largest = v;
  }
  EXPECT_DOUBLE_EQ(largest, 32767 / 32768.0 * 360);
}

TEST(RandomGenerator, UniformDrawIsTheScaledInteger) {
  seedRandom(1);
  EXPECT_DOUBLE_EQ(random(1.0), 41 / 32768.0);
  EXPECT_DOUBLE_EQ(random(0.01), 18467 / 32768.0 * 0.01);
}
