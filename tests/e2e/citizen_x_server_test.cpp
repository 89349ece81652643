// The X server ending under a run, in Orvel's own window and in a given
// one, whether a read or a write meets the end first: one line of Orvel's,
// status 1, nothing of Xlib's or the driver's.
// Each case starts a server of its own and ends it, beside the one the
// other e2e tests share.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/support/orvel.h"
#include "e2e/support/windows.h"
#include "e2e/support/x_proxy.h"
#include "e2e/support/x_server.h"

// Last: Xlib's macros (None, Bool, Status) stay out of the headers above.
#include <X11/Xlib.h>

namespace {

struct EndCase {
  const char* name;
  std::vector<std::string> args;
  bool given;  // drawn in a window the test makes, with --window-id
};

void PrintTo(const EndCase& c, std::ostream* out) {
  *out << c.name;
}

class ServerEndE2e : public ::testing::TestWithParam<EndCase> {
 protected:
  void SetUp() override {
    const char* old = std::getenv("DISPLAY");
    if (old != nullptr) savedDisplay_ = old;
    ASSERT_TRUE(server_.start(800, 600)) << "Xvfb did not start";
    setenv("DISPLAY", server_.display().c_str(), 1);
  }
  void TearDown() override {
    if (savedDisplay_.empty()) {
      unsetenv("DISPLAY");
    } else {
      setenv("DISPLAY", savedDisplay_.c_str(), 1);
    }
  }
  // Starts Orvel for the case, through `display` when one is given, and
  // waits for its picture.
  void startAndSee(e2e::Orvel& orvel, const std::string& display = "") {
    const EndCase& c = GetParam();
    e2e::LaunchOptions options;
    options.args = c.args;
    options.captureOutput = true;
    if (!display.empty()) options.environment.push_back("DISPLAY=" + display);
    Window given = 0;
    if (c.given) {
      // The host's connection is left open and never used again: closing it
      // would take the window away, which Orvel rightly takes for a quiet
      // end, and using it after the server's end would end this process.
      Display* host = XOpenDisplay(nullptr);
      ASSERT_NE(host, nullptr);
      given = XCreateSimpleWindow(host, DefaultRootWindow(host), 20, 20, 320, 240, 0, 0,
                                  WhitePixel(host, DefaultScreen(host)));
      XMapWindow(host, given);
      XSync(host, False);
      options.args.push_back(e2e::windowIdText(given));
    }
    ASSERT_TRUE(orvel.start(options));
    if (c.given) {
      orvel.watchWindow(given);
      ASSERT_TRUE(e2e::waitForSceneInHost(orvel, false));
    } else {
      ASSERT_TRUE(orvel.waitForWindow(20)) << orvel.output();
      ASSERT_GE(orvel.waitForFirstPicture(), 0);
    }
  }

  e2e::XServer server_;
  std::string savedDisplay_;
};

TEST_P(ServerEndE2e, OneLineOfOrvelsAndStatusOne) {
  e2e::Orvel orvel;
  ASSERT_NO_FATAL_FAILURE(startAndSee(orvel));
  orvel.closeDisplay();
  server_.stop();
  EXPECT_EQ(orvel.waitExit(10), 1) << "signal " << orvel.termSignal();
  EXPECT_EQ(orvel.output(),
            "orvel: lost the connection to the X server " + server_.display() + "\n");
}

// A server that goes while Orvel writes to it fails the write before any
// read sees the end: a write to the dead socket must end the run the same
// way, and never by SIGPIPE. The connection is cut under a running frame
// loop, whose next picture is a write.
TEST_P(ServerEndE2e, AWriteToTheGoneServerIsTheSameLineAndStatus) {
  e2e::XProxy proxy;
  ASSERT_TRUE(proxy.start(server_.display()));
  e2e::Orvel orvel;
  ASSERT_NO_FATAL_FAILURE(startAndSee(orvel, proxy.display()));
  proxy.cut();
  EXPECT_EQ(orvel.waitExit(10), 1) << "signal " << orvel.termSignal();
  EXPECT_EQ(orvel.output(), "orvel: lost the connection to the X server " + proxy.display() + "\n");
}

INSTANTIATE_TEST_SUITE_P(Windows, ServerEndE2e,
                         ::testing::Values(EndCase{"Window", {"--window"}, false},
                                           EndCase{"FullScreen", {}, false},
                                           EndCase{"Given", {"--window-id"}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
