#pragma once
// The mouse callbacks and the cursor rule.

void onMouseButton(int button, int state, int x, int y);
void onMouseMotion(int x, int y);
// Arrow cursor with the panel open or in a window with the automatic
// camera; no cursor otherwise.
void updateCursor();
