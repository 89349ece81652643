#pragma once
// The help screen: a page of controls drawn over the running scene.
#include <cstdint>

constexpr int kHelpLineCount = 29;  // below the title

// One item of the page in drawText's coordinates (y from the window top
// down to the bottom of the glyphs).
struct HelpItem {
  const char* text;
  int16_t x;
  int16_t y;
  float size;
};

// The title (item 0) and lines 1 to 29 at their places for a window height.
void layoutHelpScreen(int windowHeight, HelpItem (&items)[kHelpLineCount + 1]);

// Draws the page; the message line is left as it was.
void drawHelpScreen();
