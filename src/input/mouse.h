#pragma once
// Special keys, mouse callbacks and the cursor rule.

constexpr int kPointerCentreX = 500;  // pointerCentre, GLUT window pixels
constexpr int kPointerCentreY = 500;

extern int pointerDX;       // pointer x - 500 at the last mouse event
extern int pointerDY;       // pointer y - 500 (y down, as GLUT reports)
extern int warpPending;     // a mouse event came since the last warp
extern int leftButtonDown;  // the left button is held

void onSpecialKey(int key, int x, int y);
void onSpecialKeyUp(int key, int x, int y);
void onMouseButton(int button, int state, int x, int y);
void onMouseMotion(int x, int y);
// Arrow cursor with the panel open or in a window with the automatic
// camera; no cursor otherwise.
void updateCursor();
