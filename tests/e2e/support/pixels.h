#pragma once
// Whether a screenshot shows the flower, judged by its own colours rather
// than by brightness: a damaged font draws its text as solid white bars,
// and those alone make a picture bright.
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
#include <string>

#include "e2e/harness.h"

namespace e2e {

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

// Takes screenshots until one shows the flower (the random camera and
// light may hide the stem behind the petals for a while) or the time runs
// out; the last screenshot, and its census in census. Inline: the unit
// tests of the census above link without the harness.
inline Image screenshotUntilFlower(Orvel& orvel, double timeoutSeconds, FlowerCensus& census) {
  return orvel.screenshotUntil(
      [&](const Image& image) {
        census = flowerCensus(image);
        return showsFlower(census);
      },
      timeoutSeconds);
}

}  // namespace e2e
