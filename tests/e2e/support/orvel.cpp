#include "e2e/harness.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <glob.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <utility>

namespace fs = std::filesystem;

namespace e2e {

double now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void sleepMs(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::string shotPath(const std::string& name) {
  fs::path dir = fs::current_path() / "e2e-shots";
  std::error_code ec;
  fs::create_directories(dir, ec);
  return (dir / name).string();
}

double Image::meanBrightness() const {
  return meanBrightness(0, 0, width, height);
}

double Image::meanBrightness(int x0, int y0, int x1, int y1) const {
  double sum = 0;
  long n = 0;
  for (int y = std::max(0, y0); y < std::min(height, y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
      const unsigned char* p = at(x, y);
      sum += (p[0] + p[1] + p[2]) / 3.0;
      ++n;
    }
  }
  return n ? sum / n : 0;
}

bool Image::save(const std::string& path) const {
  if (rgb.empty()) return false;  // a failed screenshot: nothing to keep
  const std::string ppm = path + ".ppm";
  FILE* f = std::fopen(ppm.c_str(), "wb");
  if (!f) return false;
  std::fprintf(f, "P6\n%d %d\n255\n", width, height);
  std::fwrite(rgb.data(), 1, rgb.size(), f);
  std::fclose(f);
  if (std::system("command -v convert >/dev/null 2>&1") == 0) {
    const std::string cmd = "convert '" + ppm + "' '" + path + ".png' 2>/dev/null";
    if (std::system(cmd.c_str()) == 0) std::remove(ppm.c_str());
  }
  return true;
}

namespace {
// Xlib's default handler ends the process on any error; a window that is
// gone or half off the screen must only fail the current request.
int ignoreXError(Display*, XErrorEvent*) {
  return 0;
}
}  // namespace

Orvel::Orvel() {
  XSetErrorHandler(ignoreXError);
  // Xvfb now and then hangs up a connection opened right after another
  // client went away; one a moment later is accepted.
  for (int attempt = 0; attempt < 10 && !display_; ++attempt) {
    if (attempt > 0) sleepMs(50);
    display_ = XOpenDisplay(nullptr);
  }
}

Orvel::~Orvel() {
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (display_) XCloseDisplay(display_);
  if (!dir_.empty()) {
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto& entry : fs::directory_iterator(dir_, ec)) {
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(dir_, ec);
  }
}

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// A sanitizer build of Orvel checks for leaks at exit, after Mesa has
// unloaded its driver: the driver's allocations then show with unknown
// frames, which the suppressions (by library name) cannot match. A
// preloaded library is never unloaded, so such a run gets the software
// driver preloaded (the sanitizer's check that it comes first in the
// library list is then switched off). Empty when no preload is needed.
}  // namespace

std::string driverPreload() {
  if (!kSanitized) return "";
  glob_t found;
  std::string path;
  if (glob("/usr/lib*/{*/,}dri/swrast_dri.so", GLOB_BRACE, nullptr, &found) == 0 &&
      found.gl_pathc > 0) {
    path = found.gl_pathv[0];
  }
  globfree(&found);
  return path;
}

bool Orvel::start(const LaunchOptions& options) {
  if (!display_) return false;
  char tmpl[] = "/tmp/orvel-e2e-XXXXXX";
  if (!mkdtemp(tmpl)) return false;
  dir_ = tmpl;
  for (const char* name : {"font1.bmp", "petal.bmp"}) {
    bool omit = false;
    for (const auto& o : options.omitFiles) omit = omit || o == name;
    // A missing source asset is left missing; the asset tests report it.
    if (!omit && fs::exists(fs::path(ORVEL_ASSETS_DIR) / name)) {
      std::error_code ec;
      fs::copy_file(fs::path(ORVEL_ASSETS_DIR) / name, fs::path(dir_) / name, ec);
      if (ec) return false;
    }
  }
  if (options.prepare) options.prepare(dir_);
  options_ = options;
  startsAgain_ = 0;
  return spawn();
}

bool Orvel::spawn() {
  const std::string preload = driverPreload();
  const char* asanOptions = std::getenv("ASAN_OPTIONS");
  const std::string sanitizerOptions =
      std::string(asanOptions ? asanOptions : "") + ":verify_asan_link_order=0";
  reaped_ = false;
  status_ = -1;
  termSignal_ = 0;
  pid_ = fork();
  if (pid_ < 0) return false;
  if (pid_ == 0) {
    // A test killed by its timeout must not leave Orvel running.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (chdir(dir_.c_str()) != 0) _exit(126);
    if (options_.captureOutput) {
      if (!std::freopen("output.txt", "w", stdout)) _exit(126);
      if (dup2(fileno(stdout), STDERR_FILENO) < 0) _exit(126);
    }
    for (const auto& v : options_.environment) putenv(const_cast<char*>(v.c_str()));
    if (!preload.empty()) {
      setenv("LD_PRELOAD", preload.c_str(), 1);
      setenv("ASAN_OPTIONS", sanitizerOptions.c_str(), 1);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(ORVEL_BINARY));
    for (const auto& a : options_.args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(ORVEL_BINARY, argv.data());
    _exit(127);
  }
  return true;
}

namespace {
bool hasName(Display* d, Window w, const char* want) {
  char* name = nullptr;
  bool match = false;
  if (XFetchName(d, w, &name) && name) {
    match = std::strcmp(name, want) == 0;
    XFree(name);
  }
  return match;
}

Window findByName(Display* d, Window root, const char* want) {
  if (hasName(d, root, want)) return root;
  Window rootRet, parent, *children = nullptr;
  unsigned int n = 0;
  if (!XQueryTree(d, root, &rootRet, &parent, &children, &n)) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < n && !found; ++i) found = findByName(d, children[i], want);
  if (children) XFree(children);
  return found;
}
}  // namespace

::Window findWindowByName(::Display* d, const char* name) {
  return findByName(d, DefaultRootWindow(d), name);
}

std::string Orvel::output() const {
  std::ifstream in(dir_ + "/output.txt");
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Orvel::waitForWindow(double timeoutSeconds) {
  const double end = now() + timeoutSeconds;
  while (now() < end) {
    if (!alive()) {
      // Xvfb now and then hangs up on a client that connects just as another
      // leaves; freeglut then ends with status 1 before any window is made.
      // Nothing else ends Orvel with 1 before its window, so start it again.
      if (status_ != 1 || startsAgain_ >= 3 || !spawn()) return false;
      ++startsAgain_;
      std::fprintf(stderr, "[e2e] orvel ended with status 1 before its window; started again\n");
      continue;
    }
    Window w = findByName(display_, DefaultRootWindow(display_), "Orvel");
    if (w) {
      XWindowAttributes a;
      if (XGetWindowAttributes(display_, w, &a) && a.map_state == IsViewable && a.width > 1) {
        window_ = w;
        return true;
      }
    }
    sleepMs(50);
  }
  return false;
}

Geometry Orvel::geometry() {
  Geometry g;
  if (!window_) return g;
  XWindowAttributes a;
  if (!XGetWindowAttributes(display_, window_, &a)) return g;
  Window child;
  XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), 0, 0, &g.x, &g.y, &child);
  g.width = a.width;
  g.height = a.height;
  return g;
}

