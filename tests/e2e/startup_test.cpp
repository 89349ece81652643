// Start-up of the real binary: the full-screen window, and running on when
// an image file is missing.
#include <gtest/gtest.h>

#include <string>

#include "e2e/harness.h"

TEST(Startup, WindowTitledOrvelCoversTheScreen) {
  e2e::Orvel orvel;
  ASSERT_TRUE(orvel.start());
  ASSERT_TRUE(orvel.waitForWindow());
  ASSERT_TRUE(orvel.waitForSize(1024, 768))
      << orvel.geometry().width << "x" << orvel.geometry().height;
  e2e::sleepMs(500);
  EXPECT_TRUE(orvel.alive());
}

class StartupWithout : public ::testing::TestWithParam<std::string> {};

TEST_P(StartupWithout, KeepsRunningWithoutTheImage) {
  e2e::Orvel orvel;
  e2e::LaunchOptions options;
  options.omitFiles = {GetParam()};
  ASSERT_TRUE(orvel.start(options));
  ASSERT_TRUE(orvel.waitForWindow());
  // Past the fade-in, frames are still being drawn and the scene shows.
  const double shown = e2e::now() + 2.5;
  const e2e::Image shot = orvel.screenshotUntil(
      [&](const e2e::Image& i) { return e2e::now() > shown && i.meanBrightness() > 3; }, 10);
  shot.save(e2e::shotPath("startup-without-" + GetParam()));
  EXPECT_TRUE(orvel.alive());
  EXPECT_GT(shot.meanBrightness(), 3) << "something is drawn";
}

INSTANTIATE_TEST_SUITE_P(Images, StartupWithout, ::testing::Values("font1.bmp", "petal.bmp"),
                         [](const auto& info) {
                           return info.param == "font1.bmp" ? std::string("Font")
                                                            : std::string("Petal");
                         });
