#pragma once
// Special keys, mouse callbacks and the cursor rule.

// The pointer globals they write (pointerDX, pointerDY, warpPending,
// leftButtonDown) live in core/frame_state.h, where the camera can read them.
#include "core/frame_state.h"

void onSpecialKey(int key, int x, int y);
void onSpecialKeyUp(int key, int x, int y);
void onMouseButton(int button, int state, int x, int y);
void onMouseMotion(int x, int y);
// Arrow cursor with the panel open or in a window with the automatic
// camera; no cursor otherwise.
void updateCursor();
