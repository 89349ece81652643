#pragma once
// Trails ("hyperspace"): the picture of the previous frame is kept in a
// texture of our own, because what the back buffer holds after a swap is not
// promised (it is lost on resize on Mesa, garbage on real GPUs), and is drawn
// back at the start of a frame while blanking is off. How much each frame
// darkens it is app/trails_fade.h.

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
