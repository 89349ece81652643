#include "e2e/support/orvel.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <glob.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "e2e/support/clock.h"

namespace fs = std::filesystem;

namespace e2e {

Orvel::Orvel() : display_(openDisplay()) {}

Orvel::~Orvel() {
  // The program goes before its folder does.
  process_.end();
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

bool sanitizedBuild() {
  return kSanitized;
}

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
  // The run's own config folder (spawn names it), where user-dirs.dirs
  // sends g's pictures into the run's folder rather than the real ~/Pictures.
  std::error_code made;
  fs::create_directories(fs::path(dir_) / "config", made);
  if (made) return false;
  std::ofstream(fs::path(dir_) / "config" / "user-dirs.dirs")
      << "XDG_PICTURES_DIR=\"" << dir_ << "/pictures\"\n";
  if (options.prepare) options.prepare(dir_);
  options_ = options;
  startsAgain_ = 0;
  return spawn();
}

void Orvel::closeDisplay() {
  if (display_) XCloseDisplay(display_);
  display_ = nullptr;
}

bool Orvel::spawn() {
  Launch launch;
  launch.argv = {ORVEL_BINARY};
  launch.argv.insert(launch.argv.end(), options_.args.begin(), options_.args.end());
  launch.folder = dir_;
  if (options_.captureOutput) launch.output = "output.txt";
  // The user's own orvel.conf must not reach a test: each run has an empty
  // config folder of its own unless the test names one.
  launch.environment = {"XDG_CONFIG_HOME=" + dir_ + "/config"};
  launch.environment.insert(launch.environment.end(), options_.environment.begin(),
                            options_.environment.end());
  const std::string preload = options_.byHand ? "" : driverPreload();
  if (options_.byHand) {
    launch.unset = {"LD_PRELOAD", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"};
  }
  if (!preload.empty()) {
    const char* asanOptions = std::getenv("ASAN_OPTIONS");
    // A library the test preloads (a pacing record) stays preloaded too.
    std::string preloads = preload;
    for (const std::string& v : options_.environment) {
      if (v.rfind("LD_PRELOAD=", 0) == 0) preloads = v.substr(11) + ":" + preload;
    }
    launch.environment.push_back("LD_PRELOAD=" + preloads);
    launch.environment.push_back("ASAN_OPTIONS=" + std::string(asanOptions ? asanOptions : "") +
                                 ":verify_asan_link_order=0");
  }
  return process_.start(launch);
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
      if (process_.exitStatus() != 1 || startsAgain_ >= 3 || !spawn()) return false;
      ++startsAgain_;
      std::fprintf(stderr, "[e2e] orvel ended with status 1 before its window; started again\n");
      continue;
    }
    const Window w = findWindowByName(display_, "Orvel");
    if (w && viewable(display_, w) && e2e::geometry(display_, w).width > 1) {
      window_ = w;
      return true;
    }
    sleepMs(50);
  }
  return false;
}

Geometry Orvel::geometry() {
  return e2e::geometry(display_, window_);
}

bool Orvel::waitForSize(int width, int height, double timeoutSeconds) {
  return e2e::waitForSize(display_, window_, width, height, timeoutSeconds);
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

void Orvel::moveInSteps(int x, int y) {
  for (int step = 3; step >= 0; --step) {
    moveTo(x, y + 4 * step);
    sleepMs(40);
  }
}

Image Orvel::screenshot() {
  return e2e::screenshot(display_, window_);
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

RunResult runWithoutDisplay(const std::vector<std::string>& args, double timeoutSeconds,
                            const std::string& folder,
                            const std::vector<std::string>& environment) {
  Launch launch;
  launch.argv = {ORVEL_BINARY};
  launch.argv.insert(launch.argv.end(), args.begin(), args.end());
  launch.folder = folder;
  // Without a config folder of the test's, no user's orvel.conf is read.
  launch.unset = {"DISPLAY"};
  for (const char* name : {"XDG_CONFIG_HOME", "HOME"}) {
    bool given = false;
    for (const std::string& v : environment)
      given = given || v.rfind(std::string(name) + "=", 0) == 0;
    if (!given) launch.unset.push_back(name);
  }
  launch.environment = environment;
  return run(launch, timeoutSeconds);
}

bool waitForSceneInHost(Orvel& o, bool pastFadeIn) {
  const Image first = o.screenshotUntil(
      [](const Image& img) {
        return img.width > 0 && whiteShare(img, 0, 0, img.width, img.height) < 0.5;
      },
      30);
  if (first.width == 0 || whiteShare(first, 0, 0, first.width, first.height) >= 0.5) {
    return false;
  }
  if (!pastFadeIn) return true;
  sleepMs(2100);
  return o.waitFrames(2);
}

bool waitMoving(Orvel& o, double timeoutSeconds, Image* last) {
  const double end = now() + timeoutSeconds;
  double moved = 0;
  Image b;
  while (moved < 0.01 && o.alive() && now() < end) {
    const Image a = o.screenshot();
    sleepMs(300);
    b = o.screenshot();
    moved = changedShare(a, b);
  }
  if (last != nullptr) *last = b;
  return moved >= 0.01;
}

Image screenshotUntilFlower(Orvel& orvel, double timeoutSeconds, FlowerCensus& census) {
  return orvel.screenshotUntil(
      [&](const Image& image) {
        census = flowerCensus(image);
        return showsFlower(census);
      },
      timeoutSeconds);
}

}  // namespace e2e
