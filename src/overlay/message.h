#pragma once
// The message line's text: bounded copies and formats, and the messages a
// command leaves in its outcome (core/outcome.h) for app to show. Plain
// functions, so they are checked without a context.
#include <cstddef>

#include "core/outcome.h"

// Copies src into a buffer of capacity bytes: at most capacity - 1
// characters, always terminated. src may lie inside dst (the message line is
// redrawn from its own buffer).
void storeText(char* dst, size_t capacity, const char* src);

// Formats one value by a printf-style format into a buffer of capacity
// bytes; a result that does not fit is cut, never overrun, and always
// terminated. The keys' values have no upper bound, so this can happen.
void formatMessageInt(char* out, size_t capacity, const char* format, int value);
void formatMessageFloat(char* out, size_t capacity, const char* format, double value);

// The error line's text for an OpenGL error code and GLU's description of
// it, cut to 60 characters; a null description (a code GLU does not know)
// is replaced by the code's number.
void formatGlError(char* out, size_t capacity, unsigned code, const char* description);

// A command's message: drawn at once (TextRenderer::showMessage) or only
// kept (setMessage), formatted into the outcome as the command runs.
void showText(Outcome& outcome, const char* text);
void showInt(Outcome& outcome, const char* format, int value);
void showFloat(Outcome& outcome, const char* format, double value);
void setText(Outcome& outcome, const char* text);
