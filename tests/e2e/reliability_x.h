#pragma once
// What the reliability e2e tests need beyond the harness: the window
// resized and focused as a window manager or the user would, the keysyms
// of the special keys, and a process's resident memory. Kept apart from the
// test files so that they stay free of Xlib's macros.
#include <sys/types.h>

#include <string>

#include "e2e/harness.h"

namespace relx {

// Gives the window the keyboard focus, so keys reach it wherever the
// pointer is.
void focus(::Display* display, ::Window window);
// Resizes the window as a window manager would (the toolkit gets a
// configure event and reports the new size).
void resize(::Display* display, ::Window window, int width, int height);
// Screen size of the default screen.
void screenSize(::Display* display, int& width, int& height);

// Keysyms of every special key Orvel handles (F1 to F12, arrows, Page Up,
// Page Down, Home, End) and Insert, which it ignores.
constexpr int kSpecialKeyCount = 21;
unsigned long specialKeysym(int index);
// Keysyms of the keys that type a control character (Tab, Return,
// BackSpace, Delete), none of which is an exit key.
constexpr int kControlKeyCount = 4;
unsigned long controlKeysym(int index);

// Resident memory of a process in kilobytes (VmRSS), or -1.
long residentKb(pid_t pid);

}  // namespace relx
