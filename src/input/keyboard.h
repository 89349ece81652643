#pragma once
// Character keys: toggles, steps, modes, window, reset and exit, as one
// table. A key changes the look, the controls or the session at once and
// leaves what else it asks for in its outcome: the message line's text, and
// a reset, which app carries out (app/commands).
#include "core/outcome.h"

struct KeyCommand;
using KeyAction = void (*)(const KeyCommand& row, unsigned char key, Outcome& out);

// One row of the key table.
struct KeyCommand {
  const char* keys;  // every key that runs the row; a key is in one row at most
  KeyAction action;
  int* flag;               // a toggle's flag
  float* value;            // a step's value
  double factor;           // a step's factor
  int direction;           // +1 or -1 for the keys that step by a fixed amount
  const char* message;     // a toggle's on text, a step's format
  const char* offMessage;  // a toggle's off text
};

extern const KeyCommand kKeyCommands[];
extern const int kKeyCommandCount;

// The row that a key runs, or null for a key without one.
const KeyCommand* keyCommandFor(unsigned char key);

// One key press: the one-time clear is dropped first, whatever the key,
// then its row runs.
Outcome pressKey(unsigned char key);
