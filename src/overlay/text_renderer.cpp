// The text renderer and its message, frame-rate and error lines.
//
// Every character is one quad of its own, slanted by `slant` pixels at the
// top, textured from a 16 x 8 grid of 8 x 16-texel cells. The texture window
// is shifted 0.01 right and 0.01 down from the cell (about 1.3 texels), so
// the glyph art sits a little up and to the left of its quad; the font
// generator draws the glyphs to suit. Pen and baseline are 16-bit and the
// advance loses its fraction at every character, so spacing is in whole
// pixels: 8 at size 18, 9 at 20, 13 at 30, 27 at 60.
//
// Depends on: the overlay projection of the frame driver (logical pixels,
// origin lower left) being in force, the logical window size of
// currentWindowGeometry, and elapsedSeconds for the message lifetime.
#include "overlay/text_renderer.h"

#include <GL/glu.h>

#include <cstdio>
#include <cstring>

#include "core/frame_state.h"

namespace {
constexpr int kGridColumns = 16;
constexpr float kCellWidth = 0.0625f;  // 8 of 128 texels
constexpr float kCellHeight = 0.125f;  // 16 of 128 texels
constexpr float kTopRowT = 0.875f;     // bottom of row 0, the top row
constexpr float kWindowShift = 0.01f;  // right and down from the cell
constexpr float kWidthPerSize = 0.5f;
constexpr float kAdvancePerSize = 0.45f;
constexpr float kStatusSize = 20.0f;
constexpr double kMessageSeconds = 3.0;
constexpr int kFrameRateFromRight = 120;
constexpr double kErrorLineAt = 0.4;  // of the window width
constexpr int kErrorDescriptionLength = 60;

template <typename T>
void formatValue(char* out, size_t capacity, const char* format, T value) {
  if (capacity == 0) return;
  // snprintf cuts at capacity - 1 and terminates; only an encoding error
  // could leave the buffer undefined.
  if (std::snprintf(out, capacity, format, value) < 0) out[0] = '\0';
}
}  // namespace

GlyphCell glyphCell(unsigned char ch) {
  const uint8_t index = static_cast<uint8_t>(ch - 32);
  const int column = index % kGridColumns;
  const int row = index / kGridColumns;
  GlyphCell c;
  c.s0 = column * kCellWidth + kWindowShift;
  c.s1 = c.s0 + kCellWidth;
  c.t0 = kTopRowT - row * kCellHeight - kWindowShift;
  c.t1 = c.t0 + kCellHeight;
  return c;
}

GlyphQuad glyphQuad(unsigned char ch, int16_t pen, int16_t baseline, float size, float slant) {
  const float w = size * kWidthPerSize;
  const float p = pen;
  const float b = baseline;
  GlyphQuad q;
  q.x[0] = p;
  q.y[0] = b;
  q.x[1] = p + w;
  q.y[1] = b;
  q.x[2] = p + w + slant;
  q.y[2] = b + size;
  q.x[3] = p + slant;
  q.y[3] = b + size;
  q.cell = glyphCell(ch);
  return q;
}

int16_t advancePen(int16_t pen, float advance) {
  // Through int first: a float outside the 16-bit range converted straight
  // to int16_t is undefined, while int to int16_t wraps as 16-bit sums do.
  return static_cast<int16_t>(static_cast<int>(pen + advance));
}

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

