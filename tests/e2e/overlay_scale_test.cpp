// The overlay scale in the real binary on a 3840 x 2160 screen at 192 dpi,
// the way a 4K desktop at 200 % reports itself: once with Xft.dpi merged
// into the resources and once with only the screen's density to go by; and
// on a 96 dpi screen of that size where only Xft.dpi says 192, or only
// GDK_SCALE=2 in Orvel's environment.
// Each test starts its own X server (Xvfb picks a free display number), so
// it can run beside the 1024 x 768 screen of the other e2e tests.
//
// The letterbox at 6 keeps the scene out of the top and bottom 30 % of the
// window: the message line, the help page's top half and the panel's lower
// half are measured there, on black, whatever the random scene does.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "e2e/support/clock.h"
#include "e2e/support/orvel.h"
#include "e2e/support/processes.h"
#include "e2e/support/windows.h"
#include "e2e/support/x_server.h"

// Last: Xlib's macros (None, Bool, Status) stay out of the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

constexpr int kScreenW = 3840, kScreenH = 2160;
constexpr int kBarRows = kScreenH * 30 / 100;  // each letterbox bar at 6
constexpr double kFadeInSeconds = 2.3;
constexpr double kTitleSeconds = 10.5;  // past the flying title's ten seconds

// What xrdb -merge leaves on a fresh server: the resource lines in the
// root window's RESOURCE_MANAGER property (screen 0).
bool mergeResources(const char* lines) {
  Display* display = e2e::openDisplay();
  if (display == nullptr) return false;
  const Window root = RootWindow(display, 0);
  XChangeProperty(display, root, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeAppend,
                  reinterpret_cast<const unsigned char*>(lines),
                  static_cast<int>(std::strlen(lines)));
  XSync(display, False);
  XCloseDisplay(display);
  return true;
}

// What xrdb -load leaves: the root's RESOURCE_MANAGER replaced by these
// lines (of any length: Xlib sends a long one as a big request).
bool loadResources(const std::string& lines) {
  Display* display = e2e::openDisplay();
  if (display == nullptr) return false;
  XChangeProperty(display, RootWindow(display, 0), XA_RESOURCE_MANAGER, XA_STRING, 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(lines.data()),
                  static_cast<int>(lines.size()));
  XSync(display, False);
  XCloseDisplay(display);
  return true;
}

// Starts orvel with these arguments (and GDK_SCALE when given), waits for
// its window at this size and out the fade-in.
void launchSized(e2e::Orvel& orvel, std::vector<std::string> args, int width, int height,
                 const char* gdkScale = nullptr) {
  e2e::LaunchOptions options;
  options.args = std::move(args);
  if (gdkScale != nullptr) options.environment.push_back(std::string("GDK_SCALE=") + gdkScale);
  ASSERT_TRUE(orvel.start(options));
  ASSERT_TRUE(orvel.waitForWindow(20));
  const double shown = e2e::now();
  ASSERT_TRUE(orvel.waitForSize(width, height, 20));
  // Letterbox 6, then the stars off; the messages are read in the top bar.
  orvel.type("llllll");
  while (e2e::now() - shown < kFadeInSeconds) e2e::sleepMs(50);
  orvel.key('u');
}

struct ScreenCase {
  const char* name;
  bool xftDpi;           // Xft.dpi: 192 merged into the resources
  int dpi;               // the screen's own density
  const char* gdkScale;  // GDK_SCALE in Orvel's environment, or null
};

void PrintTo(const ScreenCase& c, std::ostream* out) {
  *out << c.name;
}

struct Ink;

// The large screen at a density, as DISPLAY for the test's life.
class LargeScreenTest : public ::testing::Test {
 protected:
  void useScreen(int dpi) {
    const char* old = std::getenv("DISPLAY");
    if (old != nullptr) savedDisplay_ = old;
    ASSERT_TRUE(screen_.start(kScreenW, kScreenH, dpi)) << "Xvfb did not start";
    setenv("DISPLAY", screen_.display().c_str(), 1);
    unsetenv("GDK_SCALE");
  }
  void TearDown() override {
    unsetenv("GDK_SCALE");
    if (savedDisplay_.empty()) {
      unsetenv("DISPLAY");
    } else {
      setenv("DISPLAY", savedDisplay_.c_str(), 1);
    }
  }
  void launch(e2e::Orvel& orvel, std::vector<std::string> args = {}) {
    launchSized(orvel, std::move(args), kScreenW, kScreenH, gdkScale_);
  }
  // The message line of a run of its own, started with args; its
  // screenshot kept as shotName.
  Ink messageInkOfARun(std::vector<std::string> args, const std::string& shotName);
  e2e::XServer screen_;  // the large screen, for the test's life
  std::string savedDisplay_;
  const char* gdkScale_ = nullptr;  // GDK_SCALE for the Orvels it starts, or null
};

