#pragma once
// Reading text off a screenshot of the real binary: the expected text is
// rendered here, on the CPU, from assets/font1.bmp with the text renderer's
// geometry (slanted quads, 16 x 8 cell grid, the 0.01 window shift, linear
// filtering with repeat, alpha test and blending over black), and compared
// with the screenshot cell by cell (pixels.h's glyph cells). Each
// character's cell must match on its own, so one wrong digit fails, while a
// pixel of rounding at a glyph's edge or a star behind the text does not; a
// longer text than expected fails on the cells after the end.
//
// On that: the message line waited for, the frame-rate line's number, and
// where the help page's lines stand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/support/orvel.h"
#include "e2e/support/pixels.h"

namespace e2e {

struct TextMatch {
  bool matches = false;
  int worstCell = -1;        // index of the cell that matched worst
  double worstScore = 0;     // its share of mismatched pixels (0 = exact)
  double inkBrightness = 0;  // screenshot over expected brightness on the ink (1 = full)
  std::string cells;         // per cell: '.' matched, 'x' not
};

// Compares the screenshot with the text drawn at the placement.
TextMatch matchText(const Image& shot, const std::string& text, TextPlacement at = kMessageLine);

// Where on its line the text stands whole: the pen x (with the placement's
// y and size) at which most of its cells match, at least minCells of them,
// or -1. Its ink must come close to the rendering at full brightness, so
// the text is found once the fade-in is nearly over. A cell can fail where
// the text crosses a lit part of the scene; a lit area that is not the text
// matches next to none. Only places where the text lies wholly inside the
// window are tried.
int findText(const Image& shot, const std::string& text, TextPlacement at, int minCells);

// True once the text is shown there, fully bright (after the fade-in).
bool showsText(const Image& shot, const std::string& text, TextPlacement at = kMessageLine);

// The screenshot's and the expected ink side by side, for failure messages.
std::string describeText(const Image& shot, const std::string& text,
                         TextPlacement at = kMessageLine);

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

// The help page hangs from T, a tenth of the window height: its title at
// T, line 1 at T + 22 and the lines 16 rows apart, with 4 more rows after
// the block of the first 7 (the special controls). Line numbers from 1.
constexpr TextPlacement helpTitle(int windowHeight) {
  return {20, windowHeight / 10, 30, false};
}
constexpr TextPlacement helpLine(int windowHeight, int line) {
  return {30, windowHeight / 10 + 22 + 16 * (line - 1) + (line > 7 ? 4 : 0), 18, false};
}

// Orvel started full screen and past its fade-in, with the message line
// read off its screenshots.
class FullScreenRun : public ::testing::Test {
 protected:
  void SetUp() override;
  // Waits until the message line shows exactly this text. On failure the
  // screenshot that came closest is saved and drawn out.
  ::testing::AssertionResult showsMessage(const std::string& text, double timeoutSeconds = 4);
  // After showsMessage: a screenshot in which the message reads whole,
  // `last` or, past a star behind one glyph, its darker with the next one.
  Image wholeMessageShot(const std::string& text);
  void save(const std::string& name) { last.save(shotPath(name)); }

  Orvel orvel;
  Image last;
};

}  // namespace e2e
