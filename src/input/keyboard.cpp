#include "input/keyboard.h"

int letterboxStep = 0;

// Will carry out the character-key commands.
void onKeyboard(unsigned char, int, int) {}
// Will handle digits, back-quote, b, B and n.
void onKeyboardExtra(unsigned char) {}
// Will set the message for the image index.
void showImageMessage() {}
// Will set the message for the option index.
void showOptionMessage() {}
// Will finish a window switch the toolkit did not carry out.
void onWindowResized(int, int) {}
