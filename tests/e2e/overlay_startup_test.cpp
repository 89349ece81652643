// The text a user sees in the first seconds of the real binary: the start
// message at the upper left for 3 seconds, and the title flying across the
// lower part of the screen.
//
// One run is watched for about ten seconds; every screenshot is reduced to
// a few numbers at once (the pictures are large) and the tests judge the
// timeline. Times are wall seconds since the process was started. The
// program's clock starts later than that, but no later than its window
// appears, which bounds how far behind the wall clock it can run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "e2e/harness.h"

namespace {

constexpr const char* kStartMessage = "Press ? key for Help Screen";
constexpr int kMessageX = 10;       // left edge of the first glyph
constexpr int kMessageBottom = 25;  // glyphs' bottom edge below the top
constexpr int kStatusSize = 20;
constexpr int kStatusAdvance = 9;  // whole pixels per character at size 20
constexpr int kTitleSize = 60;
constexpr int kTitleWidth = 4 * 27 + 30 + 3;  // "Orvel": 5 glyphs, 27 apart
// A frame shown on the screen may be this much older than the screenshot.
constexpr double kScreenLag = 0.5;

struct Shot {
  double begin = 0, end = 0;  // wall seconds around the screenshot
  std::string cells;          // per message cell: '#' inked, '.' clear
  int lightColumns = 0;       // columns with title-white strokes in the title band
  int titleColumns = 0;       // of these, the most found within one title's width
  int titleLeft = -1;         // the first of those
};

bool light(const unsigned char* p, int level) {
  return p[0] > level && p[1] > level && p[2] > level;
}

// Whether each character cell of the message line holds ink. A cell's own
// glyph starts about a pixel in; the slanted top of the glyph before it can
// reach 2 pixels into it, so a space is judged on the cell's right part.
std::string messageCells(const e2e::Image& img, int count) {
  std::string cells;
  const int top = kMessageBottom - kStatusSize, bottom = kMessageBottom;
  for (int i = 0; i < count; ++i) {
    const int x0 = kMessageX + i * kStatusAdvance;
    int ink = 0, inkRight = 0;
    for (int y = top; y < bottom; ++y) {
      for (int dx = 1; dx < kStatusAdvance; ++dx) {
        if (x0 + dx >= img.width) continue;
        if (!light(img.at(x0 + dx, y), 110)) continue;
        ++ink;
        if (dx >= 3) ++inkRight;
      }
    }
    const bool space = i < static_cast<int>(std::strlen(kStartMessage)) && kStartMessage[i] == ' ';
    cells += (space ? inkRight >= 6 : ink >= 6) ? '#' : '.';
  }
  return cells;
}

// The title is white text 60 pixels high with its bottom edge a tenth of
// the height above the bottom. The petals it may cross are pink most of the
// time and stars are 2 x 2 points, so a column counts when it holds a
// stroke of grey-white pixels; the title is where most such columns fall
// within its width. Petals that drift to grey-white light the whole band,
// which shows as many light columns outside that width.
void findTitle(const e2e::Image& img, int windowHeight, Shot& s) {
  const int bottom = windowHeight - windowHeight / 10;
  std::vector<int> columns;
  for (int x = 0; x < img.width; ++x) {
    int n = 0;
    for (int y = bottom - kTitleSize + 4; y < bottom - 2; ++y) {
      const unsigned char* p = img.at(x, y);
      const int lo = std::min({p[0], p[1], p[2]}), hi = std::max({p[0], p[1], p[2]});
      if (lo > 170 && hi - lo < 50) ++n;
    }
    if (n >= 6) columns.push_back(x);
  }
  s.lightColumns = static_cast<int>(columns.size());
  for (size_t i = 0, j = 0; i < columns.size(); ++i) {
    while (j < columns.size() && columns[j] < columns[i] + kTitleWidth) ++j;
    if (static_cast<int>(j - i) > s.titleColumns) {
      s.titleColumns = static_cast<int>(j - i);
      s.titleLeft = columns[i];
    }
  }
}

// One watched run: what each screenshot showed, and when.
struct Timeline {
  std::vector<Shot> shots;
  double windowSeen = 0;  // wall seconds until the window appeared
  int width = 0;
  bool alive = false;
};

// Static, so that even an exit from inside Xlib ends the program too.
std::unique_ptr<e2e::Orvel> watched;

void watchStartup(Timeline& t) {
  watched = std::make_unique<e2e::Orvel>();
  const double t0 = e2e::now();
  ASSERT_TRUE(watched->start());
  ASSERT_TRUE(watched->waitForWindow());
  t.windowSeen = e2e::now() - t0;
  // The places judged below are those of the full-screen window.
  ASSERT_TRUE(watched->waitForSize(1024, 768));
  const int cellCount = static_cast<int>(std::strlen(kStartMessage)) + 3;
  bool savedMessage = false;
  while (e2e::now() - t0 < t.windowSeen + 9.5) {
    Shot s;
    s.begin = e2e::now() - t0;
    const e2e::Image img = watched->screenshot();
    s.end = e2e::now() - t0;
    if (img.width < 600 || img.height < 400) continue;
    t.width = watched->geometry().width;
    s.cells = messageCells(img, cellCount);
    findTitle(img, watched->geometry().height, s);
    if (!savedMessage && s.begin > t.windowSeen + 2.2) {
      img.save(e2e::shotPath("overlay-start-message"));
      savedMessage = true;
    }
    t.shots.push_back(s);
  }
  t.alive = watched->alive();
  watched.reset();
}

std::string expectedCells() {
  std::string cells;
  for (const char* c = kStartMessage; *c; ++c) cells += *c == ' ' ? '.' : '#';
  return cells + "...";
}

void checkStartMessage(const Timeline& t) {
  const std::string expected = expectedCells();
  double firstShown = -1, lastShown = -1, firstGoneAfter = -1;
  for (const Shot& s : t.shots) {
    const bool shown = s.cells == expected;
    const bool gone = std::count(s.cells.begin(), s.cells.end(), '#') <= 2;
    if (shown) {
      if (firstShown < 0) firstShown = s.begin;
      lastShown = s.begin;
    } else if (gone && lastShown >= 0 && firstGoneAfter < 0) {
      firstGoneAfter = s.end;
    }
    // Wrong or partial text never shows, gone or not.
    EXPECT_TRUE(shown || gone || s.begin < t.windowSeen + 2.0)
        << "at " << s.begin << " s the message cells read " << s.cells;
    if (s.begin > 3.0 + t.windowSeen + kScreenLag) {
      EXPECT_TRUE(gone) << "still showing at " << s.begin << " s: " << s.cells;
    }
  }
  ASSERT_GE(firstShown, 0) << "the start message never showed (cells " << t.shots.back().cells
                           << ", expected " << expected << ")";
  EXPECT_LT(lastShown, 3.0 + t.windowSeen + kScreenLag);
  ASSERT_GE(firstGoneAfter, 0) << "the start message never went away";
  // The program's clock runs behind the wall clock: gone means 3 s had passed.
  EXPECT_GE(firstGoneAfter, 3.0);
}

void checkFlyingTitle(const Timeline& t) {
  const double speed = t.width / 8.0;  // the right edge at 8 s
  std::vector<const Shot*> whole;      // the title wholly on the screen
  for (const Shot& s : t.shots) {
    const bool clear = s.lightColumns <= s.titleColumns + 8;
    if (clear && s.titleColumns >= 20 && s.titleLeft > 20 &&
        s.titleLeft + kTitleWidth < t.width - 20) {
      whole.push_back(&s);
      // Its place agrees with the time: x = t / 8 x width, t on a clock
      // behind the wall clock by at most windowSeen.
      EXPECT_LE(s.titleLeft, speed * s.end + 8) << "at " << s.begin << " s";
      EXPECT_GE(s.titleLeft, speed * (s.begin - t.windowSeen - kScreenLag) - 8)
          << "at " << s.begin << " s";
    }
    if (clear && s.begin > 8.0 + t.windowSeen + kScreenLag) {
      EXPECT_LT(s.titleColumns, 6) << "title still on the screen at " << s.begin << " s";
    }
  }
  ASSERT_GE(whole.size(), 5u) << "the title was seen in too few screenshots";
  // Never backward by more than a glyph: a pale petal beside the title can
  // shift its found left edge a little, but not the title's course.
  constexpr int kGlyphAdvance = 27;  // size 60
  for (size_t i = 1; i < whole.size(); ++i) {
    EXPECT_GE(whole[i]->titleLeft + kGlyphAdvance, whole[i - 1]->titleLeft)
        << "moved left at " << whole[i]->begin;
  }
  // Speed over the whole crossing.
  const Shot& a = *whole.front();
  const Shot& b = *whole.back();
  ASSERT_GT(b.begin - a.begin, 1.5);
  const double measured = (b.titleLeft - a.titleLeft) / (0.5 * (b.begin + b.end - a.begin - a.end));
  EXPECT_NEAR(measured, speed, speed * 0.2);
}

// Both in one run: watching takes ten seconds.
TEST(StartupText, StartMessageForThreeSecondsAndTitleAcrossTheScreen) {
  Timeline t;
  watchStartup(t);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_GT(t.shots.size(), 10u) << "too few screenshots";
  EXPECT_TRUE(t.alive);
  {
    SCOPED_TRACE("start message");
    checkStartMessage(t);
  }
  {
    SCOPED_TRACE("flying title");
    checkFlyingTitle(t);
  }
}

}  // namespace
