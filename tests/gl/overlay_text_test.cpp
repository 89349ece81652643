// The text overlay in a real context: what drawText emits (through feedback
// mode), the state it leaves, the message, frame-rate and error lines, the
// help page's places and the flying title.
#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/overlay_projection.h"
#include "core/frame_state.h"
#include "gl/gl_support.h"
#include "overlay/glyph.h"
#include "overlay/help_page.h"
#include "overlay/help_screen.h"
#include "overlay/message.h"
#include "overlay/text_renderer.h"

using gltest::captureFeedback;
using gltest::FeedbackItem;
using gltest::FeedbackVertex;

namespace {

constexpr float kPixelEps = 1e-3f;
constexpr float kTexEps = 1e-5f;

// One character as feedback returns it: its quad comes back as two
// triangles, which together hold the four corners.
struct Glyph {
  float bottom = 0, top = 0;
  float bottomLeft = 0, bottomRight = 0, topLeft = 0, topRight = 0;
  float s0 = 0, s1 = 0, t0 = 0, t1 = 0;
  unsigned char code = 0;  // decoded from the texture window
  bool counterClockwise = true;
};

float signedArea(const std::vector<FeedbackVertex>& v) {
  return (v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[2].x - v[0].x) * (v[1].y - v[0].y);
}

bool near(float a, float b) {
  return std::fabs(a - b) < kPixelEps;
}

// Two triangles make a glyph when their six corners collapse to a slanted
// parallelogram with horizontal bottom and top edges.
bool glyphFrom(const FeedbackItem& a, const FeedbackItem& b, Glyph& g) {
  if (a.token != GL_POLYGON_TOKEN || b.token != GL_POLYGON_TOKEN) return false;
  if (a.vertices.size() != 3 || b.vertices.size() != 3) return false;
  std::vector<FeedbackVertex> corners;
  for (const auto* item : {&a, &b}) {
    for (const FeedbackVertex& v : item->vertices) {
      bool seen = false;
      for (const FeedbackVertex& c : corners) seen = seen || (near(c.x, v.x) && near(c.y, v.y));
      if (!seen) corners.push_back(v);
    }
  }
  if (corners.size() != 4) return false;
  g.bottom = g.top = corners[0].y;
  g.s0 = g.s1 = corners[0].s;
  g.t0 = g.t1 = corners[0].t;
  for (const FeedbackVertex& c : corners) {
    g.bottom = std::min(g.bottom, c.y);
    g.top = std::max(g.top, c.y);
    g.s0 = std::min(g.s0, c.s);
    g.s1 = std::max(g.s1, c.s);
    g.t0 = std::min(g.t0, c.t);
    g.t1 = std::max(g.t1, c.t);
  }
  int bottoms = 0, tops = 0;
  g.bottomLeft = g.topLeft = 1e9f;
  g.bottomRight = g.topRight = -1e9f;
  for (const FeedbackVertex& c : corners) {
    if (near(c.y, g.bottom)) {
      ++bottoms;
      g.bottomLeft = std::min(g.bottomLeft, c.x);
      g.bottomRight = std::max(g.bottomRight, c.x);
    } else if (near(c.y, g.top)) {
      ++tops;
      g.topLeft = std::min(g.topLeft, c.x);
      g.topRight = std::max(g.topRight, c.x);
    }
  }
  if (bottoms != 2 || tops != 2) return false;
  g.counterClockwise = signedArea(a.vertices) > 0 && signedArea(b.vertices) > 0;
  const int column = static_cast<int>(std::lround((g.s0 - 0.01f) / 0.0625f));
  const int row = static_cast<int>(std::lround((0.875f - 0.01f - g.t0) / 0.125f));
  g.code = static_cast<unsigned char>(32 + 16 * row + column);
  return true;
}

// Every glyph of a given height in a capture, in drawing order; other
// primitives (the scene's) are stepped over.
std::vector<Glyph> glyphsOf(const std::vector<FeedbackItem>& items, float size) {
  std::vector<Glyph> glyphs;
  for (size_t i = 0; i + 1 < items.size();) {
    Glyph g;
    if (glyphFrom(items[i], items[i + 1], g) && near(g.top - g.bottom, size)) {
      glyphs.push_back(g);
      i += 2;
    } else {
      ++i;
    }
  }
  return glyphs;
}

std::string textOf(const std::vector<Glyph>& glyphs) {
  std::string s;
  for (const Glyph& g : glyphs) s += static_cast<char>(g.code);
  return s;
}

std::vector<FeedbackItem> capture(const std::function<void()>& draw) {
  return captureFeedback(GL_3D_COLOR_TEXTURE, draw);
}

class OverlayTextGl : public gltest::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // What the overlay finds after the flower: a frame or an earlier test
    // may have left any of these behind.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glAlphaFunc(GL_GREATER, 0);
    beginOverlay();
  }
  // Room for a whole 79-character line at size 20 (about 735 pixels).
  void wideWindow() {
    ASSERT_TRUE(gltest::resizeWindow(kWideWindow, gltest::kWindowSize));
    beginOverlay();
  }
  static constexpr int kWideWindow = 800;
};

