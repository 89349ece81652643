#pragma once
// A run of the real orvel binary: started in a fresh temporary folder
// holding the assets, on the Xvfb screen named by DISPLAY; its window found
// and watched; real key and mouse events sent through XTest; screenshots of
// the window taken and waited on; its exit status waited for. Every wait is
// bounded.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "e2e/support/pixels.h"
#include "e2e/support/processes.h"
#include "e2e/support/windows.h"

namespace e2e {

struct LaunchOptions {
  std::vector<std::string> args;       // passed to orvel after argv[0]
  std::vector<std::string> omitFiles;  // asset names not copied
  // Called with the temporary folder after the assets are copied, to damage them.
  std::function<void(const std::string& dir)> prepare;
  // Variables set for the program only ("NAME=value").
  std::vector<std::string> environment;
  // Standard output and error go to output.txt in the folder (output()).
  bool captureOutput = false;
  // As a user starts it by hand: a sanitizer build gets neither the driver
  // preload nor the sanitizer options the tests give.
  bool byHand = false;
};

class Orvel {
 public:
  Orvel();
  ~Orvel();  // kills the process if it still runs and removes the folder
  Orvel(const Orvel&) = delete;
  Orvel& operator=(const Orvel&) = delete;

  // Starts the binary; false if fork or exec failed.
  bool start(const LaunchOptions& options = {});
  // Waits for the window titled "Orvel" to be viewable and to have a size.
  bool waitForWindow(double timeoutSeconds = 10);
  // Points geometry(), the screenshots and the picture waits at another
  // window: the one a run with --window-id draws in.
  void watchWindow(::Window w) { window_ = w; }
  // What the program printed, with captureOutput.
  std::string output() const;
  // Waits until the window has this size (for example after the f key).
  bool waitForSize(int width, int height, double timeoutSeconds = 5);
  Geometry geometry();
  bool alive() { return process_.alive(); }
  // Waits for the process to end; its exit status, or -1 on timeout or a
  // signal (termSignal() then tells which).
  int waitExit(double timeoutSeconds) { return process_.waitExit(timeoutSeconds); }
  int termSignal() const { return process_.termSignal(); }
  // The status a shell reads: the exit status, 128 + the ending signal, or
  // -1 on a timeout. An end signal ends a run by that signal.
  int waitShellStatus(double timeoutSeconds) { return process_.waitShellStatus(timeoutSeconds); }
  pid_t pid() const { return process_.pid(); }
  const std::string& folder() const { return dir_; }
  ::Window window() const { return window_; }
  ::Display* display() { return display_; }
  // Closes the test's own connection, so the test can end the server under
  // the program and still go on: nothing of ours is left to meet the end.
  void closeDisplay();

  // Real X events. Keys take a character ('a', '?', '`', 27 for Esc) or a keysym.
  void key(char c);
  void keySym(unsigned long keysym, bool shift = false);
  void type(const std::string& keys, int delayMs = 40);
  // Pointer in window coordinates (top-left origin, as GLUT reports them).
  void moveTo(int x, int y);
  void button(int number, bool press);   // 1 left, 2 middle, 3 right
  void click(int number, int x, int y);  // held for frames, not for a time
  // Moves the pointer to a window point in a few steps. In the manual camera
  // the program warps the pointer back to the centre after every mouse
  // event, its own warps included, so a single move can land between a warp
  // request and its event and be lost; one of several lands.
  void moveInSteps(int x, int y);

  Image screenshot();
  // Repeats screenshot until pred holds or the time runs out; the last image.
  Image screenshotUntil(const std::function<bool(const Image&)>& pred, double timeoutSeconds);

  // Waits for the window's first picture: the first screenshot with anything
  // lit. Its time, on now()'s clock, or -1. The program's clock started
  // before that picture was drawn, so from then on the program's time is at
  // least the wall time since it; it is kept for firstPicture().
  double waitForFirstPicture(double timeoutSeconds = 20);
  double firstPicture() const { return firstPicture_; }
  // Waits until the picture has changed `frames` times. Two screenshots of
  // one frame are identical, so each change is at least one more frame, and
  // after two changes a frame begun after the call is on the screen: its
  // state has seen every event sent before the call. Something always moves
  // (the flower is never paused), so the picture does change. False on
  // timeout.
  bool waitFrames(int frames, double timeoutSeconds = 30);
  // Waits past the two-second fade-in: a frame begun two seconds after the
  // first picture (so at least two seconds into the program's clock) is on
  // the screen. Calls waitForFirstPicture if no one has.
  bool waitPastFadeIn(double timeoutSeconds = 30);

 private:
  bool spawn();  // starts orvel in dir_ with options_

  ::Display* display_ = nullptr;
  Process process_{SIGKILL};
  ::Window window_ = 0;
  std::string dir_;
  double firstPicture_ = -1;
  LaunchOptions options_;  // of the last start, for a start again
  int startsAgain_ = 0;
};

// The software driver a sanitizer build of Orvel needs preloaded (see
// orvel.cpp), or "" in a plain build.
std::string driverPreload();
// Whether the tests, and so the Orvel beside them, are the sanitizer build.
bool sanitizedBuild();

// Runs the binary with these arguments, DISPLAY unset (and HOME and
// XDG_CONFIG_HOME unless environment sets them), in the current folder or
// the one given, and waits at most timeoutSeconds.
RunResult runWithoutDisplay(const std::vector<std::string>& args, double timeoutSeconds = 10,
                            const std::string& folder = "",
                            const std::vector<std::string>& environment = {});

// Waits for the scene in a host that is not Orvel's: the first-picture
// wait would take the host's own picture for ours, so the first frame is
// the first that covers the white (xlogo's, a TestWindow's). Past the
// fade-in: a frame begun two seconds after that one is shown.
bool waitForSceneInHost(Orvel& o, bool pastFadeIn);
// Waits until two screenshots 300 ms apart differ over 1 % of the watched
// window (the flower never stands still while frames come); the last one.
// False once the run has ended unmoved: the window's own picture coming
// back is no frame.
bool waitMoving(Orvel& o, double timeoutSeconds, Image* last = nullptr);
// Takes screenshots until one shows the flower (the random camera and
// light may hide the stem behind the petals for a while) or the time runs
// out; the last screenshot, and its census in census.
Image screenshotUntilFlower(Orvel& orvel, double timeoutSeconds, FlowerCensus& census);

}  // namespace e2e
