#pragma once
// Shared by the e2e tests of the look options: the letterbox bars, the
// stars and the trails' streaks, judged on a 1024 x 768 screenshot.
#include <cstddef>
#include <vector>

#include "e2e/harness.h"

namespace e2e {

// Rows of the bars of --letterbox 4 (4 x 5 % of the height), top and
// bottom; wide points spill this many rows into a bar.
constexpr int kLetterboxFourRows = 768 * 20 / 100;
constexpr int kPointSpill = 2;

// Rows [top, bottom) as pixel indices, leaving out the message line at the
// top and the band of the flying title, which are drawn over the bars.
std::vector<int> lookRows(int top, int bottom);
int litCount(const Image& img, const std::vector<int>& pixels, int level);

// Both bars of --letterbox 4 hold no lit pixel.
bool letterboxFourBarsBlack(const Image& img);
// Something lit (a channel at 30 or more, at least 3 pixels) within depth
// rows inside the top bar's edge, and the same inside the bottom bar's.
bool litInsideTopBarEdge(const Image& img, int depth);
bool litInsideBottomBarEdge(const Image& img, int depth);

// Stars: lone points (starPixels) in the stars' pale colours, every
// channel 150 or more. The flower's lone pixels (a thorn's tip, a ray of
// the flare) have a dark channel, and a petal's pale fringe the petals'
// colour (red the largest channel, green and blue equal).
size_t paleStars(const Image& img);

// Streak pixels: lit pixels (a channel at 30 or more) with 7 to 16 lit
// pixels in the 7 x 7 box around them, as on a line one or two pixels
// wide. A lone star has fewer, the flower's solid areas and their edges
// more; the message line and the title's band are left out.
int streakPixels(const Image& img);

}  // namespace e2e
