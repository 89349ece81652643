#pragma once
// The function, arrow and page keys: each scales one parameter and reports
// it; F9 to F12 keep theirs within limits and turn fog or trails on.
#include "core/outcome.h"

// One special key press (a GLUT_KEY_* code); keys without a row do nothing.
Outcome pressSpecialKey(int key);
