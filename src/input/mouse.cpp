#include "input/mouse.h"

int pointerDX = 0;
int pointerDY = 0;
int warpPending = 0;
int leftButtonDown = 0;

// Will scale the parameter of the special key and report it.
void onSpecialKey(int, int, int) {}
// Releasing a special key changes nothing.
void onSpecialKeyUp(int, int, int) {}
// Will record the button state and toggle the panel on a right press.
void onMouseButton(int, int, int, int) {}
// Will record the pointer offset from the centre.
void onMouseMotion(int, int) {}
// Will pick the cursor by the panel, full-screen and camera-mode rule.
void updateCursor() {}