void TextRenderer::drawText(const char* text, int16_t x, int16_t y, float size) {
  // 1. Baseline and pen in 16-bit overlay pixels; the length once.
  const int windowH = currentWindowGeometry().logicalHeight;
  const int16_t baseline = static_cast<int16_t>(windowH - y);
  int16_t pen = x;
  const float advance = size * kAdvancePerSize;
  const size_t length = std::strlen(text);

  // 2. State for the whole text.
  glColor4fv(color);
  glEnable(GL_TEXTURE_2D);
  if (alphaTestOn) {
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, alphaReference);
  }
  if (blendOn) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  glDepthMask(GL_FALSE);
  glBindTexture(GL_TEXTURE_2D, fontTexture);
  GLint polygonMode[2] = {GL_FILL, GL_FILL};
  glGetIntegerv(GL_POLYGON_MODE, polygonMode);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glPushMatrix();

  // 3. One quad per byte, control bytes included.
  for (size_t i = 0; i < length; ++i) {
    const GlyphQuad q = glyphQuad(static_cast<unsigned char>(text[i]), pen, baseline, size, slant);
    glBegin(GL_QUADS);
    glTexCoord2f(q.cell.s0, q.cell.t0);
    glVertex2f(q.x[0], q.y[0]);
    glTexCoord2f(q.cell.s1, q.cell.t0);
    glVertex2f(q.x[1], q.y[1]);
    glTexCoord2f(q.cell.s1, q.cell.t1);
    glVertex2f(q.x[2], q.y[2]);
    glTexCoord2f(q.cell.s0, q.cell.t1);
    glVertex2f(q.x[3], q.y[3]);
    glEnd();
    pen = advancePen(pen, advance);
  }

  // 4. Back to the state every other drawing routine expects.
  glPopMatrix();
  glPolygonMode(GL_FRONT, static_cast<GLenum>(polygonMode[0]));
  glPolygonMode(GL_BACK, static_cast<GLenum>(polygonMode[1]));
  if (alphaTestOn) {
    glDisable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
  }
  if (blendOn) {
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  glDisable(GL_TEXTURE_2D);
  glDepthMask(GL_TRUE);

  // 5. The message line keeps the last text drawn while rememberText is set.
  if (rememberText) {
    lastX = x;
    lastY = y;
    storeText(messageText, sizeof messageText, text);
  }
}

void TextRenderer::showMessage(const char* text) {
  drawText(text, static_cast<int16_t>(messageX), static_cast<int16_t>(messageY), kStatusSize);
  messageExpiry = elapsedSeconds + kMessageSeconds;
}

void TextRenderer::showMessageInt(const char* format, int value) {
  char buffer[kMessageLength];
  formatMessageInt(buffer, sizeof buffer, format, value);
  showMessage(buffer);
}

void TextRenderer::showMessageFloat(const char* format, double value) {
  char buffer[kMessageLength];
  formatMessageFloat(buffer, sizeof buffer, format, value);
  showMessage(buffer);
}

void TextRenderer::setMessage(const char* text) {
  storeText(messageText, sizeof messageText, text);
  messageExpiry = elapsedSeconds + kMessageSeconds;
}

void TextRenderer::drawMessageLine() {
  if (elapsedSeconds < messageExpiry) {
    drawText(messageText, static_cast<int16_t>(lastX), static_cast<int16_t>(lastY), kStatusSize);
  } else {
    messageExpiry = 0;
  }
}

void TextRenderer::drawFrameRate(int framesPerSecond) {
  rememberText = 0;
  char buffer[kMessageLength];
  formatMessageInt(buffer, sizeof buffer, "%3d Frame/Sec", framesPerSecond);
  const int windowW = currentWindowGeometry().logicalWidth;
  drawText(buffer, static_cast<int16_t>(windowW - kFrameRateFromRight),
           static_cast<int16_t>(messageY), kStatusSize);
  rememberText = 1;
}

void TextRenderer::checkGlError() {
  rememberText = 0;
  const GLenum code = glGetError();
  if (code != GL_NO_ERROR) {
    char buffer[kMessageLength];
    formatGlError(buffer, sizeof buffer, code, reinterpret_cast<const char*>(gluErrorString(code)));
    const int windowW = currentWindowGeometry().logicalWidth;
    drawText(buffer, static_cast<int16_t>(static_cast<int>(windowW * kErrorLineAt)),
             static_cast<int16_t>(messageY), kStatusSize);
    // The error text itself lasts one frame; the stored message line is
    // brought back (or kept) for the usual 3 seconds beside it.
    messageExpiry = elapsedSeconds + kMessageSeconds;
  }
  rememberText = 1;
}