class OverlayScaleE2e : public LargeScreenTest, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  void SetUp() override {
    useScreen(GetParam().dpi);
    if (HasFatalFailure()) return;
    gdkScale_ = GetParam().gdkScale;
    if (GetParam().xftDpi) {
      ASSERT_TRUE(mergeResources("Xft.dpi:\t192\n"));
    }
  }
};

// The box holding every bright pixel in a rectangle (top-left origin).
struct Ink {
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
  bool any() const { return right >= 0; }
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};
Ink inkIn(const e2e::Image& img, int x0, int y0, int x1, int y1) {
  Ink ink;
  for (int y = y0; y < y1 && y < img.height; ++y) {
    for (int x = x0; x < x1 && x < img.width; ++x) {
      const unsigned char* p = img.at(x, y);
      if (p[0] > 128 && p[1] > 128 && p[2] > 128) {
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
      }
    }
  }
  return ink;
}

// The ink of the message "No Image Options", which the i key shows again
// each time it is pressed and changes nothing else. A message stays 3 s of
// wall time, and a slow build at this size may draw only a frame or two in
// that (and the sanitizer build's screenshots are slow too): so the message
// is shown again whenever a shot finds it gone, and its ink counts once the
// same box has been seen in two shots, whichever they are.
Ink messageInk(e2e::Orvel& orvel, e2e::Image& shot) {
  orvel.key('i');
  // Read only frames begun after the key: no earlier message can be seen.
  if (!orvel.waitFrames(2, 60)) return Ink{};
  std::vector<Ink> seen;
  const double end = e2e::now() + 60;
  while (e2e::now() < end) {
    shot = orvel.screenshot();
    const Ink ink = inkIn(shot, 0, 0, kScreenW / 2, 120);
    if (!ink.any()) {
      orvel.key('i');
      continue;
    }
    for (const Ink& s : seen) {
      if (ink.left == s.left && ink.right == s.right && ink.top == s.top &&
          ink.bottom == s.bottom) {
        return ink;
      }
    }
    seen.push_back(ink);
    e2e::sleepMs(200);
  }
  return Ink{};
}

void saveShot(const e2e::Image& img, const std::string& name) {
  img.save(e2e::shotPath(name));
}

Ink LargeScreenTest::messageInkOfARun(std::vector<std::string> args, const std::string& shotName) {
  e2e::Orvel orvel;
  launch(orvel, std::move(args));
  e2e::Image shot;
  const Ink ink = messageInk(orvel, shot);
  saveShot(shot, shotName);
  return ink;
}

TEST_P(OverlayScaleE2e, MessageLineIsTwiceAsWideAsAtScaleOne) {
  const Ink single =
      messageInkOfARun({"--scale", "1"}, std::string("scale1-message-") + GetParam().name);
  const Ink scaled = messageInkOfARun({}, std::string("scale2-message-") + GetParam().name);
  ASSERT_TRUE(single.any());
  ASSERT_TRUE(scaled.any());
  // "No Image Options" at scale 1 is about 141 pixels wide from x 14.
  EXPECT_NEAR(single.width(), 141, 6);
  EXPECT_NEAR(scaled.width(), 2 * single.width(), 3);
  EXPECT_NEAR(scaled.height(), 2 * single.height(), 3);
  EXPECT_NEAR(scaled.left, 2 * single.left, 2);
  EXPECT_NEAR(scaled.bottom, 2 * single.bottom, 3);
}

TEST_P(OverlayScaleE2e, HelpScreenFillsTheDoubledPage) {
  e2e::Orvel orvel;
  launch(orvel);
  orvel.key('?');
  // The page hangs from T = 108 logical rows (a tenth of 1080): the title's
  // top at 2 x (108 - 30) and its left at 2 x 20; line 6, the longest, ends
  // near 2 x 495. Measured below the message line and inside the top bar:
  // the doubled page's lower lines reach past the bar, over the scene.
  Ink page;
  const e2e::Image shot = orvel.screenshotUntil(
      [&](const e2e::Image& img) {
        page = inkIn(img, 0, 130, kScreenW / 2, kBarRows);
        return page.any() && page.right > 900;
      },
      20);
  saveShot(shot, std::string("scale2-help-") + GetParam().name);
  ASSERT_TRUE(page.any());
  EXPECT_NEAR(page.top, 2 * (108 - 30), 8);
  // The title's first glyph sits a few texels inside its cell.
  EXPECT_GE(page.left, 2 * 20);
  EXPECT_LE(page.left, 2 * 30);
  EXPECT_NEAR(page.right, 2 * 495, 24);
}

