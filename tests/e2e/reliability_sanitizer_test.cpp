// The sanitizer build's program run by hand, as the README shows: without
// the driver preload and the sanitizer options the other tests give it, a
// SIGTERM after the first frames ends it with status 0 and no report of
// LeakSanitizer's. In the plain build there is nothing to check.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "e2e/support/orvel.h"

namespace {

TEST(ReliabilitySanitizerByHand, SigtermEndsWithStatusZeroAndNoLeakReport) {
  if (!e2e::sanitizedBuild()) GTEST_SKIP() << "not the sanitizer build";
  // Full screen, then in a window of its own.
  for (const bool window : {false, true}) {
    SCOPED_TRACE(window ? "--window" : "full screen");
    e2e::Orvel orvel;
    e2e::LaunchOptions options;
    if (window) options.args = {"--window"};
    options.byHand = true;
    options.captureOutput = true;
    ASSERT_TRUE(orvel.start(options));
    ASSERT_TRUE(orvel.waitForWindow(30));
    // The context, the driver and the textures exist once frames are drawn.
    ASSERT_TRUE(orvel.waitFrames(5, 60));
    kill(orvel.pid(), SIGTERM);
    EXPECT_EQ(orvel.waitExit(60), 0) << orvel.output();
    const std::string output = orvel.output();
    EXPECT_EQ(output.find("LeakSanitizer"), std::string::npos) << output;
    EXPECT_EQ(output.find("leaked"), std::string::npos) << output;
    EXPECT_EQ(output.find("Suppressions used"), std::string::npos) << output;
  }
}

}  // namespace
