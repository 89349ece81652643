#pragma once
// Character keys: toggles, steps, modes, window, reset and exit.

extern int letterboxStep;  // -5 to 6; letterbox = abs(letterboxStep)

// GLUT keyboard callback.
void onKeyboard(unsigned char key, int x, int y);
// Second key table, run after every key: digits, back-quote, b, B, n.
void onKeyboardExtra(unsigned char key);
void showImageMessage();
void showOptionMessage();
