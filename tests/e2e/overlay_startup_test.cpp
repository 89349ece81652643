// The text a user sees in the first seconds of the real binary: the start
// message at the upper left for 3 seconds, and the title flying across the
// lower part of the screen.
//
// One run is watched for about ten seconds; every screenshot is reduced to
// a few numbers at once (the pictures are large) and the tests judge the
// timeline. The title is found by its shape (the font's own glyphs, drawn
// here as the renderer draws them), so no lit part of the scene passes for
// it; and it is the program's own clock in the picture: it stands at
// x = trunc(elapsed / 8 x width), drawn in the same frame as the message
// line. So the message's three seconds are judged on the title's place,
// whatever the frame rate; wall time only measures the title's speed, over
// the whole crossing. The flower may hide the title for any part of the
// first run; a second run, with the flower drawn as points so that it
// cannot, judges a message's three seconds from both ends and the title's
// flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "e2e/support/clock.h"
#include "e2e/support/orvel.h"
#include "e2e/support/pixels.h"
#include "e2e/support/text.h"

namespace {

constexpr const char* kStartMessage = "Press ? key for Help Screen";
constexpr const char* kTitle = "Orvel";
constexpr int kTitleMinCells = 4;  // matched where the title crosses petals
// The title at x = trunc(elapsed / 8 x 1024): 384 from 3 s on, 383 before.
constexpr double kTitlePixelsPerSecond = 1024 / 8.0;
constexpr int kTitleAtThreeSeconds = 384;

struct Shot {
  double begin = 0, end = 0;  // wall seconds around the screenshot
  std::string cells;          // per message cell: '#' inked, '.' clear
  int titleX = -1;            // the title's pen x, -1 where it was not found whole
};

bool light(const unsigned char* p, int level) {
  return p[0] > level && p[1] > level && p[2] > level;
}

// Whether each glyph of the message holds ink in its cell, one character
// per glyph ('#' inked, '.' clear); the spaces are left out. Only the
// message's own glyphs are judged: the text is drawn over the scene, which
// can light a cell but never darken a glyph, so a petal or a star behind
// the line (in a space, or past the end) cannot make the shown message read
// otherwise.
std::string messageCells(const e2e::Image& img) {
  std::string cells;
  const e2e::TextPlacement& at = e2e::kMessageLine;
  for (int i = 0; kStartMessage[i] != '\0'; ++i) {
    if (kStartMessage[i] == ' ') continue;
    const int x0 = e2e::cellLeft(at, i), x1 = e2e::cellLeft(at, i + 1);
    int ink = 0;
    for (int y = e2e::glyphTop(at); y < e2e::glyphBottom(at); ++y) {
      for (int x = x0 + 1; x < x1; ++x) {
        if (x < img.width && light(img.at(x, y), 110)) ++ink;
      }
    }
    cells += ink >= 6 ? '#' : '.';
  }
  return cells;
}

e2e::TextPlacement titlePlace(int windowHeight) {
  return {0, static_cast<int>(windowHeight * 0.9), 60};
}

// One watched run: what each screenshot showed, and when.
struct Timeline {
  std::vector<Shot> shots;
  double launched = 0;      // wall seconds of the fork
  double firstPicture = 0;  // of the window's first picture
  int width = 0;
  bool alive = false;
};

// Static, so that even an exit from inside Xlib ends the program too.
std::unique_ptr<e2e::Orvel> watched;

void watchStartup(Timeline& t) {
  watched = std::make_unique<e2e::Orvel>();
  t.launched = e2e::now();
  ASSERT_TRUE(watched->start());
  ASSERT_TRUE(watched->waitForWindow());
  // The places judged below are those of the full-screen window.
  ASSERT_TRUE(watched->waitForSize(1024, 768));
  t.firstPicture = watched->waitForFirstPicture();
  ASSERT_GE(t.firstPicture, 0) << "no picture";
  bool savedMessage = false;
  // The title leaves the screen 8 s into the program's clock, which had
  // started by the first picture.
  while (e2e::now() < t.firstPicture + 9.5) {
    Shot s;
    s.begin = e2e::now();
    const e2e::Image img = watched->screenshot();
    s.end = e2e::now();
    if (img.width < 600 || img.height < 400) continue;
    t.width = img.width;
    s.cells = messageCells(img);
    s.titleX = e2e::findText(img, kTitle, titlePlace(img.height), kTitleMinCells);
    if (!savedMessage && s.titleX > 256) {
      img.save(e2e::shotPath("overlay-start-message"));
      savedMessage = true;
    }
    t.shots.push_back(s);
  }
  t.alive = watched->alive();
  watched.reset();
}

void checkStartMessage(const Timeline& t) {
  const char* end = kStartMessage + std::strlen(kStartMessage);
  const std::string expected(end - kStartMessage - std::count(kStartMessage, end, ' '), '#');
  bool seenShown = false, seenGone = false;
  int shownWithTitle = 0, goneWithTitle = 0;
  for (const Shot& s : t.shots) {
    const bool shown = s.cells == expected;
    const bool gone = std::count(s.cells.begin(), s.cells.end(), '#') <= 2;
    const double at = s.begin - t.firstPicture;
    // The fade-in ends 2 s into the program's clock: past it where the
    // title stands past 2 s, or 2 s of wall time after the first picture,
    // the clock having started before that picture.
    const bool pastFadeIn = s.titleX > 2 * kTitlePixelsPerSecond || at >= 2.0;
    // Dimmed by the fade-in, the message reads in part, and a petal passing
    // behind a dim glyph may light it past the threshold for a while: it may
    // read whole and then in part again until the fade-in is over. Past it,
    // once whole it is whole until it is gone (no fading out), and once gone
    // it stays gone. After it has gone, a lit part of the scene behind may
    // ink a glyph's cell: a reading in part is then no fault.
    if (seenShown && !seenGone && pastFadeIn) {
      EXPECT_TRUE(shown || gone) << at << " s after the first picture the cells read " << s.cells;
    }
    if (seenGone) {
      EXPECT_FALSE(shown) << "shown again " << at << " s after the first picture";
    }
    seenShown = seenShown || shown;
    seenGone = seenGone || (seenShown && gone && pastFadeIn);
    if (s.titleX < 0) continue;
    // The title's place is the frame's time: the message stays while it is
    // under 3 s and not a frame longer.
    if (shown) {
      ++shownWithTitle;
      EXPECT_LT(s.titleX, kTitleAtThreeSeconds + 2)
          << "the message still showed with the title at x " << s.titleX << ", "
          << s.titleX / kTitlePixelsPerSecond << " s into the program";
    }
    if (gone && seenShown) {
      ++goneWithTitle;
      EXPECT_GT(s.titleX, kTitleAtThreeSeconds - 13)
          << "the message went with the title at x " << s.titleX << ", "
          << s.titleX / kTitlePixelsPerSecond << " s into the program";
    }
  }
  ASSERT_TRUE(seenShown) << "the start message never showed (cells " << t.shots.back().cells
                         << ", expected " << expected << ")";
  EXPECT_TRUE(seenGone) << "the start message never went away";
  // The flower may hide the title for any stretch of the run, so the title
  // judges the message only where it was seen; the message's full three
  // seconds are judged in the run below, with the flower as points. Whatever
  // the flower does: the program's clock started after the fork, so the
  // message cannot have gone before 3 s of wall time since it.
  bool whole = false;
  for (const Shot& s : t.shots) {
    whole = whole || s.cells == expected;
    if (!whole || std::count(s.cells.begin(), s.cells.end(), '#') > 2) continue;
    EXPECT_GT(s.end - t.launched, 3.0) << "the start message went before 3 s";
    break;
  }
  std::printf("[overlay] start message read with the title in %d shots shown, %d gone\n",
              shownWithTitle, goneWithTitle);
}

void checkFlyingTitle(const Timeline& t) {
  // Each place the title was seen at, at the first screenshot that showed it.
  std::vector<double> when, where;
  std::vector<int> steps;
  double longestShot = 0;
  for (const Shot& s : t.shots) {
    longestShot = std::max(longestShot, s.end - s.begin);
    if (s.titleX < 0) continue;
    if (!where.empty()) {
      EXPECT_GE(s.titleX, where.back())
          << "moved left " << s.begin - t.firstPicture << " s after the first picture";
      if (s.titleX == where.back()) continue;
      steps.push_back(s.titleX - static_cast<int>(where.back()));
    }
    when.push_back(0.5 * (s.begin + s.end));
    where.push_back(s.titleX);
    // Off the right edge at 8 s of the program's clock: never whole after
    // that (a title that came round again would be).
    EXPECT_LT(s.begin, t.firstPicture + 8.0)
        << "the title was whole at x " << s.titleX << ", " << s.begin - t.firstPicture
        << " s after the first picture";
  }
  ASSERT_GE(where.size(), 5u) << "the title was seen at too few places";
  ASSERT_GT(when.back() - when.front(), 1.5) << "the title was seen over too short a time";
  const e2e::Line line = e2e::fitLine(when, where);
  ASSERT_TRUE(line.valid);
  const double speed = t.width / 8.0;
  const double atZero = -line.intercept / line.slope;
  std::printf(
      "[overlay] title seen at %zu places, %.1f pixels a second, at x 0 %.2f s after the "
      "fork (first picture %.2f s)\n",
      where.size(), line.slope, atZero - t.launched, t.firstPicture - t.launched);
  EXPECT_NEAR(line.slope, speed, speed * 0.2) << "pixels a second";
  // It starts at the left edge when the program's clock does, between the
  // fork and the first picture. A screenshot shows a frame at most one frame
  // (no longer than the smallest step seen) and one screenshot late.
  const double lag = *std::min_element(steps.begin(), steps.end()) / speed + longestShot;
  EXPECT_GT(atZero, t.launched - 0.3) << "the title started right of the left edge";
  EXPECT_LT(atZero, t.firstPicture + lag + 0.3)
      << "the title started left of the left edge (at x 0 " << atZero - t.firstPicture
      << " s after the first picture)";
}

TEST(OverlayStartupE2e, StartMessageForThreeSecondsWhereTheTitleIsSeen) {
  Timeline t;
  watchStartup(t);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_GT(t.shots.size(), 10u) << "too few screenshots";
  EXPECT_TRUE(t.alive);
  checkStartMessage(t);
}

// A message's three seconds on the title's clock, and the title's flight,
// with the flower drawn as points and the stars off, so that nothing of the
// scene can hide the title while the message shows and when it goes.
TEST(OverlayStartupE2e, AMessageStaysThreeSecondsOnTheTitlesClockAndTheTitleCrosses) {
  watched = std::make_unique<e2e::Orvel>();
  Timeline flight;
  flight.launched = e2e::now();
  flight.width = 1024;
  ASSERT_TRUE(watched->start());
  ASSERT_TRUE(watched->waitForWindow());
  ASSERT_TRUE(watched->waitForSize(1024, 768));
  const double first = watched->waitForFirstPicture();
  ASSERT_GE(first, 0) << "no picture";
  flight.firstPicture = first;
  const std::string message = "Universe Off";
  const e2e::TextPlacement title = titlePlace(768);
  watched->type("ww");
  // The message is set at the time of the frame before the key's arrival:
  // no earlier than a frame before the program's clock stood at the key,
  // which is at least the wall time since the first picture.
  const double sent = e2e::now() - first;
  watched->key('u');
  int firstShown = -1, lastShown = -1, firstGone = -1, shownAt = 0, goneAt = 0;
  int previousX = -1, smallestStep = 1 << 20;
  while (e2e::now() < first + 6.5) {
    Shot shot;
    shot.begin = e2e::now();
    const e2e::Image img = watched->screenshot();
    shot.end = e2e::now();
    if (img.width != 1024) continue;
    const int x = e2e::findText(img, kTitle, title, kTitleMinCells);
    if (x < 0) continue;
    shot.titleX = x;
    flight.shots.push_back(shot);
    if (previousX >= 0 && x > previousX) smallestStep = std::min(smallestStep, x - previousX);
    previousX = x;
    const e2e::TextMatch m = e2e::matchText(img, message);
    if (m.matches) {
      EXPECT_LT(firstGone, 0) << "shown again with the title at x " << x;
      if (firstShown < 0) firstShown = x;
      lastShown = x;
      ++shownAt;
    } else if (m.inkBrightness < 0.1 && firstShown >= 0) {
      if (firstGone < 0) firstGone = x;
      ++goneAt;
    }
  }
  watched.reset();
  const int setNoEarlier = static_cast<int>(sent * kTitlePixelsPerSecond) - smallestStep;
  std::printf(
      "[overlay] \"%s\" set at title x %d or later: shown from x %d to %d (%d shots), "
      "gone at x %d (%d shots)\n",
      message.c_str(), setNoEarlier, firstShown, lastShown, shownAt, firstGone, goneAt);
  ASSERT_GE(firstShown, 0) << "the message never showed with the title";
  ASSERT_GE(firstGone, 0) << "the message never went";
  // It stays 3 s (384 pixels of the title) after it was set, and no longer.
  EXPECT_LE(lastShown, firstShown + kTitleAtThreeSeconds + 1) << "stayed too long";
  EXPECT_GE(firstGone, setNoEarlier + kTitleAtThreeSeconds - 1) << "went too soon";
  SCOPED_TRACE("flying title");
  checkFlyingTitle(flight);
}

}  // namespace
