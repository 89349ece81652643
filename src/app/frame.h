#pragma once
// The frame driver: everything that happens in one frame, and the two 2-D
// helpers every overlay relies on.
//
// The clock is the one seam: runFrame() samples GLUT's clock and hands it to
// stepFrame(), so tests drive frames at chosen times. The end of the exit
// fade is returned as a decision instead of ending the process here.

enum class FrameEnd { Continue, Exit };

// One frame from GLUT's clock; at the end of the exit fade it runs
// shutdown() and ends the process with status 0.
void runFrame();
// One frame at the given clock value (milliseconds since GLUT started).
FrameEnd stepFrame(int nowMs);
// runFrame's tail in the display callback: keeps the picture for the trails
// effect, then swaps.
void finishFrame();

// The overlay's projection: its logical pixels (currentWindowGeometry),
// each drawn scale window pixels wide, origin lower left, identity
// modelview, filled. At scale 1 these are the window's own pixels.
void beginOverlay();
// The same in the window's own pixels, whatever the scale.
void beginWindowOverlay();
// Black over the whole window with the given opacity, in window pixels
// under either projection.
void drawFadeQuad(float alpha);

// Steps 7 to 10 of a frame: fog distances, polygon mode, letterbox viewport,
// projection and eye. The scene is drawn in what this leaves.
void setUpView();

// Pure parts of the frame, kept apart so they can be checked one by one.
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
// The end of the exit sequence: shutdown(), then status 0.
[[noreturn]] void finishExit();
