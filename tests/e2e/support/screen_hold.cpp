// Every e2e test process holds one connection to its X server for the whole
// run. An Xvfb started without -noreset resets when its last client leaves,
// and while it resets it refuses the next client or hangs up on it. Tests
// start clients of their own one after another (xhost and then the
// screensaver daemon, openbox right at the start of a test, xlogo, xprop),
// with nothing else connected in between; held open, the server cannot
// reset under them. Only this first connection can still meet a reset left
// by the test process before, so it waits longest for its server.
//
// Without a reset nothing clears the input state either: a test ended in
// the middle of a click would leave the button held for every test after
// it. So the hold starts each process with no key or button down.
#include <gtest/gtest.h>

#include "e2e/support/windows.h"

// Last: Xlib's macros (None, Bool, Status) stay out of the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

constexpr double kConnectSeconds = 10;  // a loaded machine's reset with its keymap compile

class ScreenHold : public ::testing::Environment {
 public:
  void SetUp() override {
    display_ = e2e::openDisplay(kConnectSeconds);
    if (display_ != nullptr) releaseHeldInput();
  }
  void TearDown() override {
    if (display_ != nullptr) XCloseDisplay(display_);
    display_ = nullptr;
  }

 private:
  void releaseHeldInput() {
    char keys[32] = {};
    XQueryKeymap(display_, keys);
    for (int code = 8; code < 256; ++code) {
      if (keys[code / 8] & (1 << (code % 8))) XTestFakeKeyEvent(display_, code, False, CurrentTime);
    }
    Window root, child;
    int rootX, rootY, x, y;
    unsigned int mask = 0;
    XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY, &x, &y,
                  &mask);
    const unsigned int buttons[] = {Button1Mask, Button2Mask, Button3Mask, Button4Mask,
                                    Button5Mask};
    for (int b = 0; b < 5; ++b) {
      if (mask & buttons[b]) XTestFakeButtonEvent(display_, b + 1, False, CurrentTime);
    }
    XSync(display_, False);
  }

  Display* display_ = nullptr;
};

[[maybe_unused]] ::testing::Environment* const kHold =
    ::testing::AddGlobalTestEnvironment(new ScreenHold);

}  // namespace
