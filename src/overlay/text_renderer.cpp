// The text renderer and its message, frame-rate and error lines.
//
// Every character is one quad of its own, slanted by `slant` pixels at the
// top, textured from a 16 x 8 grid of 8 x 16-texel cells (overlay/glyph).
//
// Depends on: the overlay projection of the frame driver (logical pixels,
// origin lower left) being in force, the logical window size of
// currentWindowGeometry, and elapsedSeconds for the message lifetime.
#include "overlay/text_renderer.h"

#include <GL/glu.h>

#include <cstdio>
#include <cstring>

#include "core/frame_state.h"
#include "core/window_geometry.h"
#include "overlay/glyph.h"
#include "overlay/message.h"

namespace {
constexpr float kAdvancePerSize = 0.45f;
constexpr float kStatusSize = 20.0f;
constexpr double kMessageSeconds = 3.0;
constexpr int kFrameRateFromRight = 120;
constexpr double kErrorLineAt = 0.4;  // of the window width
}  // namespace

namespace {
// The polygon mode in force before a text, which the text gives back.
struct PolygonModes {
  GLint front = GL_FILL;
  GLint back = GL_FILL;
};

// State for a whole text: its colour, the font, alpha test and blend as the
// renderer's flags say, no depth writes, filled quads.
PolygonModes beginTextState(const TextRenderer& r) {
  glColor4fv(r.color);
  glEnable(GL_TEXTURE_2D);
  if (r.alphaTestOn) {
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, r.alphaReference);
  }
  if (r.blendOn) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  glDepthMask(GL_FALSE);
  glBindTexture(GL_TEXTURE_2D, r.fontTexture);
  GLint modes[2] = {GL_FILL, GL_FILL};
  glGetIntegerv(GL_POLYGON_MODE, modes);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glPushMatrix();
  return {modes[0], modes[1]};
}

// Back to the state every other drawing routine expects.
void endTextState(const TextRenderer& r, const PolygonModes& saved) {
  glPopMatrix();
  glPolygonMode(GL_FRONT, static_cast<GLenum>(saved.front));
  glPolygonMode(GL_BACK, static_cast<GLenum>(saved.back));
  if (r.alphaTestOn) {
    glDisable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
  }
  if (r.blendOn) {
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  glDisable(GL_TEXTURE_2D);
  glDepthMask(GL_TRUE);
}

void drawGlyph(const GlyphQuad& q) {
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
}
}  // namespace

void TextRenderer::drawText(const char* text, int16_t x, int16_t y, float size) {
  // Baseline and pen in 16-bit overlay pixels; the length once.
  const int windowH = currentWindowGeometry().logicalHeight;
  const int16_t baseline = static_cast<int16_t>(windowH - y);
  int16_t pen = x;
  const float advance = size * kAdvancePerSize;
  const size_t length = std::strlen(text);

  // Without a font there is no text: an untextured quad would be a white
  // block where each glyph should be.
  if (fontTexture != 0) {
    const PolygonModes saved = beginTextState(*this);
    // One quad per byte, control bytes included.
    for (size_t i = 0; i < length; ++i) {
      drawGlyph(glyphQuad(static_cast<unsigned char>(text[i]), pen, baseline, size, slant));
      pen = advancePen(pen, advance);
    }
    endTextState(*this, saved);
  }

  // The message line keeps the last text drawn while rememberText is set.
  if (rememberText) {
    lastX = x;
    lastY = y;
    storeText(messageText, sizeof messageText, text);
  }
}

void TextRenderer::showMessage(const char* text) {
  drawText(text, static_cast<int16_t>(messageX), static_cast<int16_t>(messageY), kStatusSize);
  messageExpiry = frameClock.elapsedSeconds + kMessageSeconds;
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
  messageExpiry = frameClock.elapsedSeconds + kMessageSeconds;
}

void TextRenderer::show(const Outcome& outcome) {
  if (outcome.show == MessageShow::Draw) showMessage(outcome.message);
  if (outcome.show == MessageShow::Keep) setMessage(outcome.message);
}

void TextRenderer::drawMessageLine() {
  if (frameClock.elapsedSeconds < messageExpiry) {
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
    messageExpiry = frameClock.elapsedSeconds + kMessageSeconds;
  }
  rememberText = 1;
}
