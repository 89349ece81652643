#include "e2e/citizen_support.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "e2e/input_text_probe.h"

// After the project's own headers: Xlib's macros stay out of them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace e2e {

std::vector<unsigned long> rootProperties() {
  std::vector<unsigned long> list;
  Display* d = XOpenDisplay(nullptr);
  if (!d) return list;
  int n = 0;
  Atom* atoms = XListProperties(d, DefaultRootWindow(d), &n);
  if (atoms) list.assign(atoms, atoms + n);
  if (atoms) XFree(atoms);
  XCloseDisplay(d);
  return list;
}

void deleteRootPropertiesBut(const std::vector<unsigned long>& kept) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return;
  int n = 0;
  Atom* atoms = XListProperties(d, DefaultRootWindow(d), &n);
  for (int i = 0; atoms && i < n; ++i) {
    if (std::find(kept.begin(), kept.end(), atoms[i]) == kept.end()) {
      XDeleteProperty(d, DefaultRootWindow(d), atoms[i]);
    }
  }
  if (atoms) XFree(atoms);
  XSync(d, False);
  XCloseDisplay(d);
}

WindowManager::WindowManager() {
  if (std::system("command -v openbox >/dev/null 2>&1") != 0) return;
  // A check window left by a manager that has gone would pass for this
  // one's before it is up.
  rootProperties_ = rootProperties();
  if (Display* d = XOpenDisplay(nullptr)) {
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    XDeleteProperty(d, DefaultRootWindow(d), check);
    XSync(d, False);
    XCloseDisplay(d);
    rootProperties_.erase(std::remove(rootProperties_.begin(), rootProperties_.end(), check),
                          rootProperties_.end());
  }
  pid_ = fork();
  if (pid_ == 0) {
    execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
    _exit(127);
  }
}

WindowManager::~WindowManager() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
  deleteRootPropertiesBut(rootProperties_);
}

bool WindowManager::waitReady(double timeoutSeconds) {
  const double end = now() + timeoutSeconds;
  while (now() < end) {
    FILE* p = popen("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null", "r");
    char line[256] = {};
    const bool got = p && std::fgets(line, sizeof line, p) != nullptr;
    if (p) pclose(p);
    if (got && std::string(line).find("window id") != std::string::npos) return true;
    sleepMs(100);
  }
  return false;
}

Cover::Cover() {
  if (std::system("command -v xlogo >/dev/null 2>&1") != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    execlp("xlogo", "xlogo", "-geometry", "1024x768+0+0", static_cast<char*>(nullptr));
    _exit(127);
  }
}

Cover::~Cover() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

bool Cover::waitShown(double timeoutSeconds) {
  const double end = now() + timeoutSeconds;
  while (now() < end) {
    if (std::system("xdotool search --onlyvisible --name '^xlogo$' >/dev/null 2>&1") == 0) {
      return true;
    }
    sleepMs(100);
  }
  return false;
}

void minimise(Orvel& orvel) {
  XIconifyWindow(orvel.display(), orvel.window(), DefaultScreen(orvel.display()));
  XFlush(orvel.display());
}

void restore(Orvel& orvel) {
  XMapRaised(orvel.display(), orvel.window());
  XFlush(orvel.display());
}

bool waitViewable(Orvel& orvel, bool viewable, double timeoutSeconds) {
  const double end = now() + timeoutSeconds;
  do {
    XWindowAttributes a;
    if (XGetWindowAttributes(orvel.display(), orvel.window(), &a) &&
        (a.map_state == IsViewable) == viewable) {
      return true;
    }
    sleepMs(50);
  } while (now() < end);
  return false;
}

double changedShare(const Image& a, const Image& b) {
  if (a.width != b.width || a.height != b.height || a.rgb.empty()) return 0;
  size_t changed = 0;
  for (size_t i = 0; i < a.rgb.size(); i += 3) {
    for (size_t k = 0; k < 3; ++k) {
      if (std::abs(a.rgb[i + k] - b.rgb[i + k]) >= 40) {
        ++changed;
        break;
      }
    }
  }
  return static_cast<double>(changed) / (a.rgb.size() / 3);
}

double cpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The command name may hold spaces; the fields count from after its ')'.
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  long utime = -1, stime = -1;
  for (int i = 3; fields >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) {
      stime = std::stol(field);
      break;
    }
  }
  if (utime < 0 || stime < 0) return -1;
  return static_cast<double>(utime + stime) / sysconf(_SC_CLK_TCK);
}

bool waitCpuStill(pid_t pid, double timeoutSeconds) {
  const double end = now() + timeoutSeconds;
  double before = cpuSeconds(pid);
  while (now() < end) {
    sleepMs(250);
    const double after = cpuSeconds(pid);
    if (after >= 0 && after == before) return true;
    before = after;
  }
  return false;
}

RunResult runWithoutDisplay(const std::vector<std::string>& args, double timeoutSeconds) {
  RunResult r;
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return r;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    dup2(err[1], 2);
    close(out[0]);
    close(err[0]);
    unsetenv("DISPLAY");
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(ORVEL_BINARY));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(ORVEL_BINARY, argv.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* sinks[2] = {&r.out, &r.err};
  const double end = now() + timeoutSeconds;
  int open = 2;
  while (open > 0 && now() < end) {
    if (poll(fds, 2, 100) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char buf[4096];
      const ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        sinks[i]->append(buf, static_cast<size_t>(n));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  for (pollfd& f : fds) {
    if (f.fd >= 0) close(f.fd);
  }
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (now() > end) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return r;
    }
    sleepMs(10);
  }
  if (WIFEXITED(status)) r.status = WEXITSTATUS(status);
  return r;
}

namespace {
constexpr int kFrameRateFromRight = 120;  // where the program draws the line
constexpr char kFrameRateTail[] = " Frame/Sec";
}  // namespace

int readFrameRate(const Image& shot) {
  if (shot.width <= kFrameRateFromRight) return -1;
  TextPlacement at;
  at.x = shot.width - kFrameRateFromRight;
  // The three number cells, left to right: a slanted glyph leans into the
  // cell on its right, so each cell is tried beside the ones already read.
  std::string number;
  for (int i = 0; i < 3; ++i) {
    for (const char c : std::string(" 0123456789")) {
      const std::string tried = number + std::string(3 - i, c);
      const TextMatch m = matchText(shot, tried + kFrameRateTail, at);
      if (m.cells.size() > 3 && m.cells[i] == '.') {
        number += c;
        break;
      }
    }
    if (static_cast<int>(number.size()) != i + 1) return -1;
  }
  // The whole line, as read, must match: no cell read by chance.
  if (!showsText(shot, number + kFrameRateTail, at)) return -1;
  const size_t digits = number.find_first_not_of(' ');
  if (digits == std::string::npos || number.find(' ', digits) != std::string::npos) return -1;
  return std::stoi(number.substr(digits));
}

int waitForFrameRate(Orvel& orvel, double timeoutSeconds) {
  const double end = now() + timeoutSeconds;
  do {
    const Image a = orvel.screenshot();
    sleepMs(60);
    const Image b = orvel.screenshot();
    const int fps = readFrameRate(darkest(a, b));
    if (fps >= 0) return fps;
  } while (now() < end);
  return -1;
}

std::vector<int> frameRates(Orvel& orvel, int count) {
  std::vector<int> seen;
  for (int i = 0; i < count * 3 && static_cast<int>(seen.size()) < count; ++i) {
    const int fps = waitForFrameRate(orvel, 3);
    if (fps >= 0) seen.push_back(fps);
    sleepMs(700);
  }
  return seen;
}

}  // namespace e2e
