// The trails fade frame by frame, read back as pixels: a white and a
// mid-grey square are drawn once, then frames follow at a steady rate on the
// frame clock and both squares are read after every frame. Each frame should
// darken v by v * alpha with alpha = blankingPercentage * frameDelta * 40;
// 8-bit colour cannot follow that exactly, so what is judged is that no
// frame takes a visible step beyond it (no beat) and that the squares reach
// black in about the time the real-number fade takes (the pace).
#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ostream>
#include <string>

#include "app/frame.h"
#include "app/overlay_projection.h"
#include "core/frame_state.h"
#include "gl/gl_support.h"
#include "settings/look.h"

using gltest::GlTest;

namespace {

constexpr int kStartMs = 10000;  // past the fade-in and the flying title
constexpr int kWhite = 255, kGrey = 128;
constexpr int kBeatLevels = 3;  // the most a frame may darken beyond the formula

void square(int x, int level) {
  glColor4f(level / 255.0f, level / 255.0f, level / 255.0f, 1);
  glRectf(static_cast<float>(x), 100, static_cast<float>(x + 40), 140);
}

// After a swap the back buffer's content is not promised; scribbling over it
// makes sure the fade works from the kept picture alone.
void finishAndSpoilBackBuffer() {
  finishFrame();
  glClearColor(0.3f, 0.6f, 0.9f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glClearColor(0, 0, 0, 1);
}

struct Probe {
  const char* name;
  int x, level;
};
constexpr Probe kProbes[] = {{"white", 100, kWhite}, {"mid-grey", 200, kGrey}};

// The red level at the middle of each square, from one read of the row
// through both (each read waits for the frame to finish).
std::array<int, 2> readProbes() {
  constexpr int kFrom = 120, kWidth = 101;  // the middles of the two squares
  unsigned char row[kWidth * 4] = {};
  glReadPixels(kFrom, 120, kWidth, 1, GL_RGBA, GL_UNSIGNED_BYTE, row);
  return {row[(kProbes[0].x + 20 - kFrom) * 4], row[(kProbes[1].x + 20 - kFrom) * 4]};
}

struct Measured {
  double below8 = -1, below2 = -1;                // first time the white square is under the level
  double formulaBelow8 = -1, formulaBelow2 = -1;  // the same for the real-number fade
  double worstExcess[2] = {-1e9, -1e9};           // worst drop beyond the formula, in levels
  int worstFrame[2] = {0, 0};
  bool changed = false;  // any probe changed at all
};

// Runs frames at the given rate until the white square and the real-number
// fade are both under 2 levels, or until maxSeconds of frames have run.
Measured runFade(float percentage, int fps, double maxSeconds) {
  Measured m;
  gltest::resetWorld();
  look.starsOn = 0;  // a scene that draws nothing over the squares
  look.objectSize = 0;
  look.blanking = 0;
  look.blankingPercentage = percentage;
  stepFrame(kStartMs);
  beginOverlay();
  glDisable(GL_BLEND);
  for (const Probe& p : kProbes) square(p.x, p.level);
  finishAndSpoilBackBuffer();

  int previous[2] = {kWhite, kGrey};
  double formula = kWhite;  // the white square as the real-number fade has it
  int previousMs = kStartMs;
  for (int i = 1;; ++i) {
    const int ms = kStartMs + static_cast<int>(i * 1000.0 / fps);
    const double seconds = (ms - kStartMs) / 1000.0;
    if (seconds > maxSeconds) break;
    stepFrame(ms);
    const double alpha = std::min(1.0, percentage < 1 ? percentage * (ms - previousMs) * 0.04 : 0);
    previousMs = ms;
    const std::array<int, 2> levels = readProbes();
    for (int k = 0; k < 2; ++k) {
      const int now = levels[k];
      const double excess = (previous[k] - now) - previous[k] * alpha;
      if (excess > m.worstExcess[k]) {
        m.worstExcess[k] = excess;
        m.worstFrame[k] = i;
      }
      m.changed = m.changed || now != previous[k];
      previous[k] = now;
    }
    formula *= 1 - alpha;
    if (m.below8 < 0 && previous[0] < 8) m.below8 = seconds;
    if (m.below2 < 0 && previous[0] < 2) m.below2 = seconds;
    if (m.formulaBelow8 < 0 && formula < 8) m.formulaBelow8 = seconds;
    if (m.formulaBelow2 < 0 && formula < 2) m.formulaBelow2 = seconds;
    if (m.below2 >= 0 && m.formulaBelow2 >= 0) break;
    // Once the real-number fade is under 2, the white square has twice
    // that time; no need to run further.
    if (m.formulaBelow2 >= 0 && seconds > 2 * m.formulaBelow2) break;
    finishAndSpoilBackBuffer();
  }
  finishAndSpoilBackBuffer();
  return m;
}

struct FadeCase {
  float percentage;
  int fps;
};
std::ostream& operator<<(std::ostream& out, const FadeCase& c) {
  return out << "Fade Effect " << c.percentage << " at " << c.fps << " fps";
}

class AppTrailsGl : public GlTest, public testing::WithParamInterface<FadeCase> {};

}  // namespace

TEST_P(AppTrailsGl, SmoothAtTheFormulasPace) {
  const FadeCase c = GetParam();
  // Thousands of frames: a small window keeps them quick on a slow machine.
  ASSERT_TRUE(gltest::resizeWindow(256, 160));
  if (c.percentage >= 1) {
    const Measured m = runFade(c.percentage, c.fps, 3);
    std::printf("[trails] %.2f %3d fps: %s\n", c.percentage, c.fps,
                m.changed ? "changed" : "unchanged for 3 s");
    EXPECT_FALSE(m.changed) << "at 1.0 the kept picture stays as it was drawn";
    return;
  }
  // The longest case, 0.01, reaches 2 levels after about 12 s of the
  // real-number fade; 30 s leaves room for twice that.
  const Measured m = runFade(c.percentage, c.fps, 30);
  std::printf(
      "[trails] %.2f %3d fps: under 8 at %.3f s (formula %.3f, x%.2f), under 2 at %.3f s "
      "(formula %.3f, x%.2f); worst step beyond the formula: white %.2f, grey %.2f levels\n",
      c.percentage, c.fps, m.below8, m.formulaBelow8, m.below8 / m.formulaBelow8, m.below2,
      m.formulaBelow2, m.below2 / m.formulaBelow2, m.worstExcess[0], m.worstExcess[1]);
  for (int k = 0; k < 2; ++k) {
    EXPECT_LE(m.worstExcess[k], kBeatLevels)
        << kProbes[k].name << " square, frame " << m.worstFrame[k] << ": a beat";
  }
  ASSERT_GT(m.formulaBelow2, 0);
  ASSERT_GT(m.below8, 0) << "the white square never fell under 8";
  // The lower bounds: on the frame clock the fade reaches 8 at x0.85 to
  // x1.00 of the formula's time and 2 at x0.69 to x1.00; a subtraction of
  // two levels, or one uncapped per frame, reaches them at x0.6 to x0.7
  // and x0.45 to x0.56.
  EXPECT_GE(m.below8, 0.75 * m.formulaBelow8) << "under 8 too soon";
  EXPECT_LE(m.below8, 1.5 * m.formulaBelow8) << "under 8 too late";
  ASSERT_GT(m.below2, 0) << "the white square did not fall under 2 in twice the formula's time";
  EXPECT_GE(m.below2, 0.6 * m.formulaBelow2) << "under 2 too soon";
  EXPECT_LE(m.below2, 2 * m.formulaBelow2) << "under 2 too late";
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Every rate at three strengths, and full strength, where nothing darkens.
// At 2 000 fps GLUT's whole-millisecond clock gives every other frame a
// delta of 0; 0.01 there would take minutes.
INSTANTIATE_TEST_SUITE_P(
    Rates, AppTrailsGl,
    testing::Values(FadeCase{0.01f, 20}, FadeCase{0.01f, 50}, FadeCase{0.01f, 144},
                    FadeCase{0.01f, 500}, FadeCase{0.1f, 20}, FadeCase{0.1f, 50},
                    FadeCase{0.1f, 144}, FadeCase{0.1f, 500}, FadeCase{0.5f, 20},
                    FadeCase{0.5f, 50}, FadeCase{0.5f, 144}, FadeCase{0.5f, 500},
                    FadeCase{0.5f, 2000}, FadeCase{1.0f, 50}),
    [](const testing::TestParamInfo<FadeCase>& info) {
      return "Percent" + std::to_string(static_cast<int>(info.param.percentage * 100 + 0.5f)) +
             "At" + std::to_string(info.param.fps) + "Fps";
    });
