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
// The glyph layout and the pen arithmetic (overlay/glyph.h) and the
// bounded text handling (overlay/message.h) are plain functions apart from
// the class, so they can be checked without a context.
#include <GL/gl.h>

#include <cstdint>

#include "core/outcome.h"

class TextRenderer {
 public:
  static constexpr int kMessageLength = ::kMessageLength;  // bytes, terminator included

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
  // A command's message: shown, set, or nothing (core/outcome.h).
  void show(const Outcome& outcome);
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
