#pragma once
// The help page: its title and lines, and where each is drawn.
#include <cstdint>

constexpr int kHelpLineCount = 30;  // below the title

// The lines below the title, top to bottom.
extern const char* const kHelpLines[kHelpLineCount];

// One item of the page in drawText's coordinates (y from the window top
// down to the bottom of the glyphs).
struct HelpItem {
  const char* text;
  int16_t x;
  int16_t y;
  float size;
};

// The title (item 0) and the lines at their places for a window height.
void layoutHelpScreen(int windowHeight, HelpItem (&items)[kHelpLineCount + 1]);
