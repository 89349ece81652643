#pragma once
// Measures of one screenshot, with no X in them (the unit tests build the
// flower census below on made-up pictures): the picture itself; which of
// its pixels are lit, white, star points or streaks, and how two pictures
// differ; the cells a line of text covers; and the flower census.
#include <cstddef>
#include <string>
#include <vector>

namespace e2e {

struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;  // rows top to bottom, 3 bytes a pixel
  const unsigned char* at(int x, int y) const {
    return &rgb[(static_cast<size_t>(y) * width + x) * 3];
  }
  // Mean of (r + g + b) / 3 over the image or a rectangle (top-left origin).
  double meanBrightness() const;
  double meanBrightness(int x0, int y0, int x1, int y1) const;
  // Writes a binary PPM, and a PNG beside it when ImageMagick is at hand.
  bool save(const std::string& path) const;
};

// Folder where e2e screenshots are saved (build/e2e-shots), created on demand.
std::string shotPath(const std::string& name);

// Whether two pictures differ (in size or in any pixel).
bool differ(const Image& a, const Image& b);
// Share of pixels of two pictures of one size with a channel 40 or more apart.
double changedShare(const Image& a, const Image& b);
// Each pixel's darker value of two pictures of one size (otherwise the
// first). The message line is drawn in the same place on every frame, while
// a star or the flare behind it moves with the camera: in the darker of two
// shots a moving light is gone and the text is whole. Light is never added,
// so glyph ink missing from either shot stays missing.
Image darkest(const Image& a, const Image& b);

// Pixels are named by their index y * width + x, in ascending order.
// Those of a rectangle (top-left origin), clipped to the picture.
std::vector<int> area(const Image& img, int x0, int y0, int x1, int y1);
// Rows [top, bottom), leaving out the message line at the top (rows above
// 30) and the band of the flying title, which are drawn over the letterbox
// bars.
std::vector<int> sceneRows(const Image& img, int top, int bottom);

// A pixel is lit when a channel reaches the level.
inline bool lit(const unsigned char* rgb, int level) {
  return rgb[0] >= level || rgb[1] >= level || rgb[2] >= level;
}
// How many of the given pixels are lit, and what share of them.
int litCount(const Image& img, const std::vector<int>& pixels, int level);
double litShare(const Image& img, const std::vector<int>& pixels, int level);
// Share of pixels inside a rectangle that are near white (every channel
// 200 or more): xlogo's background.
double whiteShare(const Image& img, int x0, int y0, int x1, int y1);

// Star overlap of two pictures of a still view (petals moving in front of
// some stars), and the most a moved view keeps by chance.
constexpr double kStill = 0.7;
constexpr double kMoved = 0.4;
// Star pixels: lit points with hardly any lit neighbours, which leaves out
// the flower's petals (large lit areas that move on their own), outside the
// bands of the status line and of the flying title.
std::vector<int> starPixels(const Image& img, int level = 60);
// Share of the star pixels lit in both pictures.
double starOverlap(const Image& a, const Image& b);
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

// Stars are points a few pixels wide; one whose centre lies in the
// picture's edge row reaches this far into a letterbox bar, as wide points
// do in OpenGL (they are clipped by their centre, and nothing scissors the
// bars).
constexpr int kPointSpill = 2;
// Rows of the bars of --letterbox 4 (4 x 5 % of the height of the 768-row
// screen), top and bottom.
constexpr int kLetterboxFourRows = 768 * 20 / 100;
// Both bars of --letterbox 4 hold no lit pixel.
bool letterboxFourBarsBlack(const Image& img);
// Something lit (a channel at 30 or more, at least 3 pixels) within depth
// rows inside the top bar's edge, and the same inside the bottom bar's.
bool litInsideTopBarEdge(const Image& img, int depth);
bool litInsideBottomBarEdge(const Image& img, int depth);
// What shots of --letterbox 4 with no stars showed, seen one at a time:
// whether both bars were black in every one, the most stars in any, and
// the first in which the scene reached a bar's edge (4 rows inside), which
// tells bars of 4 from wider ones.
struct BarsOfFourSeen {
  int shots = 0;
  size_t stars = 0;
  bool barsAlways = true;
  bool edgeSeen = false;
  Image last, edgeShot;
  void see(const Image& shot);
};

// Where a line of text stands.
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

// The cells of a line: each character's cell runs from its pen to the
// next. The pen moves 0.45 of the size a character, its fraction dropped at
// every step, so by whole pixels (9 at size 20, 8 at 18). Each glyph's top
// leans kGlyphSlant pixels right, into the next cell; the last glyph's lean
// stays within the cell after it.
constexpr int kGlyphSlant = 3;
int glyphAdvance(float size);
// The left column of character `index`'s cell (index = length: where the
// line's cells end).
int cellLeft(const TextPlacement& at, int index);
// The cell after a line's last character, two advances wide: clear but
// for the last glyph's lean, so that a longer text than expected shows.
int tailWidth(float size);
// The glyphs' rows: [top, bottom) from the window top.
int glyphTop(const TextPlacement& at);
int glyphBottom(const TextPlacement& at);

// The flower, judged by its own colours rather than by brightness: a
// damaged font draws its text as solid white bars, and those alone make a
// picture bright.
//
// The stem is green (0, 0.5, 0) under a white light. The petals are red
// with equal green and blue, g from 0 to 0.99, on a grey texture, and their
// blend (1 - destination, source colour) leaves each petal pixel its own
// colour whatever lies behind it: red is the largest channel and green and
// blue stay equal, from deep red to a pale pink that looks grey-white.
//
// Only solid areas count: a pixel counts when it and the pixels two to
// each side and two above and below it share its class, which no star (a
// point of one or two pixels) and no lone pixel of the flare's fringe
// does. The bands where text is drawn (the message line at the top, the
// flying title near the bottom) are left out, as white text would read as
// pale petals there.
enum class SceneColour { Other, Stem, Petal };

// The class of one pixel by its colour alone.
SceneColour classify(const unsigned char* rgb);

struct FlowerCensus {
  long stem = 0;    // solid green pixels
  long petals = 0;  // solid red-to-pale-pink pixels
  long pixels = 0;  // pixels looked at (the image outside the text bands)
};

FlowerCensus flowerCensus(const Image& image);

// Both parts show in an amount no star field, flare or text can give:
// petals over at least 2 % of what was looked at, the stem over 0.025 %
// (about 170 pixels of a 1024 x 768 window; a hidden stem leaves a few
// dozen at most).
bool showsFlower(const FlowerCensus& census);

std::string describe(const FlowerCensus& census);

}  // namespace e2e
