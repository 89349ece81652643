#pragma once
// The frame driver: everything that happens in one frame. Its pure steps
// are app/frame_rules.h; the 2-D helpers app/overlay_projection.h.
//
// The clock is the one seam: runFrame() samples the window's clock and
// hands it to stepFrame(), so tests drive frames at chosen times. The end
// of the exit fade is returned as a decision instead of ending the process
// here.

enum class FrameEnd { Continue, Exit };

// One frame from the window's clock; at the end of the exit fade it runs
// shutdown() and ends the process with status 0.
void runFrame();
// One frame at the given clock value (milliseconds since GLUT started).
FrameEnd stepFrame(int nowMs);
// runFrame's tail in the display callback: keeps the picture for the trails
// effect, then swaps.
void finishFrame();

// Fog distances, polygon mode, letterbox viewport, projection and eye:
// the scene is drawn in what this leaves.
void setUpView();

// The end of the exit sequence: shutdown(), then status 0.
[[noreturn]] void finishExit();
