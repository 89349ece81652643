#pragma once
// The scene's composition: what is drawn in the 3-D view each frame, in
// order, and the title that flies across it during the first seconds.

extern float lightAngle;      // light orbit angle, radians, per frame
extern float animationTimer;  // seconds toward the next flare-texture step

// Stars, light, animated texture, flower and, early on, the flying title.
void drawScene();

// Adds delta to the animation timer; true when the flare texture is due a
// step, in which case the timer starts again from 0 (the remainder above
// the step time is dropped).
bool advanceAnimationTimer(float& timer, float delta);

// Where the flying title is drawn at a time, in drawText's coordinates
// (x from the left, y from the top to the glyphs' bottom edge).
struct TitlePlacement {
  int x;
  int y;
};
TitlePlacement titlePlacement(float seconds, int width, int height);