bool Orvel::windowShown() {
  XWindowAttributes a;
  return window_ && XGetWindowAttributes(display_, window_, &a) && a.map_state == IsViewable;
}

bool Orvel::waitForSize(int width, int height, double timeoutSeconds) {
  const double end = now() + timeoutSeconds;
  while (now() < end) {
    Geometry g = geometry();
    if (g.width == width && g.height == height) return true;
    sleepMs(50);
  }
  return false;
}

bool Orvel::alive() {
  if (reaped_) return false;
  int status = 0;
  pid_t r = waitpid(pid_, &status, WNOHANG);
  if (r == pid_) {
    reaped_ = true;
    if (WIFEXITED(status)) status_ = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) termSignal_ = WTERMSIG(status);
    return false;
  }
  return r == 0;
}

int Orvel::waitExit(double timeoutSeconds) {
  const double end = now() + timeoutSeconds;
  while (now() < end) {
    if (!alive()) return termSignal_ ? -1 : status_;
    sleepMs(20);
  }
  return -1;
}

void Orvel::keySym(unsigned long keysym, bool shift) {
  KeyCode code = XKeysymToKeycode(display_, keysym);
  if (code == 0) return;
  KeyCode shiftCode = XKeysymToKeycode(display_, XK_Shift_L);
  if (shift) XTestFakeKeyEvent(display_, shiftCode, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  if (shift) XTestFakeKeyEvent(display_, shiftCode, False, CurrentTime);
  XFlush(display_);
}

void Orvel::key(char c) {
  unsigned long sym = static_cast<unsigned char>(c);
  if (c == 27) sym = XK_Escape;
  if (c == ' ') sym = XK_space;
  KeyCode code = XKeysymToKeycode(display_, sym);
  bool shift = false;
  if (code != 0) {
    int perCode = 0;
    KeySym* syms = XGetKeyboardMapping(display_, code, 1, &perCode);
    if (syms) {
      shift = perCode > 1 && syms[0] != sym && syms[1] == sym;
      XFree(syms);
    }
  }
  keySym(sym, shift);
}

void Orvel::type(const std::string& keys, int delayMs) {
  for (char c : keys) {
    key(c);
    sleepMs(delayMs);
  }
}

void Orvel::moveTo(int x, int y) {
  Geometry g = geometry();
  XTestFakeMotionEvent(display_, DefaultScreen(display_), g.x + x, g.y + y, CurrentTime);
  XFlush(display_);
}

void Orvel::button(int number, bool press) {
  XTestFakeButtonEvent(display_, number, press ? True : False, CurrentTime);
  XFlush(display_);
}

void Orvel::click(int number, int x, int y) {
  // Each state is held until a frame begun after it is on the screen, for
  // code that reads the buttons once a frame, however slow the frames.
  moveTo(x, y);
  waitFrames(2);
  button(number, true);
  waitFrames(2);
  button(number, false);
  waitFrames(1);
}

Image Orvel::screenshot() {
  Image img;
  const Geometry g = geometry();
  if (g.width <= 0 || g.height <= 0) return img;
  // Full screen without a window manager may leave the window at (1, 1) or
  // (-1, -1), reaching a pixel past the root; XGetImage fails (and Xlib
  // exits) on a rectangle outside the root, so only what lies on the screen
  // is read. The image keeps the window's size and coordinates; the part
  // off the screen stays black.
  int x0 = std::max(g.x, 0), y0 = std::max(g.y, 0);
  int x1 = g.x + g.width, y1 = g.y + g.height;
  XWindowAttributes root;
  if (XGetWindowAttributes(display_, DefaultRootWindow(display_), &root)) {
    x1 = std::min(x1, root.width);
    y1 = std::min(y1, root.height);
  }
  if (x1 <= x0 || y1 <= y0) return img;
  XImage* x = XGetImage(display_, DefaultRootWindow(display_), x0, y0, x1 - x0, y1 - y0, AllPlanes,
                        ZPixmap);
  if (!x) return img;
  img.width = g.width;
  img.height = g.height;
  img.rgb.assign(static_cast<size_t>(g.width) * g.height * 3, 0);
  // The common 32-bit little-endian layout is read directly: a call per
  // pixel makes a screenshot slow enough in the sanitizer build to miss
  // frames.
  const bool direct = x->bits_per_pixel == 32 && x->byte_order == LSBFirst &&
                      x->red_mask == 0xFF0000 && x->green_mask == 0xFF00 && x->blue_mask == 0xFF;
  for (int yy = 0; yy < y1 - y0; ++yy) {
    const unsigned char* row = reinterpret_cast<const unsigned char*>(x->data) +
                               static_cast<size_t>(yy) * x->bytes_per_line;
    for (int xx = 0; xx < x1 - x0; ++xx) {
      const size_t at = static_cast<size_t>(yy + y0 - g.y) * g.width + (xx + x0 - g.x);
      unsigned char* o = &img.rgb[at * 3];
      if (direct) {
        o[0] = row[xx * 4 + 2];
        o[1] = row[xx * 4 + 1];
        o[2] = row[xx * 4];
        continue;
      }
      unsigned long p = XGetPixel(x, xx, yy);
      o[0] = (p >> 16) & 0xFF;
      o[1] = (p >> 8) & 0xFF;
      o[2] = p & 0xFF;
    }
  }
  XDestroyImage(x);
  return img;
}

Image Orvel::screenshotUntil(const std::function<bool(const Image&)>& pred, double timeoutSeconds) {
  const double end = now() + timeoutSeconds;
  Image img = screenshot();
  while (!pred(img) && now() < end) {
    sleepMs(100);
    img = screenshot();
  }
  return img;
}

Line fitLine(const std::vector<double>& x, const std::vector<double>& y) {
  Line line;
  const size_t n = std::min(x.size(), y.size());
  if (n < 2) return line;
  double mx = 0, my = 0;
  for (size_t i = 0; i < n; ++i) mx += x[i], my += y[i];
  mx /= n, my /= n;
  double sxy = 0, sxx = 0;
  for (size_t i = 0; i < n; ++i) sxy += (x[i] - mx) * (y[i] - my), sxx += (x[i] - mx) * (x[i] - mx);
  if (sxx <= 0) return line;
  line.slope = sxy / sxx;
  line.intercept = my - line.slope * mx;
  line.valid = true;
  return line;
}

bool differ(const Image& a, const Image& b) {
  return a.width != b.width || a.height != b.height || a.rgb != b.rgb;
}

double Orvel::waitForFirstPicture(double timeoutSeconds) {
  const double end = now() + timeoutSeconds;
  while (now() < end && alive()) {
    const Image img = screenshot();
    if (img.width > 0 && img.meanBrightness() > 0.2) {
      firstPicture_ = now();
      return firstPicture_;
    }
    sleepMs(10);
  }
  return -1;
}

bool Orvel::waitFrames(int frames, double timeoutSeconds) {
  const double end = now() + timeoutSeconds;
  Image previous = screenshot();
  int seen = 0;
  while (seen < frames && now() < end) {
    sleepMs(15);
    Image img = screenshot();
    if (differ(previous, img)) {
      ++seen;
      previous = std::move(img);
    }
  }
  return seen >= frames;
}

bool Orvel::waitPastFadeIn(double timeoutSeconds) {
  const double end = now() + timeoutSeconds;
  if (firstPicture_ < 0 && waitForFirstPicture(timeoutSeconds) < 0) return false;
  const double wait = firstPicture_ + 2.0 - now();
  if (wait > 0) sleepMs(static_cast<int>(wait * 1000) + 1);
  return waitFrames(2, std::max(1.0, end - now()));
}

}  // namespace e2e
