#pragma once
// The largest drawable Orvel draws into. A driver has limits of its own
// (GL_MAX_VIEWPORT_DIMS), and the software path has one it does not tell:
// its swap hands XPutImage the whole frame, whose byte count overflows
// once a side nears 32767 (measured: 20000 x 20000 swaps, 32767 x 32767
// ends the process inside Xlib). Any client on the display can resize a
// window to that, so the bound is Orvel's to keep.

// The side the software swap still takes, whatever the driver says.
constexpr int kSwapBound = 20000;

struct DrawLimits {
  int width = kSwapBound;
  int height = kSwapBound;
};

// The limits from the driver's GL_MAX_VIEWPORT_DIMS and the swap's bound;
// a side the driver did not answer (0 or less) takes the bound alone.
DrawLimits limitsFrom(int maxViewportWidth, int maxViewportHeight);

// Whether a drawable of this size can be drawn and swapped.
bool fitsLimits(int width, int height, const DrawLimits& limits);

// The size a drawable of Orvel's own is made at inside a window of this
// size: the window's, each side cut to the limits (and at least 1).
void clampToLimits(int& width, int& height, const DrawLimits& limits);
