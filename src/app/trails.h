#pragma once
// Trails ("hyperspace"): the picture of the previous frame is kept in a
// texture of our own, because what the back buffer holds after a swap is not
// promised (it is lost on resize on Mesa, garbage on real GPUs), and is drawn
// back at the start of a frame while blanking is off.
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

// Forgets the kept picture (the window changed size).
void trailsReshape();
// Draws the kept picture back; false when there is none to draw.
bool trailsRestore();
// Keeps the finished picture of this frame for the next one.
void trailsCapture();
// Forgets the kept picture and any gathered darkening (blanking back on).
void trailsInvalidate();
// Darkens the picture drawn back by trailsRestore for this frame (in the
// overlay projection); nothing at a percentage of 1 or more.
void trailsDarken(float blankingPercentage, float frameDelta);
// Deletes the texture (shutdown).
void trailsDestroy();
