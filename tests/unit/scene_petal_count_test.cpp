// The petal count: how many petals a factor gives, and the factor that
// --petals N writes, which must give exactly N under the flower's own
// comparison for every N the option takes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "scene/flower.h"
#include "scene/petal_count.h"
#include "settings/look.h"

namespace {

TEST(PetalCount, EveryCountFromOneToAHundredComesBackFromItsFactor) {
  for (int n = 1; n <= 100; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(petalCount(petalFactorFor(n)), n);
  }
}

// The factor written is the float nearest n / 20 (a division is rounded
// correctly, so it is the decimal's own float).
TEST(PetalCount, TheFactorWrittenIsTheNearestFloatToTheCountOverTwenty) {
  const struct {
    int petals;
    float factor;
  } cases[] = {{1, 0.05f}, {3, 0.15f},  {7, 0.35f},  {13, 0.65f},
               {20, 1.0f}, {33, 1.65f}, {59, 2.95f}, {100, 5.0f}};
  for (const auto& c : cases) EXPECT_EQ(petalFactorFor(c.petals), c.factor) << c.petals;
}

// The count is the strict float comparison e < 20 x factor, so a factor a
// rounding above n / 20 adds a petal: n * 0.05f is such a factor for some
// n, which is why --petals does not write it.
TEST(PetalCount, AFactorRoundedUpAddsAPetal) {
  int misses = 0;
  for (int n = 1; n <= 100; ++n) {
    if (petalCount(static_cast<float>(n) * 0.05f) != n) ++misses;
  }
  EXPECT_GT(misses, 0);
  EXPECT_EQ(petalCount(std::nextafter(1.0f, 2.0f)), 21);
  EXPECT_EQ(petalCount(1.0f), 20);
  EXPECT_EQ(petalCount(std::nextafter(1.0f, 0.0f)), 20);
}

TEST(PetalCount, FactorsOfTheKeysAndTheEdges) {
  const struct {
    float factor;
    int petals;
  } cases[] = {
      {1.0f, 20},
      {0.9f, 18},
      {1.111111f, 23},  // one press of Home
      {0.04f, 1},       // 20 x 0.04 is below 1: e = 0 only
      {0.05f, 1},
      {0.0f, 0},
      {-0.5f, 0},
      {std::numeric_limits<float>::quiet_NaN(), 0},
      {10.0f, kMaxPetals},
      {1e30f, kMaxPetals},
      {std::numeric_limits<float>::infinity(), kMaxPetals},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.factor);
    EXPECT_EQ(petalCount(c.factor), c.petals);
  }
}

}  // namespace
