#pragma once
// Carries out what a key or a panel widget asked for (core/outcome.h): a
// reset first, which composes every subsystem and so is done from here,
// above them all, then the message line. Keys and widgets change state
// themselves; only the reset and the message wait for this layer.
#include "core/outcome.h"
#include "settings/look.h"

void carryOut(const Outcome& outcome);

// Keeps the look where the user's look is kept and writes the message line's
// words for it, into message; true when it was kept. Platform installs the
// one that writes the file; without one k says the look was not kept.
using LookAction = bool (*)(const Look& look, char* message, int size);
void installLookKeeper(LookAction keeper);
// The same for g's picture of the window, with the look it shows: called
// at the end of the frame after the key, with the finished picture in the
// buffer OpenGL reads.
void installPictureTaker(LookAction taker);
// The frame's end (before the swap): the picture g asked for, if any.
void takeOwedPicture();

// The keyboard callbacks, in GLUT's form (the pointer position is unused).
void onKeyboard(unsigned char key, int x, int y);
void onSpecialKey(int key, int x, int y);
