#pragma once
// The e2e harness: runs the real orvel binary in a fresh temporary folder
// holding the assets, on the Xvfb screen named by DISPLAY; finds its window;
// sends real key and mouse events through XTest; takes screenshots of the
// window; and waits for the exit status. Every wait is bounded.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

// Xlib's own types, declared without its header: Xlib.h defines macros
// (None, Bool, Status...) that collide with GoogleTest in the test files.
typedef struct _XDisplay Display;
typedef unsigned long Window;

namespace e2e {

struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;  // rows top to bottom, 3 bytes a pixel
  const unsigned char* at(int x, int y) const {
    return &rgb[(static_cast<size_t>(y) * width + x) * 3];
  }
  // Mean of (r + g + b) / 3 over the image or a rectangle (top-left origin).
  double meanBrightness() const;
  double meanBrightness(int x0, int y0, int x1, int y1) const;
  // Writes a binary PPM, and a PNG beside it when ImageMagick is at hand.
  bool save(const std::string& path) const;
};

struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;  // relative to the root window
};

struct LaunchOptions {
  std::vector<std::string> args;       // passed to orvel after argv[0]
  std::vector<std::string> omitFiles;  // asset names not copied
  // Called with the temporary folder after the assets are copied, to damage them.
  std::function<void(const std::string& dir)> prepare;
  // Variables set for the program only ("NAME=value").
  std::vector<std::string> environment;
  // Standard output and error go to output.txt in the folder (output()).
  bool captureOutput = false;
};

class Orvel {
 public:
  Orvel();
  ~Orvel();  // kills the process if it still runs and removes the folder
  Orvel(const Orvel&) = delete;
  Orvel& operator=(const Orvel&) = delete;

  // Starts the binary; false if fork or exec failed.
  bool start(const LaunchOptions& options = {});
  // Waits for the window titled "Orvel" to be mapped and to have a size.
  bool waitForWindow(double timeoutSeconds = 10);
  // Points geometry(), the screenshots and the picture waits at another
  // window: the one a run with --window-id draws in.
  void watchWindow(::Window w) { window_ = w; }
  // What the program printed, with captureOutput.
  std::string output() const;
  // Waits until the window has this size (for example after the f key).
  bool waitForSize(int width, int height, double timeoutSeconds = 5);
  Geometry geometry();
  // Whether the window is still mapped: checked after a screenshot, it tells
  // that the screenshot showed the window, not what the root had under it.
  bool windowShown();
  bool alive();
  // Waits for the process to end; its exit status, or -1 on timeout or a
  // signal (signalled() then tells which).
  int waitExit(double timeoutSeconds);
  int termSignal() const { return termSignal_; }
  pid_t pid() const { return pid_; }
  const std::string& folder() const { return dir_; }
  ::Window window() const { return window_; }

  // Real X events. Keys take a character ('a', '?', '`', 27 for Esc) or a keysym.
  void key(char c);
  void keySym(unsigned long keysym, bool shift = false);
  void type(const std::string& keys, int delayMs = 40);
  // Pointer in window coordinates (top-left origin, as GLUT reports them).
  void moveTo(int x, int y);
  void button(int number, bool press);   // 1 left, 2 middle, 3 right
  void click(int number, int x, int y);  // held for frames, not for a time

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

  ::Display* display() { return display_; }

 private:
  ::Display* display_ = nullptr;
  pid_t pid_ = -1;
  ::Window window_ = 0;
  std::string dir_;
  bool reaped_ = false;
  int status_ = -1;
  int termSignal_ = 0;
  double firstPicture_ = -1;
  LaunchOptions options_;  // of the last start, for a start again
  int startsAgain_ = 0;
  bool spawn();  // forks and execs orvel in dir_ with options_
};

// Least-squares line y = slope x + intercept; invalid with fewer than two
// points or all x equal. A screenshot shows a frame drawn up to a frame
// earlier, a lag that shifts a fitted line but hardly tilts it: rates fitted
// over many shots hold on a slow machine where single shots do not.
struct Line {
  double slope = 0, intercept = 0;
  bool valid = false;
};
Line fitLine(const std::vector<double>& x, const std::vector<double>& y);

// The first window of this name in the tree under the root, or 0.
::Window findWindowByName(::Display* d, const char* name);

// The software driver a sanitizer build of Orvel needs preloaded (see
// harness.cpp), or "" in a plain build.
std::string driverPreload();

// Whether two screenshots differ (in size or in any pixel).
bool differ(const Image& a, const Image& b);

// Seconds since an arbitrary start, monotonic.
double now();
void sleepMs(int ms);
// Folder where e2e screenshots are saved (build/e2e-shots), created on demand.
std::string shotPath(const std::string& name);

}  // namespace e2e
