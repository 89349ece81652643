// Start-up of the real binary: the full-screen window. (Without an image
// file, or with a damaged one: reliability_startup_test.cpp.)
#include <gtest/gtest.h>

#include "e2e/support/clock.h"
#include "e2e/support/orvel.h"

TEST(Startup, WindowTitledOrvelCoversTheScreen) {
  e2e::Orvel orvel;
  ASSERT_TRUE(orvel.start());
  ASSERT_TRUE(orvel.waitForWindow());
  ASSERT_TRUE(orvel.waitForSize(1024, 768))
      << orvel.geometry().width << "x" << orvel.geometry().height;
  e2e::sleepMs(500);
  EXPECT_TRUE(orvel.alive());
}
