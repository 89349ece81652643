/*
 * Measures screenshots held as packed RGB bytes. Most measures pick pixels first, as a list of
 * indices (area, sceneRows, starPixels), and then count or compare over that list, taking x and y
 * back out with % and / by the width, so a list fits only pictures of the width it was made for.
 * The flower goes another way: classify() labels each pixel, flowerCensus() counts those in solid
 * areas and showsFlower() judges the counts. BarsOfFourSeen alone keeps state from shot to shot.
 */
#include "e2e/support/pixels.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>

#include "e2e/support/processes.h"

namespace fs = std::filesystem;

namespace e2e {

double Image::meanBrightness() const {
  return meanBrightness(0, 0, width, height);
}

double Image::meanBrightness(int x0, int y0, int x1, int y1) const {
  double sum = 0;
  long n = 0;
  for (int y = std::max(0, y0); y < std::min(height, y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
      const unsigned char* p = at(x, y);
      sum += (p[0] + p[1] + p[2]) / 3.0;
      ++n;
    }
  }
  return n ? sum / n : 0;
}

bool Image::save(const std::string& path) const {
  if (rgb.empty()) return false;  // a failed screenshot: nothing to keep
  const std::string ppm = path + ".ppm";
  FILE* f = std::fopen(ppm.c_str(), "wb");
  if (!f) return false;
  std::fprintf(f, "P6\n%d %d\n255\n", width, height);
  std::fwrite(rgb.data(), 1, rgb.size(), f);
  std::fclose(f);
  if (installed("convert") && runQuietly("convert '" + ppm + "' '" + path + ".png'")) {
    std::remove(ppm.c_str());
  }
  return true;
}

std::string shotPath(const std::string& name) {
  fs::path dir = fs::current_path() / "e2e-shots";
  std::error_code ec;
  fs::create_directories(dir, ec);
  return (dir / name).string();
}

bool differ(const Image& a, const Image& b) {
  return a.width != b.width || a.height != b.height || a.rgb != b.rgb;
}

double changedShare(const Image& a, const Image& b) {
  if (a.width != b.width || a.height != b.height || a.rgb.empty()) return 0;
  size_t changed = 0;
  // The break counts a pixel once however many of its channels moved: 2 changed pixels of 8 give
  // 0.25.
  for (size_t i = 0; i < a.rgb.size(); i += 3) {
    for (size_t k = 0; k < 3; ++k) {
      if (std::abs(a.rgb[i + k] - b.rgb[i + k]) >= 40) {
        ++changed;
        break;
      }
    }
  }
  return static_cast<double>(changed) / (a.rgb.size() / 3);
}

Image darkest(const Image& a, const Image& b) {
  if (a.width != b.width || a.height != b.height || a.rgb.size() != b.rgb.size()) return a;
  Image d = a;
  for (size_t i = 0; i < d.rgb.size(); ++i) d.rgb[i] = std::min(a.rgb[i], b.rgb[i]);
  return d;
}

std::vector<int> area(const Image& img, int x0, int y0, int x1, int y1) {
  std::vector<int> pixels;
  for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) {
      pixels.push_back(y * img.width + x);
    }
  }
  return pixels;
}

namespace {
// The flying title's band, which crosses the bars and the sky alike.
int titleBandTop(int height) {
  // At height 768 the band is rows 621 to 700: 768 * 9 / 10 is 691, less 70 and plus 10, the
  // bottom row excluded.
  return height * 9 / 10 - 70;
}
int titleBandBottom(int height) {
  return height * 9 / 10 + 10;
}
}  // namespace

std::vector<int> sceneRows(const Image& img, int top, int bottom) {
  std::vector<int> pixels;
  for (int y = std::max(top, 30); y < std::min(bottom, img.height); ++y) {
    if (y >= titleBandTop(img.height) && y < titleBandBottom(img.height)) continue;
    for (int x = 0; x < img.width; ++x) pixels.push_back(y * img.width + x);
  }
  return pixels;
}

int litCount(const Image& img, const std::vector<int>& pixels, int level) {
  if (img.width <= 0) return 0;
  int n = 0;
  for (int p : pixels) n += lit(img.at(p % img.width, p / img.width), level);
  return n;
}

double litShare(const Image& img, const std::vector<int>& pixels, int level) {
  if (pixels.empty()) return 0;
  return static_cast<double>(litCount(img, pixels, level)) / pixels.size();
}

