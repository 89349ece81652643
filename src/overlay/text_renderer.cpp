#include "overlay/text_renderer.h"

#include "app/frame_state.h"

// Will draw one slanted textured quad per character.
void TextRenderer::drawText(const char*, int16_t, int16_t, float) {}
// Will draw the text at the message position and keep it for 3 seconds.
void TextRenderer::showMessage(const char*) {}
// Will format an int into the message line.
void TextRenderer::showMessageInt(const char*, int) {}
// Will format a double into the message line.
void TextRenderer::showMessageFloat(const char*, double) {}
// Will replace the message text without drawing it.
void TextRenderer::setMessage(const char*) {}
// Will draw the message line until it expires.
void TextRenderer::drawMessageLine() {}
// Will draw the frames-per-second line.
void TextRenderer::drawFrameRate(int) {}
// Will fetch and show one OpenGL error.
void TextRenderer::checkGlError() {}
