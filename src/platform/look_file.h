#pragma once
// The look kept as text: the user's orvel.conf, read and rewritten, and the
// look as the one command line that would make it again. Pure functions
// over strings, so that every rule of the file is tested without touching
// a disk; look_store.cpp does the reading and the writing of files.
//
// A line holds one setting in the words of its long option without the
// dashes ("petals = 7", "polygon-mode = lines") or a switch as its name or
// its no- form ("trails", "no-stars"). "#" starts a comment. A later line
// wins over an earlier one.
#include <string>
#include <vector>

#include "settings/look.h"

// Reads the file's text over `into` (which holds the defaults, or what came
// before the file). Each bad line is left out and gives one warning line
// (no newline) "orvel: NAME:LINE: reason", NAME being shownName quoted for
// the terminal; the other lines still apply.
std::vector<std::string> readLookText(const std::string& text, const char* shownName, Look& into);

// The file's new text with `look` kept in it: every line that is not a look
// setting stays byte for byte and in its place; each look setting is
// rewritten where it first stands (a repeat of it goes), a setting back at
// its default goes, and the settings the text lacks are added at the end.
std::string writeLookText(const std::string& oldText, const Look& look);

// The look as the command line that makes it: "orvel" and the options whose
// value differs from the default, in the table's order. Decimals are
// written with as few digits as read back to the same float.
std::string lookCommandLine(const Look& look);

// Reads such a command line (words split at spaces, "orvel" first) over
// `into`. False, with the reason in error, when a word is not a look
// option or its value is bad; `into` may then hold part of it.
bool readLookCommandLine(const std::string& line, Look& into, std::string& error);

// Where the user's file lives: $XDG_CONFIG_HOME/orvel/orvel.conf, or
// HOME/.config/orvel/orvel.conf when the variable is unset (null) or empty.
// Empty when neither gives a place.
std::string defaultConfigPath(const char* xdgConfigHome, const char* home);

// A path as a message shows it: HOME's prefix as "~" ("~/.config/...").
std::string shownPath(const std::string& path, const char* home);
