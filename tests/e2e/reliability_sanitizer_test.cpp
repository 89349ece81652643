// The sanitizer build's program run by hand, as the README shows: without
// the driver preload and the sanitizer options the other tests give it, an
// end after the first frames carries no report of LeakSanitizer's. Esc ends
// with status 0 after the exit-time leak check, which the suppressions the
// build compiles in must quiet; SIGTERM ends the run by that signal. In the
// plain build there is nothing to check.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "e2e/support/orvel.h"

namespace {

TEST(ReliabilitySanitizerByHand, AnEndCarriesNoLeakReport) {
  if (!e2e::sanitizedBuild()) GTEST_SKIP() << "not the sanitizer build";
  const struct {
    const char* what;
    bool window;
    bool escape;      // Esc, else SIGTERM
    int shellStatus;  // what a shell reads
  } ends[] = {
      {"full screen, SIGTERM", false, false, 128 + SIGTERM},
      {"--window, SIGTERM", true, false, 128 + SIGTERM},
      {"--window, Esc", true, true, 0},
  };
  for (const auto& e : ends) {
    SCOPED_TRACE(e.what);
    e2e::Orvel orvel;
    e2e::LaunchOptions options;
    if (e.window) options.args = {"--window"};
    options.byHand = true;
    options.captureOutput = true;
    ASSERT_TRUE(orvel.start(options));
    ASSERT_TRUE(orvel.waitForWindow(30));
    // The context, the driver and the textures exist once frames are drawn.
    ASSERT_TRUE(orvel.waitFrames(5, 60));
    if (e.escape) {
      orvel.key(27);
    } else {
      kill(orvel.pid(), SIGTERM);
    }
    EXPECT_EQ(orvel.waitShellStatus(60), e.shellStatus) << orvel.output();
    const std::string output = orvel.output();
    EXPECT_EQ(output.find("LeakSanitizer"), std::string::npos) << output;
    EXPECT_EQ(output.find("leaked"), std::string::npos) << output;
    EXPECT_EQ(output.find("Suppressions used"), std::string::npos) << output;
  }
}

}  // namespace
