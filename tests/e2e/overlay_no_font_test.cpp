// No font, no text: with font1.bmp missing, empty, a folder, a FIFO or
// unreadable, the help page and the message line draw nothing (the scene
// goes on), where each glyph used to be a solid white block. With the font
// the same page is text: bright strokes on black, far from a wall.
//
// The letterbox at 6 keeps the scene out of the top 30 % of the 1024 x 768
// window, and the stars are off: the page's upper lines and the message
// line are read there, on black, whatever the random scene does.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "e2e/support/clock.h"
#include "e2e/support/orvel.h"
#include "e2e/support/pixels.h"

namespace {

constexpr int kTopBarRows = 768 * 30 / 100;
constexpr double kFadeInSeconds = 2.3;

struct FontCase {
  const char* name;
  std::function<void(const std::string& font)> make;  // what sits under the name
  bool text;                                          // the font is there
  bool needsNonRoot;
};

void PrintTo(const FontCase& c, std::ostream* out) {
  *out << c.name;
}

const FontCase kCases[] = {
    {"Font", [](const std::string&) {}, true, false},
    {"Missing", [](const std::string& f) { std::remove(f.c_str()); }, false, false},
    {"Empty", [](const std::string& f) { std::ofstream(f, std::ios::trunc); }, false, false},
    {"Folder",
     [](const std::string& f) {
       std::remove(f.c_str());
       mkdir(f.c_str(), 0755);
     },
     false, false},
    {"Fifo",
     [](const std::string& f) {
       std::remove(f.c_str());
       mkfifo(f.c_str(), 0644);
     },
     false, false},
    {"Unreadable", [](const std::string& f) { chmod(f.c_str(), 0); }, false, true},
};

// Bright pixels in the top bar, and the largest run of them on one row: a
// glyph's strokes are a few pixels wide, a white block is its cell's width
// and a line of them the whole text's.
struct Brightness {
  int pixels = 0;
  int longestRun = 0;
};
Brightness topBar(const e2e::Image& img) {
  Brightness b;
  for (int y = 0; y < kTopBarRows && y < img.height; ++y) {
    int run = 0;
    for (int x = 0; x < img.width; ++x) {
      const unsigned char* p = img.at(x, y);
      if (p[0] > 160 && p[1] > 160 && p[2] > 160) {
        ++b.pixels;
        b.longestRun = std::max(b.longestRun, ++run);
      } else {
        run = 0;
      }
    }
  }
  return b;
}

class OverlayNoFont : public ::testing::TestWithParam<FontCase> {};

TEST_P(OverlayNoFont, HelpPageIsTextOrNothingNeverAWhiteWall) {
  if (GetParam().needsNonRoot && geteuid() == 0) {
    GTEST_SKIP() << "root reads a file of mode 0 (the gl level's loader test covers EACCES)";
  }
  e2e::Orvel orvel;
  e2e::LaunchOptions options;
  options.prepare = [](const std::string& dir) { GetParam().make(dir + "/font1.bmp"); };
  ASSERT_TRUE(orvel.start(options));
  ASSERT_TRUE(orvel.waitForWindow(20));
  const double shown = e2e::now();
  ASSERT_TRUE(orvel.waitForSize(1024, 768, 20));
  orvel.type("llllll");
  while (e2e::now() - shown < kFadeInSeconds) e2e::sleepMs(50);
  orvel.key('u');
  orvel.key('?');
  // Frames begun after the keys: the page is on each of them.
  ASSERT_TRUE(orvel.waitFrames(3, 60));
  Brightness seen;
  const e2e::Image shot = orvel.screenshotUntil(
      [&](const e2e::Image& img) {
        seen = topBar(img);
        return !GetParam().text || seen.pixels > 2000;
      },
      20);
  shot.save(e2e::shotPath(std::string("no-font-help-") + GetParam().name));
  EXPECT_TRUE(orvel.alive());
  if (GetParam().text) {
    // The page's title and first lines: thousands of stroke pixels, none
    // in a run as wide as a 20-pixel glyph cell.
    EXPECT_GT(seen.pixels, 2000);
    EXPECT_LT(seen.longestRun, 12);
  } else {
    EXPECT_EQ(seen.pixels, 0) << "longest bright run " << seen.longestRun;
  }
  orvel.key(27);
  EXPECT_EQ(orvel.waitExit(15), 0);
}

INSTANTIATE_TEST_SUITE_P(Fonts, OverlayNoFont, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
