#pragma once
// The frame's pure decisions, kept apart from the frame driver (app/frame)
// so each can be checked on its own, without a window or a context.

// The fade-in's and the exit fade's length.
constexpr float kFadeSeconds = 2.0f;

// Milliseconds since the previous frame, from two samples of GLUT's int
// clock (which wraps after 24.8 days); 0 if the clock went back.
int frameGapMs(int previousMs, int nowMs);
// Seconds of animation for a gap: a gap over 0.1 s counts as 0.05 s.
float clampFrameDelta(int gapMs);
struct LetterboxViewport {
  int y0;
  int height;
};
LetterboxViewport letterboxViewport(int letterbox, int windowHeight);
// Vertical field of view for the camera's fov narrowed by the letterbox.
double letterboxFov(float fov, int letterbox);
// Fade-in alpha at a time; below 0 means no fade-in quad.
float fadeInAlpha(float seconds);

// The exit state, read in this one place.
bool exitUnderWay();
// Whether an exit that began at startSeconds ends at nowSeconds: more than
// the fade's 2 s later, and never before the fade-in is over.
bool exitDue(bool underWay, float startSeconds, double nowSeconds);
// The run's clock in seconds that a frame starting at nowMs (GLUT's clock)
// would read: the frames' own clock carried across the gap since the last.
double clockSecondsAt(int nowMs);
// Starts the frame-rate schedule afresh from a frame at nowSeconds, so
// frames that were never drawn (the window unseen) count as none.
void restartFrameRate(double nowSeconds);

// Adds delta to the flare's animation timer; true when the flare texture
// is due a step, in which case the timer starts again from 0 (the
// remainder above the step time is dropped).
bool advanceAnimationTimer(float& timer, float delta);

// Where the flying title is drawn at a time, in drawText's coordinates
// (x from the left, y from the top to the glyphs' bottom edge).
struct TitlePlacement {
  int x;
  int y;
};
TitlePlacement titlePlacement(float seconds, int width, int height);
