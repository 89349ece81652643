// The e2e tests' flower judgement on made-up pictures: which colours count
// as stem and petals, and that stars, text bars and the flare's fringe
// never add up to a flower.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "e2e/support/pixels.h"

namespace {

using e2e::SceneColour;

struct ColourCase {
  const char* what;
  unsigned char rgb[3];
  SceneColour expected;
};

const ColourCase kColours[] = {
    {"stem in ambient light", {0, 51, 0}, SceneColour::Stem},
    {"stem lit, with a highlight", {60, 180, 60}, SceneColour::Stem},
    {"deep red petal", {120, 0, 0}, SceneColour::Petal},
    {"pale pink petal", {230, 226, 226}, SceneColour::Petal},
    {"white text looks like a pale petal", {255, 255, 255}, SceneColour::Petal},
    {"petal a level off in blue", {200, 90, 93}, SceneColour::Petal},
    {"petal too dark to tell", {40, 0, 0}, SceneColour::Other},
    {"yellow flare", {200, 200, 0}, SceneColour::Other},
    {"brown thorn", {115, 57, 0}, SceneColour::Other},
    {"blue star", {80, 80, 250}, SceneColour::Other},
    {"vivid green star, red and blue apart", {90, 230, 150}, SceneColour::Other},
    {"green above red", {100, 140, 100}, SceneColour::Other},
};

// Named by what it stands for, not by its bytes (which hold a pointer).
void PrintTo(const ColourCase& c, std::ostream* out) {
  *out << c.what;
}

class SceneColourOf : public ::testing::TestWithParam<ColourCase> {};

TEST_P(SceneColourOf, Pixel) {
  EXPECT_EQ(e2e::classify(GetParam().rgb), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Table, SceneColourOf, ::testing::ValuesIn(kColours),
                         [](const auto& info) { return std::to_string(info.index); });

// A 200 x 200 black picture: rows 0 to 39 and 108 to 188 are text bands.
e2e::Image blank() {
  e2e::Image img;
  img.width = img.height = 200;
  img.rgb.assign(200 * 200 * 3, 0);
  return img;
}

void fill(e2e::Image& img, int x0, int y0, int w, int h, unsigned char r, unsigned char g,
          unsigned char b) {
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      unsigned char* p = &img.rgb[(static_cast<size_t>(y) * img.width + x) * 3];
      p[0] = r;
      p[1] = g;
      p[2] = b;
    }
  }
}

TEST(SceneColourCensus, CountsOnlySolidAreasOutsideTheTextBands) {
  e2e::Image img = blank();
  fill(img, 20, 50, 10, 10, 180, 40, 40);      // petal area: 6 x 6 solid pixels inside
  fill(img, 60, 45, 6, 40, 0, 120, 0);         // stem: 2 x 36 inside
  fill(img, 100, 60, 2, 2, 240, 240, 240);     // a pale star of two pixels
  fill(img, 110, 70, 1, 1, 0, 200, 0);         // a green star of one pixel
  fill(img, 130, 50, 3, 20, 220, 210, 210);    // a petal sliver three pixels wide
  fill(img, 10, 120, 150, 40, 255, 255, 255);  // a text bar in the title band
  fill(img, 10, 5, 150, 25, 255, 255, 255);    // and one on the message line
  const e2e::FlowerCensus c = e2e::flowerCensus(img);
  EXPECT_EQ(c.petals, 6 * 6);
  EXPECT_EQ(c.stem, 2 * 36);
  EXPECT_EQ(c.pixels, 200L * (200 - 40 - 81));
}

TEST(SceneColourCensus, FlowerNeedsBothPartsInTheirShare) {
  struct Case {
    long stem, petals, pixels;
    bool shows;
  };
  const Case cases[] = {
      {170, 13300, 662528, true},   // just above both shares
      {160, 13300, 662528, false},  // the stem hidden
      {170, 13000, 662528, false},  // too few petals
      {5000, 0, 662528, false},     // no petals at all
      {0, 300000, 662528, false},   // no stem at all
      {0, 0, 0, false},             // nothing looked at
  };
  for (const Case& k : cases) {
    e2e::FlowerCensus c;
    c.stem = k.stem;
    c.petals = k.petals;
    c.pixels = k.pixels;
    EXPECT_EQ(e2e::showsFlower(c), k.shows) << e2e::describe(c);
  }
}

}  // namespace
