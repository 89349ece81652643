// The five start-up textures drawn as the system draws them (modulated by
// white, linear filters), and glyph windows of the font sampled exactly as
// the text renderer samples them, magnified. Probes check what shows; with
// ORVEL_TEXTURES_SHOT set to a path, the picture is also saved there (PPM)
// for a person to look at.
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "gl/gl_support.h"
#include "overlay/text_renderer.h"
#include "textures/texture_table.h"

using gltest::GlTest;
using gltest::Pixel;
using gltest::readPixel;

namespace {

void pixelProjection() {
  glViewport(0, 0, gltest::kWindowSize, gltest::kWindowSize);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, gltest::kWindowSize, 0, gltest::kWindowSize, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void texturedQuad(GLuint name, float x, float y, float w, float h, float s0, float t0, float s1,
                  float t1) {
  glBindTexture(GL_TEXTURE_2D, name);
  glBegin(GL_QUADS);
  glTexCoord2f(s0, t0);
  glVertex2f(x, y);
  glTexCoord2f(s1, t0);
  glVertex2f(x + w, y);
  glTexCoord2f(s1, t1);
  glVertex2f(x + w, y + h);
  glTexCoord2f(s0, t1);
  glVertex2f(x, y + h);
  glEnd();
}

// The renderer's window for a character code.
struct Window {
  float s0, t0, s1, t1;
};
Window glyphWindow(int code) {
  const unsigned index = static_cast<unsigned char>(code - 32);
  const unsigned column = index % 16, row = index / 16;
  const float s0 = column * 0.0625f + 0.01f;
  const float t0 = 0.875f - row * 0.125f - 0.01f;
  return {s0, t0, s0 + 0.0625f, t0 + 0.125f};
}

// Largest grey value in a rectangle of the back buffer.
int brightestIn(int x, int y, int w, int h) {
  std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  int best = 0;
  for (size_t i = 0; i < rgba.size(); i += 4) best = std::max<int>(best, rgba[i]);
  return best;
}

void saveShot(const char* path) {
  const int n = gltest::kWindowSize;
  std::vector<unsigned char> rgb(static_cast<size_t>(n) * n * 3);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, n, n, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  FILE* f = std::fopen(path, "wb");
  if (f == nullptr) return;
  std::fprintf(f, "P6\n%d %d\n255\n", n, n);
  for (int y = n - 1; y >= 0; --y) std::fwrite(&rgb[static_cast<size_t>(y) * n * 3], 1, n * 3, f);
  std::fclose(f);
}

}  // namespace

class TexturesDrawnGl : public GlTest {};

TEST_F(TexturesDrawnGl, FiveTexturesAndFontGlyphsShowWhatTheyShould) {
  pixelProjection();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_FOG);
  glClearColor(0.25f, 0.25f, 0.3f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_TEXTURE_2D);
  glColor4f(1, 1, 1, 1);

