// The trails' darkening, frame by frame: quads of whole-level alphas, kept
// exact by compounding what each quad did not take, and single levels
// subtracted at a rate tied to the fade.
#include "app/trails_fade.h"

#include <algorithm>

namespace {
constexpr int kFullLevels = 255;
constexpr float kDarkeningPerSecond = 40;
// The smallest quad drawn takes two levels off white: a step the eye does
// not see, while a single level would stall every value below 128.
constexpr int kSmallestQuadLevels = 2;
// Without subtraction only large quads reach black (a quad of a stalls
// values below 0.5 / a), so they are gathered to about 0.3 and pulse.
constexpr int kGatheredQuadLevels = 77;
// Levels subtracted per unit of alpha. Two-level quads leave values below
// 64 alone; at this rate those reach black in about the time the fade
// itself takes from there. Larger quads stall lower, at a few levels, so
// the rate is held at a level every few frames.
constexpr float kResiduePerAlpha = 24;
constexpr float kMostResiduePerFrame = 0.3f;
// A level is subtracted only in a frame whose quad runs at most this far
// (in levels off white) ahead of the frame's own alpha, so no frame darkens
// much beyond its share.
constexpr float kMostQuadLead = 0.5f;
}  // namespace

TrailsStep trailsFadeStep(TrailsGathered& state, float blankingPercentage, float frameDelta,
                          bool canSubtract) {
  TrailsStep step;
  const float alpha = blankingPercentage * frameDelta * kDarkeningPerSecond;
  if (!(blankingPercentage > 0) || !(blankingPercentage < 1)) {
    state = TrailsGathered();
    return step;
  }
  if (!(alpha > 0)) return step;  // no time passed: nothing to add
  const float keep = (1 - state.darkening) * (1 - alpha);
  const int levels = static_cast<int>((1 - keep) * kFullLevels + 0.5f);
  if (alpha >= 1 || levels >= kFullLevels) {
    state = TrailsGathered();
    step.alphaLevels = kFullLevels;
    return step;
  }
  state.darkening = 1 - keep;
  if (levels >= (canSubtract ? kSmallestQuadLevels : kGatheredQuadLevels)) {
    // What the whole-level quad did not take (or took beyond the gathered
    // darkening) stays gathered, so the product of the frames is kept.
    step.alphaLevels = levels;
    state.darkening = 1 - keep / (1 - static_cast<float>(levels) / kFullLevels);
  }
  if (!canSubtract) return step;
  state.residue += std::min(kResiduePerAlpha * alpha, kMostResiduePerFrame);
  if (state.residue >= 1 && step.alphaLevels - alpha * kFullLevels <= kMostQuadLead) {
    step.subtractLevels = 1;
    state.residue -= 1;
  }
  state.residue = std::min(state.residue, 1.0f);
  return step;
}
