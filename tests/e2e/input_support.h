#pragma once
// Shared by the input e2e tests: a fixture that starts the real binary and
// waits past its fade-in, a wait for a message, and the star measure that
// tells whether the view moved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/harness.h"
#include "e2e/input_text_probe.h"

namespace e2e {

constexpr int kScreenW = 1024;
constexpr int kScreenH = 768;

// Star overlap of two pictures of a still view (petals moving in front of
// some stars), and the most a moved view keeps by chance.
constexpr double kStill = 0.7;
constexpr double kMoved = 0.4;

// Star pixels (y * width + x, ascending): lit points with hardly any lit
// neighbours, which leaves out the flower's petals (large lit areas that
// move on their own), outside the bands of the status line and of the
// flying title.
std::vector<int> starPixels(const Image& img, int level = 60);
// Share of the star pixels lit in both pictures.
double starOverlap(const Image& a, const Image& b);
// Share of the given pixels that are lit (any channel at level or more).
double litShare(const Image& img, const std::vector<int>& pixels, int level);

// Moves the pointer to a window point in a few steps. In the manual camera
// the program warps the pointer back to the centre after every mouse event,
// its own warps included, so a single move can land between a warp request
// and its event and be lost; one of several lands.
void movePointerInSteps(Orvel& orvel, int x, int y);

class InputE2e : public ::testing::Test {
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