TEST_F(OverlayTextGl, TwoLettersAreTwoSlantedQuadsWithTheirCells) {
  const auto items = capture([] { textRenderer.drawText("AB", 10, 25, 20); });
  ASSERT_EQ(items.size(), 4u);  // two quads, each as two triangles
  const auto glyphs = glyphsOf(items, 20);
  ASSERT_EQ(glyphs.size(), 2u);
  const Glyph& a = glyphs[0];
  EXPECT_NEAR(a.bottom, 575, kPixelEps);
  EXPECT_NEAR(a.top, 595, kPixelEps);
  EXPECT_NEAR(a.bottomLeft, 10, kPixelEps);
  EXPECT_NEAR(a.bottomRight, 20, kPixelEps);
  EXPECT_NEAR(a.topLeft, 13, kPixelEps);
  EXPECT_NEAR(a.topRight, 23, kPixelEps);
  EXPECT_NEAR(a.s0, 0.0725f, kTexEps);
  EXPECT_NEAR(a.s1, 0.135f, kTexEps);
  EXPECT_NEAR(a.t0, 0.615f, kTexEps);
  EXPECT_NEAR(a.t1, 0.74f, kTexEps);
  EXPECT_TRUE(a.counterClockwise);
  EXPECT_NEAR(glyphs[1].bottomLeft, 19, kPixelEps);
  EXPECT_NEAR(glyphs[1].bottom, 575, kPixelEps);
  EXPECT_EQ(glyphs[1].code, 'B');
  EXPECT_TRUE(glyphs[1].counterClockwise);

  // Texture corners belong to the right places: (s0, t0) at the bottom left,
  // (s1, t1) at the top right; the colour is the text colour.
  for (const FeedbackItem& item : items) {
    for (const FeedbackVertex& v : item.vertices) {
      if (v.x > 18.5f) continue;  // the A only
      EXPECT_NEAR(v.s, v.x < 15.5f ? 0.0725f : 0.135f, kTexEps) << v.x << "," << v.y;
      EXPECT_NEAR(v.t, v.y < 585 ? 0.615f : 0.74f, kTexEps) << v.x << "," << v.y;
      EXPECT_FLOAT_EQ(v.r, 1);
      EXPECT_FLOAT_EQ(v.a, 1);
    }
  }
}

TEST_F(OverlayTextGl, PenAdvancesWholePixelsPerSize) {
  struct Case {
    float size;
    float step;
  } cases[] = {{18, 8}, {20, 9}, {30, 13}, {60, 27}};
  for (const Case& c : cases) {
    const auto glyphs =
        glyphsOf(capture([&] { textRenderer.drawText("MMMMM", 30, 100, c.size); }), c.size);
    ASSERT_EQ(glyphs.size(), 5u) << c.size;
    for (int i = 0; i < 5; ++i) {
      EXPECT_NEAR(glyphs[i].bottomLeft, 30 + i * c.step, kPixelEps) << c.size << " #" << i;
      EXPECT_NEAR(glyphs[i].bottomRight - glyphs[i].bottomLeft, c.size / 2, kPixelEps);
      EXPECT_NEAR(glyphs[i].topLeft - glyphs[i].bottomLeft, 3, kPixelEps);
    }
  }
}

