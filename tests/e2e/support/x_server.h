#pragma once
// An X server of a test's own (Xvfb, on a display number it picks itself,
// from XVFB_FIRST up when that is set),
// so a test can give it a screen of its own or end it under a client, beside
// the server the other e2e tests share.
#include <string>

#include "e2e/support/processes.h"

namespace e2e {

class XServer {
 public:
  // Starts Xvfb with one screen of this size and density; false when it did
  // not come up. It stays until stop() or the object goes.
  bool start(int width, int height, int dpi = 96);
  // Ends the server (SIGTERM) and waits for it.
  void stop() { xvfb_.end(); }
  // Its display name, ":N".
  const std::string& display() const { return display_; }

 private:
  bool startOn(const std::string& display, int width, int height, int dpi);
  Process xvfb_;
  std::string display_;
};

}  // namespace e2e
