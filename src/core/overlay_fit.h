#pragma once
// The overlay scale's fit to the window: the desktop asks for a factor
// (platform reads it), and the window's size may lower it, so that the
// help screen and the panel always have room. Pure, so the frame state can
// fit the kept choice to whatever size it is given.

constexpr int kMaxOverlayScale = 4;
// The help screen and the panel need this much logical height.
constexpr int kMinLogicalHeight = 600;

// Lowers s until the logical window is at least kMinLogicalHeight high.
int fitScaleToWindow(int scale, int windowHeight);

// The desktop's choice, before it is fitted to the window: kept by
// platform whenever the window changes size, read by every frame. 1 until
// the first choice.
void keepDesktopScale(int scale);
int currentDesktopScale();