TEST_F(OverlayTextGl, SpacesAndBytesOutsideTheGridDrawTheirCells) {
  struct Case {
    const char* text;
    unsigned char twin;  // the cell it shows through the repeat wrap
    float shift;         // t below the twin's
  } cases[] = {{" ", ' ', 0}, {"\xC8", 72, 1}, {"\n", 138, 1}};
  for (const Case& c : cases) {
    const auto glyphs = glyphsOf(capture([&] { textRenderer.drawText(c.text, 10, 25, 20); }), 20);
    ASSERT_EQ(glyphs.size(), 1u) << int(c.twin);
    const GlyphCell twin = glyphCell(c.twin);
    EXPECT_NEAR(glyphs[0].s0, twin.s0, kTexEps) << int(c.twin);
    EXPECT_NEAR(glyphs[0].t0, twin.t0 - c.shift, kTexEps) << int(c.twin);
    EXPECT_NEAR(glyphs[0].t1, twin.t1 - c.shift, kTexEps) << int(c.twin);
  }
}

TEST_F(OverlayTextGl, StateAfterACallIsTheAgreedOne) {
  ASSERT_NE(textRenderer.fontTexture, 0u) << "font1.bmp did not load";
  glPolygonMode(GL_FRONT, GL_LINE);
  glPolygonMode(GL_BACK, GL_POINT);
  glTranslatef(5, 6, 0);
  GLfloat before[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, before);
  GLint depthBefore = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
  glAlphaFunc(GL_LESS, 0.7f);
  glBlendFunc(GL_ONE, GL_ONE);
  glEnable(GL_DEPTH_TEST);

  // Filled whatever the caller's polygon mode: polygons, not lines or points.
  const auto items = capture([] { textRenderer.drawText("Hi", 10, 100, 20); });
  ASSERT_EQ(items.size(), 4u);
  for (const FeedbackItem& item : items) EXPECT_EQ(item.token, GLenum(GL_POLYGON_TOKEN));

  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));  // not the renderer's to touch
  GLboolean depthWrites = GL_FALSE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
  EXPECT_EQ(depthWrites, GL_TRUE);
  GLint value = 0;
  GLfloat ref = -1;
  glGetIntegerv(GL_ALPHA_TEST_FUNC, &value);
  glGetFloatv(GL_ALPHA_TEST_REF, &ref);
  EXPECT_EQ(value, GL_GREATER);
  EXPECT_FLOAT_EQ(ref, 0);
  glGetIntegerv(GL_BLEND_SRC, &value);
  EXPECT_EQ(value, GL_SRC_ALPHA);
  glGetIntegerv(GL_BLEND_DST, &value);
  EXPECT_EQ(value, GL_ONE_MINUS_SRC_ALPHA);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
  EXPECT_EQ(static_cast<GLuint>(value), textRenderer.fontTexture);
  GLint modes[2] = {0, 0};
  glGetIntegerv(GL_POLYGON_MODE, modes);
  EXPECT_EQ(modes[0], GL_LINE);
  EXPECT_EQ(modes[1], GL_POINT);
  GLfloat after[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, after);
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(after[i], before[i]) << i;
  GLint depthAfter = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
  EXPECT_EQ(depthAfter, depthBefore);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  glDisable(GL_DEPTH_TEST);
}

