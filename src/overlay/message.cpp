// The message line's text, bounded everywhere: the keys' values have no
// upper bound, and a message is copied into fixed buffers.
#include "overlay/message.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr int kErrorDescriptionLength = 60;

template <typename T>
void formatValue(char* out, size_t capacity, const char* format, T value) {
  if (capacity == 0) return;
  // snprintf cuts at capacity - 1 and terminates; only an encoding error
  // could leave the buffer undefined.
  if (std::snprintf(out, capacity, format, value) < 0) out[0] = '\0';
}
}  // namespace

void storeText(char* dst, size_t capacity, const char* src) {
  if (capacity == 0) return;
  const size_t length = strnlen(src, capacity - 1);
  // memmove: the message line is drawn, and so stored, from its own buffer.
  if (dst != src) std::memmove(dst, src, length);
  dst[length] = '\0';
}

void formatMessageInt(char* out, size_t capacity, const char* format, int value) {
  formatValue(out, capacity, format, value);
}

void formatMessageFloat(char* out, size_t capacity, const char* format, double value) {
  formatValue(out, capacity, format, value);
}

void formatGlError(char* out, size_t capacity, unsigned code, const char* description) {
  if (capacity == 0) return;
  char unknown[32];
  if (description == nullptr) {
    std::snprintf(unknown, sizeof unknown, "unknown code 0x%04X", code);
    description = unknown;
  }
  std::snprintf(out, capacity, "OpenGL Error: %.*s", kErrorDescriptionLength, description);
}

void showText(Outcome& outcome, const char* text) {
  outcome.show = MessageShow::Draw;
  storeText(outcome.message, sizeof outcome.message, text);
}

void showInt(Outcome& outcome, const char* format, int value) {
  outcome.show = MessageShow::Draw;
  formatMessageInt(outcome.message, sizeof outcome.message, format, value);
}

void showFloat(Outcome& outcome, const char* format, double value) {
  outcome.show = MessageShow::Draw;
  formatMessageFloat(outcome.message, sizeof outcome.message, format, value);
}

void setText(Outcome& outcome, const char* text) {
  outcome.show = MessageShow::Keep;
  storeText(outcome.message, sizeof outcome.message, text);
}
