#pragma once
// The look options on the command line: the rows of the start settings
// table (settings/look.h) read into a Look, and their lines of
// --help. command_line.cpp hands on every argument that none of its own
// options names.
#include <cstddef>

#include "settings/look.h"

// True when arg names the option `name` (spelt with two dashes) of
// Orvel's own: as written, or with one dash ("-tessellation", as
// screensaver daemons write options), either alone or followed by
// "=value", whose value inlineValue then points at (else nullptr).
bool namesOwnOption(const char* arg, const char* name, const char*& inlineValue);

enum class LookArgument {
  None,  // argv[i] names no look option
  Read,  // read into look; i stepped over a separate value
  Bad,   // a usage error, its line in error (no newline, no pointer to --help)
};

LookArgument readLookArgument(int argc, char** argv, int& i, Look& look, char* error,
                              size_t errorSize);

// Appends the look options' lines of --help at buffer + used; the new
// length, never more than size - 1.
size_t appendLookHelp(char* buffer, size_t size, size_t used);

// Room that appendLookHelp needs at most.
constexpr size_t kLookHelpSize = 120 * kLookOptionCount;
