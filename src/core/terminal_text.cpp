// Quoting outside input for the terminal.
#include "core/terminal_text.h"

#include <cstring>

namespace {
// The length of the valid UTF-8 sequence at s, or 0 when the byte there
// does not start one: no overlong form, no surrogate, nothing above
// U+10FFFF (the rules of RFC 3629).
int validSequenceLength(const unsigned char* s) {
  const unsigned char c = s[0];
  if (c < 0x80) return 1;
  auto follows = [](unsigned char b) { return (b & 0xC0) == 0x80; };
  if (c >= 0xC2 && c <= 0xDF) return follows(s[1]) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    const unsigned char low = c == 0xE0 ? 0xA0 : 0x80;
    const unsigned char high = c == 0xED ? 0x9F : 0xBF;
    if (s[1] < low || s[1] > high) return 0;
    return follows(s[2]) ? 3 : 0;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    const unsigned char low = c == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = c == 0xF4 ? 0x8F : 0xBF;
    if (s[1] < low || s[1] > high) return 0;
    return follows(s[2]) && follows(s[3]) ? 4 : 0;
  }
  return 0;
}

// A C1 control, U+0080 to U+009F, as its two UTF-8 bytes.
bool isC1Control(const unsigned char* s) {
  return s[0] == 0xC2 && s[1] >= 0x80 && s[1] <= 0x9F;
}
}  // namespace

void quoteForTerminal(char* out, size_t capacity, const char* value) {
  if (capacity == 0) return;
  out[0] = '\0';
  if (value == nullptr) return;
  const auto* s = reinterpret_cast<const unsigned char*>(value);
  size_t used = 0;
  int characters = 0;
  // Room kept for "..." and the terminator while the quote is built.
  const size_t room = capacity > 4 ? capacity - 4 : 0;
  while (*s != '\0') {
    if (characters == kQuotedCharacters) break;
    char piece[8];
    size_t pieceLength = 0;
    const int length = validSequenceLength(s);
    int taken = length;
    if (*s == '\n') {
      std::memcpy(piece, "\\n", 2);
      pieceLength = 2;
    } else if (*s == '\t') {
      std::memcpy(piece, "\\t", 2);
      pieceLength = 2;
    } else if (*s < 0x20 || *s == 0x7F || length == 0 || isC1Control(s)) {
      // One byte at a time: the second byte of a C1 control is no valid
      // start, so it follows as an escape of its own.
      static const char kHex[] = "0123456789abcdef";
      piece[0] = '\\';
      piece[1] = 'x';
      piece[2] = kHex[*s >> 4];
      piece[3] = kHex[*s & 0xF];
      pieceLength = 4;
      taken = 1;
    } else {
      std::memcpy(piece, s, static_cast<size_t>(length));
      pieceLength = static_cast<size_t>(length);
    }
    if (used + pieceLength > room) break;
    std::memcpy(out + used, piece, pieceLength);
    used += pieceLength;
    s += taken;
    ++characters;
  }
  if (*s != '\0' && used + 3 < capacity) {
    std::memcpy(out + used, "...", 3);
    used += 3;
  }
  out[used] = '\0';
}

std::string terminalText(const std::string& value) {
  char out[kQuotedCapacity];
  quoteForTerminal(out, sizeof out, value.c_str());
  return out;
}

std::string quotedForTerminal(const std::string& value) {
  return "'" + terminalText(value) + "'";
}