double whiteShare(const Image& img, int x0, int y0, int x1, int y1) {
  const std::vector<int> pixels = area(img, x0, y0, x1, y1);
  long white = 0;
  for (int i : pixels) {
    const unsigned char* p = img.at(i % img.width, i / img.width);
    white += p[0] >= 200 && p[1] >= 200 && p[2] >= 200;
  }
  return pixels.empty() ? 0 : static_cast<double>(white) / pixels.size();
}

std::vector<int> starPixels(const Image& img, int level) {
  std::vector<int> stars;
  if (img.width <= 0) return stars;
  const int w = img.width, h = img.height;
  // Lit-pixel counts summed over rectangles (an integral image).
  std::vector<int> sum(static_cast<size_t>(w + 1) * (h + 1), 0);
  for (int y = 0; y < h; ++y) {
    int row = 0;
    for (int x = 0; x < w; ++x) {
      row += lit(img.at(x, y), level);
      // The entry holds the lit pixels of rows 0 to y and columns 0 to x. The extra first row and
      // column stay zero, so box() needs no special case there.
      sum[(y + 1) * (w + 1) + x + 1] = sum[y * (w + 1) + x + 1] + row;
    }
  }
  // Four entries give a rectangle's count; the corner that both subtractions remove is added back.
  auto box = [&](int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, w), y1 = std::min(y1, h);
    return sum[y1 * (w + 1) + x1] - sum[y0 * (w + 1) + x1] - sum[y1 * (w + 1) + x0] +
           sum[y0 * (w + 1) + x0];
  };
  for (int y = 40; y < h; ++y) {
    if (y >= titleBandTop(h) && y < titleBandBottom(h)) continue;
    for (int x = 0; x < w; ++x) {
      // The 7 x 7 box includes the pixel itself. A lone point of 2 x 3 pixels passes with a count
      // of 6, while one of 3 x 3 has 9 around each of its pixels and drops out whole.
      if (lit(img.at(x, y), level) && box(x - 3, y - 3, x + 4, y + 4) <= 6) {
        stars.push_back(y * w + x);
      }
    }
  }
  return stars;
}

double starOverlap(const Image& a, const Image& b) {
  const std::vector<int> pa = starPixels(a), pb = starPixels(b);
  if (pa.empty() || pb.empty()) return 0;
  std::vector<int> both;
  // Needs both lists sorted, which the row-by-row scan in starPixels() ensures. Dividing by the
  // shorter list keeps the longer one's surplus from lowering the share: 40 shared of 100 and 50
  // give 0.8.
  std::set_intersection(pa.begin(), pa.end(), pb.begin(), pb.end(), std::back_inserter(both));
  return static_cast<double>(both.size()) / std::min(pa.size(), pb.size());
}

size_t paleStars(const Image& img) {
  size_t n = 0;
  for (int p : starPixels(img)) {
    const unsigned char* c = img.at(p % img.width, p / img.width);
    // classify() also calls neutral white Petal, since green equals blue and red is no weaker. So
    // (200, 200, 200) is not counted, while the bluish (160, 180, 220) is.
    n += std::min({c[0], c[1], c[2]}) >= 150 && classify(c) != SceneColour::Petal ? 1 : 0;
  }
  return n;
}

int streakPixels(const Image& img) {
  const auto litAt = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return 0;
    return lit(img.at(x, y), 30) ? 1 : 0;
  };
  int n = 0;
  for (int p : sceneRows(img, 40, img.height)) {
    const int x = p % img.width, y = p / img.width;
    if (!litAt(x, y)) continue;
    int box = 0;
    for (int dy = -3; dy <= 3; ++dy) {
      for (int dx = -3; dx <= 3; ++dx) box += litAt(x + dx, y + dy);
    }
    // The pixel counts itself: along a level line one pixel wide the box holds 7, two wide 14,
    // while a lone 2 x 2 point holds 4.
    n += box >= 7 && box <= 16 ? 1 : 0;
  }
  return n;
}

bool letterboxFourBarsBlack(const Image& img) {
  // Level 1 means any channel above zero. In a 768-row picture this looks at rows 30 to 150 and,
  // from 617 down, those outside the title's band.
  return litCount(img, sceneRows(img, 0, kLetterboxFourRows - kPointSpill), 1) == 0 &&
         litCount(img, sceneRows(img, img.height - kLetterboxFourRows + kPointSpill, img.height),
                  1) == 0;
}

bool litInsideTopBarEdge(const Image& img, int depth) {
  return litCount(img, sceneRows(img, kLetterboxFourRows, kLetterboxFourRows + depth), 30) >= 3;
}

bool litInsideBottomBarEdge(const Image& img, int depth) {
  const int edge = img.height - kLetterboxFourRows;
  return litCount(img, sceneRows(img, edge - depth, edge), 30) >= 3;
}

