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

// Window-pixel projection, origin lower left, identity modelview, filled.
void beginOverlay();
// Black over the whole window with the given opacity.
void drawFadeQuad(float alpha);

// Pure parts of the frame, kept apart so they can be checked one by one.
float clampFrameDelta(double deltaSeconds);
struct LetterboxViewport {
  int y0;
  int height;
};
LetterboxViewport letterboxViewport(int letterbox, int windowHeight);
// Vertical field of view for the camera's fov narrowed by the letterbox.
double letterboxFov(float fov, int letterbox);
// Fade-in alpha at a time; below 0 means no fade-in quad.
float fadeInAlpha(float seconds);
