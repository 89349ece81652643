#pragma once
// The trails' darkening, in whole 8-bit levels: pure, so that it is
// checked without a context.
//
// Every frame darkens the picture by alpha = blankingPercentage * frameDelta
// * 40, so a value v becomes v * (1 - alpha). 8-bit colour cannot follow that
// frame by frame: a black quad of alpha a leaves v alone once v * a < 0.5, so
// small alphas would leave trails as ghosts, and gathering them into one
// large quad makes the fade beat. So the alphas are compounded and drawn as
// soon as they make a quad of two levels, and what no quad can move any more
// is taken off by subtracting single levels at a rate tied to the fade.

// The darkening of one frame in whole 8-bit levels.
struct TrailsStep {
  int alphaLevels = 0;     // opacity of the black quad in 1/255; 255 is opaque
  int subtractLevels = 0;  // levels taken off every pixel after the quad
};
// What the frames have asked for and no step has drawn yet.
struct TrailsGathered {
  float darkening = 0;  // 1 - the product of the frames' (1 - alpha) not yet drawn
  float residue = 0;    // levels owed to the subtraction
};
// The step for one frame; canSubtract says whether blend subtraction is
// there. Without it the quads are gathered to about 0.3, as the floor is
// then only left by large alphas.
TrailsStep trailsFadeStep(TrailsGathered& gathered, float blankingPercentage, float frameDelta,
                          bool canSubtract);