  // Top row: the five slots, opaque, 110 x 110 each.
  const float size = 110, top = 470;
  for (int slot = 0; slot < 5; ++slot) {
    texturedQuad(textureTable.textureNames[slot], 5 + slot * 119.0f, top, size, size, 0, 0, 1, 1);
  }
  // Second row: the same, blended by their alpha over the grey, with the
  // petals' alpha test, so the cut outlines show.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.1f);
  for (int slot = 0; slot < 5; ++slot) {
    texturedQuad(textureTable.textureNames[slot], 5 + slot * 119.0f, top - 120, size, size, 0, 0, 1,
                 1);
  }
  // Below: glyph windows as the text renderer samples them, 30 x 60
  // pixels each (3.75 times the 8 x 16 cell), upright and untilted.
  const char* sample = "Orvel 4.2 gjpqy_|[]";
  const float gw = 30, gh = 60;
  for (int i = 0; sample[i] != '\0'; ++i) {
    const Window w = glyphWindow(sample[i]);
    texturedQuad(textureTable.textureNames[0], 5 + i * gw, 200, gw, gh, w.s0, w.t0, w.s1, w.t1);
  }
  // A newline is drawn from the cell of code 138.
  const Window newline = glyphWindow('\n');
  texturedQuad(textureTable.textureNames[0], 5, 100, gw, gh, newline.s0, newline.t0, newline.s1,
               newline.t1);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_TEXTURE_2D);

  // Text as the system draws it, slanted, at the sizes it uses, for the
  // person looking at the picture.
  textRenderer.rememberText = 0;
  textRenderer.drawText("Press ? key for Help Screen", 10, 300, 30);
  textRenderer.drawText("Light Rotate Speed: 1.00  FOV: 45 Degrees\n", 10, 325, 20);
  textRenderer.drawText("Orvel", 50, 495, 60);
  textRenderer.drawText("Tesselation: 12  Object Size: 0.95 [x] {y} (z) #%&@", 10, 525, 18);
  textRenderer.drawText("The quick brown fox jumps over the lazy dog 0123456789", 10, 555, 20);
  textRenderer.drawText("WMQ mwq il1| O0o ,.;:'\"`~ ^$*+-=/\\<>!?", 10, 585, 20);
  textRenderer.rememberText = 1;

  if (const char* shot = std::getenv("ORVEL_TEXTURES_SHOT")) saveShot(shot);

  bool pass = true;
  auto expectGrey = [&](int x, int y, int low, int high, const char* what) {
    const Pixel p = readPixel(x, y);
    const bool ok = p.r >= low && p.r <= high && p.g == p.r && p.b == p.r;
    EXPECT_TRUE(ok) << what << " at " << x << "," << y << ": " << p.r << "," << p.g << "," << p.b;
    pass = ok && pass;
  };
  // Soft spot (slot 2) and the flare's spot (slot 3) are white in the
  // middle and black in the corners; so is the blob texture at its border.
  expectGrey(5 + 2 * 119 + 55, static_cast<int>(top) + 55, 250, 255, "soft spot centre");
  expectGrey(5 + 2 * 119 + 2, static_cast<int>(top) + 2, 0, 0, "soft spot corner");
  expectGrey(5 + 1 * 119 + 1, static_cast<int>(top) + 1, 0, 0, "blob border");
  expectGrey(5 + 3 * 119 + 55, static_cast<int>(top) + 55, 250, 255, "flare centre");
  // The petal: bright in the middle, black in its corners.
  expectGrey(5 + 4 * 119 + 55, static_cast<int>(top) + 55, 150, 255, "petal middle");
  expectGrey(5 + 4 * 119 + 2, static_cast<int>(top) + 2, 0, 0, "petal corner");
  // Blended: the petal's corner shows the grey behind it; its middle is
  // brighter than the grey.
  const Pixel background = readPixel(2, 2);
  const Pixel cut = readPixel(5 + 4 * 119 + 2, static_cast<int>(top) - 120 + 2);
  EXPECT_EQ(cut.r, background.r);
  EXPECT_EQ(cut.b, background.b);
  EXPECT_GT(readPixel(5 + 4 * 119 + 55, static_cast<int>(top) - 120 + 55).r, background.r + 60);

  // Glyph windows: every visible character shows bright strokes, a space
  // and a newline show nothing but the grey behind them.
  for (int i = 0; sample[i] != '\0'; ++i) {
    const int brightest =
        brightestIn(5 + static_cast<int>(i * gw), 200, static_cast<int>(gw), static_cast<int>(gh));
    if (sample[i] == ' ') {
      EXPECT_EQ(brightest, background.r) << "space";
    } else {
      EXPECT_GE(brightest, 200) << "glyph '" << sample[i] << "'";
    }
  }
  EXPECT_EQ(brightestIn(5, 100, static_cast<int>(gw), static_cast<int>(gh)), background.r)
      << "newline";
  EXPECT_TRUE(pass);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
