#pragma once
// Reading text off a screenshot of the real binary: the expected text is
// rendered here, on the CPU, from assets/font1.bmp with the text renderer's
// geometry (slanted quads, 16 x 8 cell grid, the 0.01 window shift, linear
// filtering with repeat, alpha test and blending over black), and compared
// with the screenshot cell by cell (from one pen position to the next). Each
// character's cell must match on its own, so one wrong digit fails, while a
// pixel of rounding at a glyph's edge or a star behind the text does not; a
// longer text than expected fails on the cells after the end.
#include <string>

#include "e2e/harness.h"

namespace e2e {

struct TextPlacement {
  int x = 10;  // left edge of the first glyph, window pixels
  int y = 25;  // bottom edge of the glyphs below the window top
  float size = 20;
  // The text is the start of a longer line: what follows it is not checked.
  // Otherwise the two cells after the text must be as clear as expected.
  bool prefix = false;
};

// The message line's place: every status message is drawn there.
constexpr TextPlacement kMessageLine{};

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

// Each pixel's darker value of two screenshots of one size (otherwise the
// first). The message line is drawn in the same place on every frame, while
// a star or the flare behind it moves with the camera: in the darker of two
// shots a moving light is gone and the text is whole. Light is never added,
// so glyph ink missing from either shot stays missing.
Image darkest(const Image& a, const Image& b);

// The screenshot's and the expected ink side by side, for failure messages.
std::string describeText(const Image& shot, const std::string& text,
                         TextPlacement at = kMessageLine);

}  // namespace e2e
