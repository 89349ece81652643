#pragma once
// TextRenderer: every text on the screen, one slanted textured quad per
// character from the 16 x 8 font grid, plus the message line that stays for
// three seconds after a command.
//
// Writers: rememberText is cleared and set again by every caller whose text
// must not become the message line (help screen, flying title, panel,
// frame-rate and error lines); alphaTestOn and blendOn by the reset; the
// message members only by the operations below. Nothing else writes here.
//
// The glyph layout, the pen arithmetic and the bounded text handling are
// plain functions below the class, so they can be checked without a context.
#include <GL/gl.h>

#include <cstddef>
#include <cstdint>

class TextRenderer {
 public:
  static constexpr int kMessageLength = 80;  // bytes, terminator included

  TextRenderer() = default;
  virtual ~TextRenderer() {}

  // Draws text with its glyphs' bottom edge y pixels below the window top.
  void drawText(const char* text, int16_t x, int16_t y, float size);

  // Draws text at the message position and keeps it for 3 seconds.
  void showMessage(const char* text);
  void showMessageInt(const char* format, int value);
  void showMessageFloat(const char* format, double value);
  // Replaces the message text without drawing it; shows for 3 seconds.
  void setMessage(const char* text);
  // Draws the message line until it expires, then ends it.
  void drawMessageLine();
  // "%3d Frame/Sec" at the upper right.
  void drawFrameRate(int framesPerSecond);
  // Fetches one OpenGL error and, if there is one, draws its description.
  void checkGlError();

  int messageX = 10;
  int messageY = 25;
  int lastX = 0;
  int lastY = 0;
  int rememberText = 1;
  int alphaTestOn = 1;
  int blendOn = 1;
  double messageExpiry = 0;
  float color[4] = {1, 1, 1, 1};
  float alphaReference = 0.1f;
  float slant = 3.0f;
  char messageText[kMessageLength] = {};
  GLuint fontTexture = 0;
};

extern TextRenderer textRenderer;

// Texture window of one byte's cell in the font grid. Bytes outside 32 to
// 159 land in rows 8 to 15, below t = 0, and show through the repeat wrap
// the cell 8 rows up (a byte 200 the cell of 72, a newline that of 138).
struct GlyphCell {
  float s0, s1, t0, t1;
};
GlyphCell glyphCell(unsigned char ch);

// One character's quad: corners in drawing order (bottom left, bottom
// right, top right, top left; the top edge shifted right by the slant) in
// overlay pixels, with the texture window.
struct GlyphQuad {
  float x[4];
  float y[4];
  GlyphCell cell;
};
GlyphQuad glyphQuad(unsigned char ch, int16_t pen, int16_t baseline, float size, float slant);

// The pen after one character: the fraction of the advance is dropped at
// every step, in 16-bit arithmetic.
int16_t advancePen(int16_t pen, float advance);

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
