#include "e2e/support/x_server.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace e2e {

bool XServer::start(int width, int height, int dpi) {
  // With XVFB_FIRST (script/test's display numbers for this run) the server
  // takes the first free number from there; else Xvfb picks one itself.
  const char* first = std::getenv("XVFB_FIRST");
  if (first == nullptr || *first == '\0') return startOn("", width, height, dpi);
  for (int n = std::atoi(first), tries = 0; tries < 40; ++n, ++tries) {
    const std::string number = std::to_string(n);
    if (access(("/tmp/.X" + number + "-lock").c_str(), F_OK) == 0 ||
        access(("/tmp/.X11-unix/X" + number).c_str(), F_OK) == 0) {
      continue;
    }
    if (startOn(":" + number, width, height, dpi)) return true;
  }
  return false;
}

bool XServer::startOn(const std::string& display, int width, int height, int dpi) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  Launch launch;
  launch.argv = {"Xvfb",
                 "-displayfd",
                 std::to_string(fds[1]),
                 "-screen",
                 "0",
                 std::to_string(width) + "x" + std::to_string(height) + "x24",
                 "-dpi",
                 std::to_string(dpi),
                 "-nolisten",
                 "tcp",
                 "-noreset"};
  if (!display.empty()) launch.argv.insert(launch.argv.begin() + 1, display);
  launch.inChild = [&] {
    close(fds[0]);
    if (!std::freopen("/dev/null", "w", stderr)) _exit(126);
  };
  const bool started = xvfb_.start(launch);
  close(fds[1]);
  if (!started) {
    close(fds[0]);
    return false;
  }
  char buffer[32] = {};
  size_t got = 0;
  // Xvfb writes the display number and a newline once it accepts clients.
  while (got < sizeof buffer - 1) {
    const ssize_t n = read(fds[0], buffer + got, sizeof buffer - 1 - got);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
    if (buffer[got - 1] == '\n') break;
  }
  close(fds[0]);
  if (got == 0) {
    // The number was taken after all (the server ended): free the slot.
    xvfb_.end();
    return false;
  }
  display_ = ":" + std::to_string(std::atoi(buffer));
  return true;
}

}  // namespace e2e
