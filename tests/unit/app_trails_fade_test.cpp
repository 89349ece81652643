// The trails' darkening decision: how many levels of black quad and of
// subtraction each frame gets, from the gathered state and the frame delta.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/trails_fade.h"

namespace {

struct FadeRun {
  std::vector<TrailsStep> steps;
  TrailsGathered gathered;
};

FadeRun run(float percentage, float frameDelta, int frames, bool canSubtract) {
  FadeRun r;
  for (int i = 0; i < frames; ++i) {
    r.steps.push_back(trailsFadeStep(r.gathered, percentage, frameDelta, canSubtract));
  }
  return r;
}

struct Rate {
  float percentage, frameDelta;
};
// From barely resolvable alphas to ones a quad draws every frame.
const Rate kRates[] = {{0.01f, 0.002f}, {0.01f, 0.05f}, {0.05f, 0.02f}, {0.1f, 1 / 144.0f},
                       {0.1f, 0.05f},   {0.5f, 0.002f}, {0.5f, 0.02f}};

}  // namespace

TEST(TrailsStep, QuadsCompoundToTheFormulasProduct) {
  // Whatever the split into whole-level quads, what they drew times what is
  // still gathered is the product of the frames' (1 - alpha).
  for (bool canSubtract : {true, false}) {
    for (const Rate& c : kRates) {
      SCOPED_TRACE(testing::Message() << c.percentage << " every " << c.frameDelta << " s"
                                      << (canSubtract ? "" : ", no subtraction"));
      const int frames = 400;
      const FadeRun r = run(c.percentage, c.frameDelta, frames, canSubtract);
      double drawn = 1;
      for (const TrailsStep& s : r.steps) drawn *= 1 - s.alphaLevels / 255.0;
      const double formula = std::pow(1.0 - c.percentage * c.frameDelta * 40, frames);
      EXPECT_NEAR(drawn * (1 - r.gathered.darkening), formula, 1e-3 * formula + 1e-6);
      // And nothing large stays gathered: at most one quad's worth.
      const double minimum = canSubtract ? 2 : 77;
      EXPECT_LT(r.gathered.darkening * 255, minimum);
    }
  }
}

TEST(TrailsStep, NoFrameDarkensMuchBeyondItsOwnAlpha) {
  // With subtraction the quads are small and a level is subtracted only
  // beside a quad that keeps to the frame's alpha: white never loses more
  // than two levels beyond the frame's share.
  for (const Rate& c : kRates) {
    SCOPED_TRACE(testing::Message() << c.percentage << " every " << c.frameDelta << " s");
    const FadeRun r = run(c.percentage, c.frameDelta, 2000, true);
    const double share = c.percentage * c.frameDelta * 40 * 255;
    int subtracted = 0, quads = 0;
    for (const TrailsStep& s : r.steps) {
      EXPECT_LE(s.alphaLevels + s.subtractLevels - share, 2.0);
      EXPECT_LE(s.subtractLevels, 1);
      subtracted += s.subtractLevels;
      quads += s.alphaLevels > 0;
    }
    EXPECT_GT(subtracted, 0);
    EXPECT_GT(quads, 0);
  }
}

TEST(TrailsStep, SubtractionClearsTheFloorInTheFadesOwnTime) {
  // A quad of k levels leaves a value v alone once v * k / 255 < 0.5. The
  // highest such value must fall under 2 levels by subtraction alone within
  // twice the time the formula takes to bring it there, and the subtraction
  // must not outrun the formula's own fall from white in that time.
  const struct {
    float percentage;
    int fps;
  } cases[] = {{0.01f, 20}, {0.01f, 500}, {0.05f, 144}, {0.1f, 50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.percentage << " at " << c.fps << " fps");
    const double alpha = c.percentage * 40.0 / c.fps;
    const int quad = std::max(2, static_cast<int>(alpha * 255 + 0.5));
    const int stalled = static_cast<int>(std::ceil(127.5 / quad)) - 1;
    const double seconds = 2 * std::log(stalled / 2.0) / (40 * c.percentage);
    const FadeRun r = run(c.percentage, 1.0f / c.fps, static_cast<int>(seconds * c.fps), true);
    int subtracted = 0;
    for (const TrailsStep& s : r.steps) subtracted += s.subtractLevels;
    EXPECT_GE(subtracted, stalled - 1) << "quads of " << quad << " levels";
    EXPECT_LE(subtracted, 255 * (1 - std::pow(2.0 / stalled, 2)));
  }
}

TEST(TrailsStep, FramesWithoutTimeKeepWhatIsGathered) {
  // GLUT's millisecond clock gives zero-length frames at high rates; they
  // add nothing and must not lose what the others gathered.
  TrailsGathered withGaps, without;
  int drawnWithGaps = 0, drawn = 0, subtractedWithGaps = 0, subtracted = 0;
  for (int i = 0; i < 3000; ++i) {
    const TrailsStep none = trailsFadeStep(withGaps, 0.05f, 0, true);
    EXPECT_EQ(none.alphaLevels + none.subtractLevels, 0);
    const TrailsStep a = trailsFadeStep(withGaps, 0.05f, 0.001f, true);
    const TrailsStep b = trailsFadeStep(without, 0.05f, 0.001f, true);
    drawnWithGaps += a.alphaLevels;
    drawn += b.alphaLevels;
    subtractedWithGaps += a.subtractLevels;
    subtracted += b.subtractLevels;
  }
  EXPECT_GT(drawn, 0);
  EXPECT_EQ(drawnWithGaps, drawn);
  EXPECT_EQ(subtractedWithGaps, subtracted);
}

TEST(TrailsStep, EndsOfTheRange) {
  const struct {
    const char* name;
    float percentage, frameDelta;
    int alphaLevels;
  } cases[] = {
      {"full strength never darkens", 1.0f, 0.05f, 0},
      {"above full strength neither", 1.5f, 0.05f, 0},
      {"zero percentage neither", 0.0f, 0.05f, 0},
      {"an alpha of 1 is opaque at once", 0.5f, 0.05f, 255},
      {"and above 1 too", 0.9f, 0.1f, 255},
  };
  for (const auto& c : cases) {
    // Something gathered beforehand, which each of these drops.
    TrailsGathered g;
    trailsFadeStep(g, 0.01f, 0.002f, true);
    ASSERT_GT(g.darkening, 0);
    const TrailsStep s = trailsFadeStep(g, c.percentage, c.frameDelta, true);
    EXPECT_EQ(s.alphaLevels, c.alphaLevels) << c.name;
    EXPECT_EQ(s.subtractLevels, 0) << c.name;
    EXPECT_EQ(g.darkening, 0) << c.name;
    EXPECT_EQ(g.residue, 0) << c.name;
  }
}

TEST(TrailsStep, WithoutSubtractionQuadsAreGatheredLarge) {
  const FadeRun r = run(0.05f, 0.01f, 500, false);
  int quads = 0;
  for (const TrailsStep& s : r.steps) {
    EXPECT_EQ(s.subtractLevels, 0);
    if (s.alphaLevels == 0) continue;
    ++quads;
    EXPECT_GE(s.alphaLevels, 77);
  }
  EXPECT_GT(quads, 0);
}