TEST_F(OverlayTextGl, TextDrawnWithDepthTestingOnLeavesTheDepthBufferAlone) {
  // Text can be drawn while a caller has depth testing on (a message shown
  // from an input callback); its quads must not stamp their depth into the
  // buffer, or whatever is drawn after them behind the text would be cut out.
  constexpr int kX = 100, kY = 300, kW = 26, kH = 60;
  glClearDepth(1.0);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  textRenderer.drawText("A", kX, gltest::kWindowSize - kY, kH);
  glDisable(GL_DEPTH_TEST);

  std::vector<GLfloat> depth(kW * kH, -1.0f);
  std::vector<unsigned char> rgb(kW * kH * 3);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(kX + 4, kY, kW, kH, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
  glReadPixels(kX + 4, kY, kW, kH, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  int drawn = 0, written = 0;
  for (size_t i = 0; i < depth.size(); ++i) {
    if (rgb[3 * i] > 128) ++drawn;
    if (depth[i] != 1.0f) ++written;
  }
  EXPECT_GT(drawn, 100) << "the glyph's strokes must have passed the depth test";
  EXPECT_EQ(written, 0) << "pixels whose depth the text changed";
}

TEST_F(OverlayTextGl, WithItsFlagsOffTheCallerKeepsAlphaTestAndBlending) {
  textRenderer.alphaTestOn = 0;
  textRenderer.blendOn = 0;
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_LESS, 0.5f);
  textRenderer.drawText("x", 10, 25, 20);
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
  GLint value = 0;
  glGetIntegerv(GL_BLEND_SRC, &value);
  EXPECT_EQ(value, GL_ONE);
  glGetIntegerv(GL_ALPHA_TEST_FUNC, &value);
  EXPECT_EQ(value, GL_LESS);
  glDisable(GL_BLEND);
  glDisable(GL_ALPHA_TEST);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glAlphaFunc(GL_GREATER, 0);
}

TEST_F(OverlayTextGl, GlyphsAreLightOnATransparentBackground) {
  constexpr int kProbeW = 26, kProbeH = 60;
  // One big A over red: the alpha test and blending let the red through
  // around the strokes, and the strokes are white. Without a font nothing
  // is drawn: all red, no white block where the glyph would be.
  auto drawOverRed = [](GLuint font) {
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0, 0, 0, 1);
    const GLuint saved = textRenderer.fontTexture;
    textRenderer.fontTexture = font;
    // The quad spans x 100..130 at the bottom and 103..133 at the top,
    // window y 300..360; the probe stays inside it on every row.
    textRenderer.drawText("A", 100, gltest::kWindowSize - 300, 60);
    textRenderer.fontTexture = saved;
    std::vector<unsigned char> rgb(kProbeW * kProbeH * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(104, 300, kProbeW, kProbeH, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    int light = 0, red = 0;
    for (size_t i = 0; i < rgb.size(); i += 3) {
      if (rgb[i] > 128 && rgb[i + 1] > 128 && rgb[i + 2] > 128) ++light;
      if (rgb[i] > 200 && rgb[i + 1] < 30 && rgb[i + 2] < 30) ++red;
    }
    return std::make_pair(light, red);
  };
  ASSERT_NE(textRenderer.fontTexture, 0u) << "font1.bmp did not load";
  const auto [light, red] = drawOverRed(textRenderer.fontTexture);
  EXPECT_GT(light, 100);                  // the strokes of a 60-pixel A
  EXPECT_GT(red, kProbeW * kProbeH / 2);  // most of the cell is background
  const auto [plainLight, plainRed] = drawOverRed(0);
  EXPECT_EQ(plainLight, 0);
  EXPECT_EQ(plainRed, kProbeW * kProbeH);
}

TEST_F(OverlayTextGl, RememberTextDecidesWhetherTheMessageLineChanges) {
  textRenderer.rememberText = 1;
  textRenderer.drawText("Textures Off", 40, -5, 20);
  EXPECT_EQ(textRenderer.lastX, 40);
  EXPECT_EQ(textRenderer.lastY, -5);  // sign-extended
  EXPECT_STREQ(textRenderer.messageText, "Textures Off");

  textRenderer.rememberText = 0;
  textRenderer.drawText("Orvel", 400, 540, 60);
  EXPECT_EQ(textRenderer.lastX, 40);
  EXPECT_EQ(textRenderer.lastY, -5);
  EXPECT_STREQ(textRenderer.messageText, "Textures Off");
  textRenderer.rememberText = 1;

  // A text longer than the message line is drawn whole and stored cut.
  const std::string longText(100, 'w');
  const auto glyphs =
      glyphsOf(capture([&] { textRenderer.drawText(longText.c_str(), 0, 25, 12); }), 12);
  EXPECT_EQ(glyphs.size(), 100u);
  EXPECT_EQ(std::string(textRenderer.messageText), std::string(79, 'w'));
}

TEST_F(OverlayTextGl, EmptyTextDrawsNothingButIsStillRemembered) {
  std::strcpy(textRenderer.messageText, "Reset");
  const auto items = capture([] { textRenderer.drawText("", 70, 80, 20); });
  EXPECT_TRUE(items.empty());
  EXPECT_EQ(textRenderer.lastX, 70);
  EXPECT_EQ(textRenderer.lastY, 80);
  EXPECT_STREQ(textRenderer.messageText, "");
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

// ---- message, frame-rate and error lines ---------------------------------

// The message line's glyphs in a capture of one whole frame at nowMs.
std::string messageLineInFrame(int nowMs) {
  const auto glyphs = glyphsOf(capture([&] { stepFrame(nowMs); }), 20);
  std::string text;
  for (const Glyph& g : glyphs) {
    if (near(g.bottom, gltest::kWindowSize - 25)) text += static_cast<char>(g.code);
  }
  return text;
}

TEST_F(OverlayTextGl, MessageShowsForThreeSecondsThenEnds) {
  stepFrame(10000);
  textRenderer.showMessage("Textures Off");
  EXPECT_DOUBLE_EQ(textRenderer.messageExpiry, 13.0);
  EXPECT_EQ(messageLineInFrame(10020), "Textures Off");
  EXPECT_EQ(messageLineInFrame(12999), "Textures Off");
  EXPECT_NE(textRenderer.messageExpiry, 0);
  EXPECT_EQ(messageLineInFrame(13000), "");
  EXPECT_EQ(textRenderer.messageExpiry, 0);
  EXPECT_STREQ(textRenderer.messageText, "Textures Off");  // kept, not shown
  EXPECT_EQ(messageLineInFrame(13100), "");
}

TEST_F(OverlayTextGl, SecondMessageReplacesTheFirstForItsOwnThreeSeconds) {
  stepFrame(10000);
  textRenderer.showMessage("Textures Off");
  stepFrame(11500);
  textRenderer.showMessageFloat("Rotate Speed: %4.2f\n", 0.9);
  EXPECT_EQ(messageLineInFrame(13200), "Rotate Speed: 0.90\n");
  EXPECT_EQ(messageLineInFrame(14499), "Rotate Speed: 0.90\n");
  EXPECT_EQ(messageLineInFrame(14500), "");
}

TEST_F(OverlayTextGl, MessagesAreDrawnAtOnceAtTheMessagePlace) {
  frameClock.elapsedSeconds = 20;
  const auto glyphs =
      glyphsOf(capture([] { textRenderer.showMessageInt("Tesselation: %d\n", 100); }), 20);
  EXPECT_EQ(textOf(glyphs), "Tesselation: 100\n");
  ASSERT_FALSE(glyphs.empty());
  EXPECT_NEAR(glyphs[0].bottomLeft, 10, kPixelEps);
  EXPECT_NEAR(glyphs[0].bottom, 575, kPixelEps);
  EXPECT_EQ(textRenderer.lastX, 10);
  EXPECT_EQ(textRenderer.lastY, 25);
  EXPECT_DOUBLE_EQ(textRenderer.messageExpiry, 23.0);

  // An unbounded value is cut to the 79 characters the line can hold.
  wideWindow();
  const auto huge = glyphsOf(
      capture([] { textRenderer.showMessageFloat("Movement Speed: %4.2f\n", 1e300); }), 20);
  EXPECT_EQ(huge.size(), 79u);
  EXPECT_EQ(std::strlen(textRenderer.messageText), 79u);
}

TEST_F(OverlayTextGl, SetMessageAfterExpiryBringsTheLineBackAtTheLastPlace) {
  frameClock.elapsedSeconds = 1;
  textRenderer.drawText("x", 50, 60, 20);  // a remembered draw moves the line
  stepFrame(5000);
  ASSERT_EQ(textRenderer.messageExpiry, 0);  // nothing was showing
  const auto quiet = capture([] { textRenderer.setMessage("No Image Options"); });
  EXPECT_TRUE(quiet.empty());  // nothing drawn by setMessage itself
  EXPECT_DOUBLE_EQ(textRenderer.messageExpiry, 8.0);
  const auto glyphs = glyphsOf(capture([] { stepFrame(6000); }), 20);
  EXPECT_EQ(textOf(glyphs), "No Image Options");
  ASSERT_FALSE(glyphs.empty());
  EXPECT_NEAR(glyphs[0].bottomLeft, 50, kPixelEps);
  EXPECT_NEAR(glyphs[0].bottom, gltest::kWindowSize - 60, kPixelEps);
}

TEST_F(OverlayTextGl, MessageLineRedrawsFromItsOwnBufferUnchanged) {
  // Drawing messageText with rememberText set stores it onto itself; a full
  // 79-character line must come through intact (and the copy be defined).
  wideWindow();
  const std::string full(79, 'm');
  textRenderer.setMessage(full.c_str());
  textRenderer.lastX = 10;
  textRenderer.lastY = 25;
  const auto glyphs = glyphsOf(capture([] { textRenderer.drawMessageLine(); }), 20);
  EXPECT_EQ(glyphs.size(), 79u);
  EXPECT_EQ(std::string(textRenderer.messageText), full);
  EXPECT_EQ(textRenderer.lastX, 10);
  EXPECT_EQ(textRenderer.lastY, 25);
}

TEST_F(OverlayTextGl, FrameRateLineSits120PixelsLeftOfTheRightEdge) {
  // Its last glyph reaches 10 pixels past the right edge; a projection a
  // little wider than the window keeps every quad whole for the check.
  wideWindow();
  glViewport(0, 0, kWideWindow + 20, gltest::kWindowSize);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, kWideWindow + 20, 0, gltest::kWindowSize, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  std::strcpy(textRenderer.messageText, "Reset");
  textRenderer.lastX = 10;
  textRenderer.lastY = 25;
  struct Case {
    int fps;
    const char* text;
  } cases[] = {{7, "  7 Frame/Sec"}, {1234, "1234 Frame/Sec"}, {30, " 30 Frame/Sec"}};
  for (const Case& c : cases) {
    const auto glyphs = glyphsOf(capture([&] { textRenderer.drawFrameRate(c.fps); }), 20);
    EXPECT_EQ(textOf(glyphs), c.text);
    ASSERT_FALSE(glyphs.empty());
    EXPECT_NEAR(glyphs[0].bottomLeft, kWideWindow - 120, kPixelEps);
    EXPECT_NEAR(glyphs[0].bottom, 575, kPixelEps);
  }
  EXPECT_STREQ(textRenderer.messageText, "Reset");
  EXPECT_EQ(textRenderer.rememberText, 1);
}

TEST_F(OverlayTextGl, ErrorLineOnlyWhileAnErrorIsPending) {
  frameClock.elapsedSeconds = 30;
  std::strcpy(textRenderer.messageText, "Reset");
  textRenderer.lastX = 10;
  textRenderer.lastY = 25;
  textRenderer.messageExpiry = 31;

  EXPECT_TRUE(capture([] { textRenderer.checkGlError(); }).empty());
  EXPECT_DOUBLE_EQ(textRenderer.messageExpiry, 31);

  glEnable(0x1234);  // not a capability: GL_INVALID_ENUM
  const auto glyphs = glyphsOf(capture([] { textRenderer.checkGlError(); }), 20);
  const std::string expected = std::string("OpenGL Error: ") +
                               reinterpret_cast<const char*>(gluErrorString(GL_INVALID_ENUM));
  EXPECT_EQ(textOf(glyphs), expected);
  ASSERT_FALSE(glyphs.empty());
  EXPECT_NEAR(glyphs[0].bottomLeft, 240, kPixelEps);  // trunc(600 x 0.4)
  EXPECT_NEAR(glyphs[0].bottom, 575, kPixelEps);
  // The error is not stored; the message line stays and shows 3 s more.
  EXPECT_STREQ(textRenderer.messageText, "Reset");
  EXPECT_EQ(textRenderer.lastX, 10);
  EXPECT_EQ(textRenderer.rememberText, 1);
  EXPECT_DOUBLE_EQ(textRenderer.messageExpiry, 33);
  // One error per call: the queue is empty again.
  EXPECT_TRUE(capture([] { textRenderer.checkGlError(); }).empty());
}

TEST_F(OverlayTextGl, ErrorLineNamesACodeThatGluCannot) {
  // GLU has no text for GL_CONTEXT_LOST and hands back a null pointer: the
  // line then names the code, as it does for any code GLU does not know.
  const GLubyte* lost = gluErrorString(0x0507);
  EXPECT_EQ(lost, nullptr);
  char out[kMessageLength];
  formatGlError(out, sizeof out, 0x0507, reinterpret_cast<const char*>(lost));
  EXPECT_STREQ(out, "OpenGL Error: unknown code 0x0507");
}

// ---- help page and title --------------------------------------------------

// The places of the first line, the last of the special controls, the first
// of the standard ones and the separator; the last line's follows from them,
// as every line after the gap is one step below the one before.
TEST_F(OverlayTextGl, HelpPageLinesAtTheirPlaces) {
  constexpr int kPenStep = 8;    // at size 18
  constexpr int kLineStep = 16;  // 20 across the gap after the special controls
  constexpr int kSpecialLines = 7;
  struct Case {
    int width, height;
    int title, line1, line7, line8, line26;
  } cases[] = {{600, 600, 60, 82, 178, 198, 486}, {1024, 768, 76, 98, 194, 214, 502}};
  for (const Case& c : cases) {
    ASSERT_TRUE(gltest::resizeWindow(c.width, c.height));
    beginOverlay();
    std::strcpy(textRenderer.messageText, "Pause Motion");
    textRenderer.lastX = 10;
    textRenderer.lastY = 25;
    const auto items = capture(drawHelpScreen);
    const auto title = glyphsOf(items, 30);
    EXPECT_EQ(textOf(title), "Orvel");
    ASSERT_FALSE(title.empty());
    EXPECT_NEAR(title[0].bottomLeft, 20, kPixelEps);
    EXPECT_NEAR(title[0].bottom, c.height - c.title, kPixelEps);

    // Group the size-18 glyphs into lines by their bottom edge.
    const auto glyphs = glyphsOf(items, 18);
    struct Line {
      float bottom;
      std::string text;
      float lastLeft;
    };
    std::vector<Line> lines;
    for (const Glyph& g : glyphs) {
      if (lines.empty() || !near(lines.back().bottom, g.bottom)) {
        EXPECT_NEAR(g.bottomLeft, 30, kPixelEps) << "line " << lines.size() + 1;
        lines.push_back({g.bottom, "", 0});
      }
      lines.back().text += static_cast<char>(g.code);
      lines.back().lastLeft = g.bottomLeft;
    }
    ASSERT_EQ(lines.size(), static_cast<size_t>(kHelpLineCount)) << c.height;
    for (int i = 0; i < kHelpLineCount; ++i) {
      SCOPED_TRACE(testing::Message() << "line " << i + 1);
      EXPECT_EQ(lines[i].text, kHelpLines[i]);
      // The pen's whole-pixel steps along the line, to its last glyph.
      const int length = static_cast<int>(std::strlen(kHelpLines[i]));
      EXPECT_NEAR(lines[i].lastLeft, 30 + (length - 1) * kPenStep, kPixelEps);
    }
    const int lastLine = c.line8 + (kHelpLineCount - (kSpecialLines + 1)) * kLineStep;
    const std::pair<int, int> places[] = {{1, c.line1},
                                          {kSpecialLines, c.line7},
                                          {kSpecialLines + 1, c.line8},
                                          {26, c.line26},
                                          {kHelpLineCount, lastLine}};
    for (const auto& [line, y] : places) {
      EXPECT_NEAR(lines[line - 1].bottom, c.height - y, kPixelEps) << "line " << line;
    }
    for (int i = 1; i < kHelpLineCount; ++i) {
      EXPECT_NEAR(lines[i - 1].bottom - lines[i].bottom,
                  i == kSpecialLines ? kLineStep + 4 : kLineStep, kPixelEps)
          << i;
    }
    EXPECT_STREQ(textRenderer.messageText, "Pause Motion");
    EXPECT_EQ(textRenderer.lastY, 25);
    EXPECT_EQ(textRenderer.rememberText, 1);
  }
}

TEST_F(OverlayTextGl, HelpPageLeavesTheMessageLineShowingInAFrame) {
  stepFrame(20000);
  textRenderer.showMessage("Pause Motion");
  session.helpShown = 1;
  const auto glyphs = glyphsOf(capture([] { stepFrame(21000); }), 20);
  EXPECT_EQ(textOf(glyphs), "Pause Motion");
  EXPECT_STREQ(textRenderer.messageText, "Pause Motion");
  session.helpShown = 0;
}

TEST_F(OverlayTextGl, FlyingTitleCrossesDuringTheFirstTenSeconds) {
  ASSERT_TRUE(gltest::resizeWindow(800, 600));
  const auto at4 = glyphsOf(capture([] { stepFrame(4000); }), 60);
  EXPECT_EQ(textOf(at4), "Orvel");
  ASSERT_FALSE(at4.empty());
  EXPECT_NEAR(at4[0].bottomLeft, 400, kPixelEps);
  EXPECT_NEAR(at4[0].bottom, 600 - 540, kPixelEps);
  for (int ms : {10000, 10020, 15000}) {
    EXPECT_TRUE(glyphsOf(capture([&] { stepFrame(ms); }), 60).empty()) << ms;
  }
  EXPECT_EQ(textRenderer.rememberText, 1);
  EXPECT_EQ(textRenderer.lastX, 0);  // the title never became the message line
}

}  // namespace
