// Start-up of the real binary: the full-screen window, and running on,
// drawing the flower, when an image file is missing.
#include <gtest/gtest.h>

#include <string>

#include "e2e/harness.h"
#include "e2e/scene_colours.h"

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
  // Frames are still being drawn, and they show the flower in its colours
  // (a missing font draws its text as white bars, which are no flower).
  e2e::FlowerCensus census;
  const e2e::Image shot = e2e::screenshotUntilFlower(orvel, 60, census);
  shot.save(e2e::shotPath("startup-without-" + GetParam()));
  EXPECT_TRUE(orvel.alive());
  EXPECT_TRUE(e2e::showsFlower(census))
      << e2e::describe(census) << " (see e2e-shots/startup-without-" << GetParam() << ")";
}

INSTANTIATE_TEST_SUITE_P(Images, StartupWithout, ::testing::Values("font1.bmp", "petal.bmp"),
                         [](const auto& info) {
                           return info.param == "font1.bmp" ? std::string("Font")
                                                            : std::string("Petal");
                         });