void BarsOfFourSeen::see(const Image& shot) {
  ++shots;
  stars = std::max(stars, paleStars(shot));
  // One shot with a lit bar settles it for good. It starts out true, so it says nothing until
  // shots is above 0.
  barsAlways = barsAlways && letterboxFourBarsBlack(shot);
  if (!edgeSeen && (litInsideTopBarEdge(shot, 4) || litInsideBottomBarEdge(shot, 4))) {
    edgeSeen = true;
    edgeShot = shot;
  }
  last = shot;
}

int glyphAdvance(float size) {
  return static_cast<int>(size * 0.45f);
}

int cellLeft(const TextPlacement& at, int index) {
  // Multiplies the whole-pixel advance, so the fraction is lost at each character: at size 18,
  // index 10 stands 80 pixels right of x, not 81.
  return at.x + index * glyphAdvance(at.size);
}

int tailWidth(float size) {
  return 2 * glyphAdvance(size);
}

int glyphTop(const TextPlacement& at) {
  return at.y - static_cast<int>(at.size);
}

int glyphBottom(const TextPlacement& at) {
  return at.y;
}

namespace {

// Eight-bit rounding in lighting, texturing and blending moves the channels
// the flower keeps equal by a level or two.
constexpr int kEqual = 4;

bool nearlyEqual(int a, int b) {
  return std::abs(a - b) <= kEqual;
}

// Rows that text may cover: the message, frame-rate and error lines (20
// pixels high, bottom edge 25 below the top) and the 60-pixel title whose
// bottom edge sits at nine tenths of the height, each with a margin for
// the italic slant and the bars a damaged font draws.
bool inTextBand(int y, int height) {
  const int titleBottom = height * 9 / 10;
  return y < 40 || (y >= titleBottom - 72 && y <= titleBottom + 8);
}

}  // namespace

// The two tests exclude each other, as green cannot be half again over red and also within 4 of
// it. (20, 128, 20) is Stem, since 128 reaches 20 + 10 + 10. Grey and white pass as Petal, which
// is why flowerCensus() leaves out the text bands.
SceneColour classify(const unsigned char* p) {
  const int r = p[0], g = p[1], b = p[2];
  // Green above the light's white highlight, which adds to all channels alike.
  if (g >= 40 && g >= r + r / 2 + 10 && g >= b + b / 2 + 10 && nearlyEqual(r, b)) {
    return SceneColour::Stem;
  }
  // Red at least as strong as the equal green and blue, lit enough to tell.
  if (r >= 50 && r + kEqual >= g && nearlyEqual(g, b)) return SceneColour::Petal;
  return SceneColour::Other;
}

FlowerCensus flowerCensus(const Image& image) {
  FlowerCensus c;
  const int w = image.width, h = image.height;
  if (w <= 0 || h <= 0) return c;
  std::vector<SceneColour> cls(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) cls[static_cast<size_t>(y) * w + x] = classify(image.at(x, y));
  }
  auto at = [&](int x, int y) { return cls[static_cast<size_t>(y) * w + x]; };
  constexpr int kReach = 2;
  for (int y = 0; y < h; ++y) {
    if (inTextBand(y, h)) continue;
    for (int x = 0; x < w; ++x) {
      // Counted before the border and colour checks, so the shares in showsFlower() are of all
      // pixels outside the text bands.
      ++c.pixels;
      const SceneColour k = at(x, y);
      if (k == SceneColour::Other || x < kReach || y < kReach || x >= w - kReach ||
          y >= h - kReach) {
        continue;
      }
      const bool solid = at(x - kReach, y) == k && at(x + kReach, y) == k &&
                         at(x, y - kReach) == k && at(x, y + kReach) == k;
      if (!solid) continue;
      if (k == SceneColour::Stem) ++c.stem;
      if (k == SceneColour::Petal) ++c.petals;
    }
  }
  return c;
}

bool showsFlower(const FlowerCensus& c) {
  // Products avoid the rounding of a division. In a 1024 x 768 picture 662528 pixels are looked
  // at, so it takes 13251 petal and 166 stem pixels. An empty census would pass as 0 >= 0 but for
  // the first test.
  return c.pixels > 0 && c.petals * 50 >= c.pixels && c.stem * 4000 >= c.pixels;
}

std::string describe(const FlowerCensus& c) {
  char text[160];
  std::snprintf(text, sizeof text, "stem %ld, petals %ld of %ld pixels outside the text bands",
                c.stem, c.petals, c.pixels);
  return text;
}

}  // namespace e2e