TEST_P(OverlayScaleE2e, ScaleFollowsTheWindowThroughTheFKey) {
  // "No Image Options" is about 141 pixels wide at scale 1: the 600 x 600
  // window of the f key is too low for 2, full screen again is not.
  e2e::Orvel orvel;
  launch(orvel);
  e2e::Image shot;
  const Ink before = messageInk(orvel, shot);
  EXPECT_NEAR(before.width(), 2 * 141, 12);
  orvel.key('f');
  ASSERT_TRUE(orvel.waitForSize(600, 600, 20));
  const Ink windowed = messageInk(orvel, shot);
  saveShot(shot, std::string("scale-windowed-") + GetParam().name);
  EXPECT_NEAR(windowed.width(), 141, 6);
  orvel.key('f');
  ASSERT_TRUE(orvel.waitForSize(kScreenW, kScreenH, 20));
  const Ink full = messageInk(orvel, shot);
  EXPECT_NEAR(full.width(), 2 * windowed.width(), 3);
}

// On a screen that reports 96 dpi, the resource written in the other ways
// Xlib's resource manager reads, after a megabyte of other resources, or
// GDK_SCALE as GTK 3 reads it: each gives scale 2, the message line twice
// as wide as at scale 1 (about 141 pixels).
TEST_F(LargeScreenTest, ResourcesAndGdkScaleAreReadAsXlibAndGtkReadThem) {
  useScreen(96);
  if (HasFatalFailure()) return;
  std::string megabyte;
  for (int i = 0; megabyte.size() < (1u << 20); ++i) {
    megabyte += "Orvel.test.resource" + std::to_string(i) + ":\tsome value or other\n";
  }
  const struct {
    const char* name;
    std::string resources;
    const char* gdkScale;
  } cases[] = {
      {"loose", "Xft*dpi:\t192\n", nullptr},
      {"after1MB", megabyte + "Xft.dpi:\t192\n", nullptr},
      {"blankCrlf", "*background: black\r\n  Xft.dpi : 192\r\n", nullptr},
      {"gdkScale2.0", "", "2.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(loadResources(c.resources));
    gdkScale_ = c.gdkScale;
    e2e::Orvel orvel;
    launch(orvel);
    e2e::Image shot;
    const Ink ink = messageInk(orvel, shot);
    saveShot(shot, std::string("scale2-message-") + c.name);
    ASSERT_TRUE(ink.any());
    EXPECT_NEAR(ink.width(), 2 * 141, 12);
  }
}

// Panel points (logical, bottom-left origin) to window pixels of the
// screenshot (top-left origin) at scale 2.
int windowX(int panelX) {
  return 2 * panelX;
}
int windowRow(int panelY) {
  return kScreenH - 1 - 2 * panelY;
}

bool greyAt(const e2e::Image& img, int panelX, int panelY) {
  for (int dy = -6; dy <= 6; ++dy) {
    for (int dx = -40; dx <= 40; dx += 5) {
      const unsigned char* p = img.at(windowX(panelX) + dx, windowRow(panelY) + dy);
      for (int c = 0; c < 3; ++c) {
        if (std::abs(p[c] - 128) > 3) return false;
      }
    }
  }
  return true;
}
// Reset (100, 39) and Exit Program (100, 17): both in the bottom bar.
bool panelShown(const e2e::Image& img) {
  return img.width == kScreenW && greyAt(img, 100, 39) && greyAt(img, 100, 17);
}

TEST_P(OverlayScaleE2e, ClickOnTheScaledDoneClosesThePanel) {
  e2e::Orvel orvel;
  launch(orvel);
  orvel.key('`');
  const e2e::Image open = orvel.screenshotUntil(panelShown, 20);
  saveShot(open, std::string("scale2-panel-") + GetParam().name);
  ASSERT_TRUE(panelShown(open)) << "panel not shown at twice its size";
  // Done's centre is logical (270, 275).
  orvel.click(1, windowX(270) + 1, windowRow(275));
  const e2e::Image closed =
      orvel.screenshotUntil([](const e2e::Image& img) { return !panelShown(img); }, 20);
  EXPECT_FALSE(panelShown(closed)) << "panel still open after the click on Done";
  EXPECT_TRUE(orvel.alive());
}

// A screen that reports 96 dpi: only Xft.dpi asks for a scale.
class OverlayScaleDensityE2e : public LargeScreenTest {
 protected:
  void SetUp() override { useScreen(96); }
};

TEST_F(OverlayScaleDensityE2e, XftDpiMergedWhileRunningShowsAtTheNextReshape) {
  e2e::Orvel orvel;
  launch(orvel);
  e2e::Image shot;
  const Ink before = messageInk(orvel, shot);
  ASSERT_TRUE(before.any());
  EXPECT_NEAR(before.width(), 141, 6) << "nothing asks for a scale yet";
  ASSERT_TRUE(mergeResources("Xft.dpi:\t192\n"));
  // Out of full screen and back: two reshapes, the last at the full size.
  orvel.key('f');
  ASSERT_TRUE(orvel.waitForSize(600, 600, 20));
  orvel.key('f');
  ASSERT_TRUE(orvel.waitForSize(kScreenW, kScreenH, 20));
  const Ink after = messageInk(orvel, shot);
  saveShot(shot, "density-merged-later");
  ASSERT_TRUE(after.any());
  EXPECT_NEAR(after.width(), 2 * before.width(), 3) << "the merged 192 dpi is not seen";
}

TEST_F(OverlayScaleDensityE2e, DensityAboveFourIsClampedAndFittedToTheWindow) {
  // 480 dpi asks for 5: clamped to 4, which a 2160 high window lowers to 3.
  ASSERT_TRUE(mergeResources("Xft.dpi:\t480\n"));
  const Ink single = messageInkOfARun({"--scale", "1"}, "density-480-scale1");
  const Ink clamped = messageInkOfARun({}, "density-480");
  ASSERT_TRUE(single.any());
  ASSERT_TRUE(clamped.any());
  EXPECT_NEAR(clamped.width(), 3 * single.width(), 4);
  EXPECT_NEAR(clamped.height(), 3 * single.height(), 4);
}

TEST_F(OverlayScaleDensityE2e, TallNarrowWindowKeepsTheWholeHelpScreen) {
  // 960 x 2100 at 192 dpi: 2 would leave 480 logical pixels of width, and
  // the help page needs 24 to 500.
  ASSERT_TRUE(mergeResources("Xft.dpi:\t192\n"));
  e2e::Orvel orvel;
  // The bars and the starless sky from the command line, not from keys: on
  // a slow start keys typed before the pointer is in the window go to the
  // root, and the petals then showed in the band the page is read in.
  e2e::LaunchOptions options;
  options.args = {"--window", "-geometry", "960x2100+0+0", "--letterbox", "6", "--no-stars"};
  ASSERT_TRUE(orvel.start(options));
  ASSERT_TRUE(orvel.waitForWindow(20));
  ASSERT_TRUE(orvel.waitForSize(960, 2100, 20));
  // The flying title crosses the window for the first ten seconds of the
  // run's clock, over the bars too: the page is read once it has gone.
  ASSERT_GE(orvel.waitForFirstPicture(), 0);
  while (e2e::now() - orvel.firstPicture() < kTitleSeconds) e2e::sleepMs(100);
  orvel.key('?');
  ASSERT_TRUE(orvel.waitFrames(2));
  // At scale 1 the page hangs from a tenth of 2100, its longest line ends
  // near x 495; measured inside the top bar (630 rows).
  Ink page;
  const e2e::Image shot = orvel.screenshotUntil(
      [&](const e2e::Image& img) {
        page = inkIn(img, 0, 130, 960, 2100 * 30 / 100);
        return page.any() && page.right > 450;
      },
      20);
  saveShot(shot, "density-tall-help");
  ASSERT_TRUE(page.any());
  EXPECT_NEAR(page.right, 495, 12) << "the page is drawn at scale 1, whole";
  EXPECT_NEAR(page.top, 210 - 30, 8);
}

INSTANTIATE_TEST_SUITE_P(LargeScreens, OverlayScaleE2e,
                         // The last two: a screen that reports 96 dpi, where
                         // only the resource, or only the variable, can ask
                         // for the scale.
                         ::testing::Values(ScreenCase{"xft", true, 192, nullptr},
                                           ScreenCase{"density", false, 192, nullptr},
                                           ScreenCase{"xftOnly", true, 96, nullptr},
                                           ScreenCase{"gdkScaleOnly", false, 96, "2"}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
