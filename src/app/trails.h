#pragma once
// Trails ("hyperspace"): the picture of the previous frame is kept in a
// texture of our own, because what the back buffer holds after a swap is not
// promised (it is lost on resize on Mesa, garbage on real GPUs), and is drawn
// back at the start of a frame while blanking is off.
//
// The darkening alpha is blankingPercentage * frameDelta * 40. At high frame
// rates that alpha is too small for 8-bit colour to resolve (a value v stops
// changing once v * alpha < 0.5), so trails would stay as ghosts; frame
// deltas are gathered until the alpha is large enough to make progress.

// Smallest darkening alpha applied; smaller ones are gathered.
constexpr float kTrailsMinAlpha = 0.3f;

// Forgets the kept picture (its size no longer matches the window).
void trailsReshape(int width, int height);
// Draws the kept picture back; false when there is none to draw.
bool trailsRestore();
// Keeps the finished picture of this frame for the next one.
void trailsCapture();
// Forgets the kept picture and any gathered time (blanking back on).
void trailsInvalidate();
// The alpha to darken with this frame, or 0 when the time is gathered.
float trailsDarkenAlpha(float blankingPercentage, float frameDelta);
// Deletes the texture (shutdown).
void trailsDestroy();
