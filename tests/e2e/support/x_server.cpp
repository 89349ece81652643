#include "e2e/support/x_server.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace e2e {

namespace {
// The display numbers a test may take start after script/test's own server
// (XVFB_FIRST, 99 unless set); one with a lock or a socket is taken.
int firstNumber() {
  const char* first = std::getenv("XVFB_FIRST");
  return (first != nullptr && *first != '\0' ? std::atoi(first) : 99) + 1;
}

bool numberTaken(int n) {
  const std::string s = std::to_string(n);
  return access(("/tmp/.X" + s + "-lock").c_str(), F_OK) == 0 ||
         access(("/tmp/.X11-unix/X" + s).c_str(), F_OK) == 0;
}
}  // namespace

bool XServer::start(int width, int height, int dpi) {
  int n = firstNumber();
  // Two tests starting at once may pick one number: the server that loses
  // the lock ends without a word, and the next number is tried.
  for (int tries = 0; tries < 20; ++tries, ++n) {
    while (numberTaken(n)) ++n;
    if (startOn(n, width, height, dpi)) return true;
    xvfb_.end();
  }
  return false;
}

bool XServer::startOn(int number, int width, int height, int dpi) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  Launch launch;
  launch.argv = {"Xvfb",
                 ":" + std::to_string(number),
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
  if (got == 0) return false;
  display_ = ":" + std::to_string(std::atoi(buffer));
  return true;
}

}  // namespace e2e
