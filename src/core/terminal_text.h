#pragma once
// Outside input quoted in a message on the terminal: the command line, the
// environment, X resources, file names, window ids. Whatever it holds, what
// reaches the terminal is one line of visible text: no byte of it can move
// the cursor, clear the screen, set a window title or end the line.
#include <cstddef>
#include <string>

// At most this many characters of a value are quoted; a value cut there
// ends in "...".
constexpr int kQuotedCharacters = 64;
// Room for the longest quote: each character at most 4 bytes ("\x1b" or a
// 4-byte UTF-8 sequence), the "..." and the terminator.
constexpr size_t kQuotedCapacity = kQuotedCharacters * 4 + 3 + 1;

// Writes value into out as it may be shown: valid UTF-8 as it is; a line
// feed as \n, a tab as \t, every other control byte (C0, DEL, and the C1
// controls U+0080 to U+009F, which a terminal may obey as well, byte by
// byte) and every
// byte that is not part of valid UTF-8 as \xNN, lower-case hex. Counts one
// character per code point or escaped byte and stops after
// kQuotedCharacters, adding "..." when anything was left. A null value
// reads as empty. out is always terminated; a capacity below
// kQuotedCapacity cuts the quote earlier, at a character's edge, with
// "..." when there is room for it.
void quoteForTerminal(char* out, size_t capacity, const char* value);

// The same, as a string: the value as it may be shown, and that between
// single quotes, as the messages name a file or a word.
std::string terminalText(const std::string& value);
std::string quotedForTerminal(const std::string& value);
