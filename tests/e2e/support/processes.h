#pragma once
// Shared by the desktop-citizen e2e tests (the window manager also by the
// window-key test): a window manager for the test's life, the process's CPU time, a run of the
// binary with no display that captures its output, and a reader of the frame-rate line.
#include <sys/types.h>

#include <string>
#include <vector>

#include "e2e/harness.h"

namespace e2e {

// The atoms of the root window's properties now. The test servers do not
// reset between tests, so what a window manager or the screensaver daemon
// sets on the root stays there after it has gone, unless deleted.
std::vector<unsigned long> rootProperties();
// Deletes the root window's properties other than these.
void deleteRootPropertiesBut(const std::vector<unsigned long>& kept);

// openbox on the test's display for the life of the object. What it leaves
// on the root window (its workspaces, and the check window's id, which a
// later manager's start would be taken by) is deleted once it has gone.
class WindowManager {
 public:
  WindowManager();
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;
  bool installed() const { return pid_ != -1; }
  // Waits until the manager announces itself on the root window.
  bool waitReady(double timeoutSeconds);

 private:
  pid_t pid_ = -1;
  std::vector<unsigned long> rootProperties_;  // atoms on the root before the manager
};

// xlogo filling the whole screen, over every other window, for the life
// of the object.
class Cover {
 public:
  Cover();
  ~Cover();
  Cover(const Cover&) = delete;
  Cover& operator=(const Cover&) = delete;
  bool installed() const { return pid_ != -1; }
  // Waits until its window is on the screen.
  bool waitShown(double timeoutSeconds);

 private:
  pid_t pid_ = -1;
};

// Iconifies the window through the window manager (ICCCM), or maps it again.
void minimise(Orvel& orvel);
void restore(Orvel& orvel);
// Waits until the window is viewable (or no longer is).
bool waitViewable(Orvel& orvel, bool viewable, double timeoutSeconds);

// Share of pixels of two pictures of one size with a channel 40 or more apart.
double changedShare(const Image& a, const Image& b);

// User plus system CPU seconds the process has used (10 ms steps), or -1.
double cpuSeconds(pid_t pid);
// Waits until the process's CPU time stands still over a quarter of a
// second: it has stopped drawing. False if it never did in the time.
bool waitCpuStill(pid_t pid, double timeoutSeconds);

struct RunResult {
  int status = -1;  // exit status, -1 on a signal or a timeout
  std::string out, err;
};
// Runs the binary with these arguments, DISPLAY unset, in the current
// folder, and waits at most timeoutSeconds.
RunResult runWithoutDisplay(const std::vector<std::string>& args, double timeoutSeconds = 10);

// The number on the frame-rate line ("%3d Frame/Sec" at 120 pixels from the
// window's right edge), read cell by cell; -1 when the line is not there
// whole (not shown, not yet bright, or a light behind it).
int readFrameRate(const Image& shot);
// Reads the line from the darker of two screenshots a little apart, until
// a reading or the time runs out; -1 then.
int waitForFrameRate(Orvel& orvel, double timeoutSeconds);
// Readings of the line 0.7 s apart (it changes once a second), count of
// them or fewer after three times as many tries.
std::vector<int> frameRates(Orvel& orvel, int count);

}  // namespace e2e
