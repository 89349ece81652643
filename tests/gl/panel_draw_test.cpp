// What the panel puts into OpenGL: every rectangle with its colour, every
// text with its position and characters (read back from the glyphs'
// texture windows in feedback mode), the button highlight in pixels, and
// the message line left alone.
#include <GL/freeglut.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/overlay_projection.h"
#include "gl/gl_support.h"
#include "overlay/text_renderer.h"
#include "panel/control_panel.h"
#include "panel/panel_contents.h"

namespace {

using gltest::GlTest;

class PanelDrawGl : public GlTest {};

// One rectangle or one text as the panel drew it, in window pixels.
struct Drawn {
  bool text = false;
  float left = 0, bottom = 0, right = 0, top = 0;  // rectangles
  float red = 0, green = 0, blue = 0;
  std::string chars;   // texts
  float x = 0, y = 0;  // texts: the first glyph's bottom-left corner
};

// The character whose font cell a glyph quad samples: s0 = column / 16 +
// 0.01, t0 = 0.875 - row / 8 - 0.01.
char glyphChar(float s0, float t0) {
  const int column = static_cast<int>(std::lround((s0 - 0.01f) * 16));
  const int row = static_cast<int>(std::lround((0.875f - 0.01f - t0) * 8));
  return static_cast<char>(32 + row * 16 + column);
}

// Pairs the two triangles of every quad, tells the upright rectangles from
// the slanted glyphs, and joins glyphs on one baseline 9 pixels apart into
// texts.
std::vector<Drawn> drawnByPanel(ControlPanel& panel) {
  beginOverlay();
  const auto items = gltest::captureFeedback(
      GL_3D_COLOR_TEXTURE, [&] { panel.draw(); }, 1 << 18);
  std::vector<gltest::FeedbackVertex> polygonVertices;
  for (const auto& item : items) {
    if (item.token != GL_POLYGON_TOKEN) continue;
    EXPECT_EQ(item.vertices.size(), 3u);
    polygonVertices.insert(polygonVertices.end(), item.vertices.begin(), item.vertices.end());
  }
  EXPECT_EQ(polygonVertices.size() % 6, 0u) << "every quad comes as two triangles";
  std::vector<Drawn> out;
  for (size_t q = 0; q + 6 <= polygonVertices.size(); q += 6) {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f, minS = 1e9f, minT = 1e9f;
    float bottomLeftX = 1e9f, topLeftX = 1e9f;
    for (size_t i = q; i < q + 6; ++i) {
      const auto& v = polygonVertices[i];
      minX = std::fmin(minX, v.x);
      maxX = std::fmax(maxX, v.x);
      minY = std::fmin(minY, v.y);
      maxY = std::fmax(maxY, v.y);
      minS = std::fmin(minS, v.s);
      minT = std::fmin(minT, v.t);
    }
    for (size_t i = q; i < q + 6; ++i) {
      const auto& v = polygonVertices[i];
      if (v.y - minY < 0.01f) bottomLeftX = std::fmin(bottomLeftX, v.x);
      if (maxY - v.y < 0.01f) topLeftX = std::fmin(topLeftX, v.x);
    }
    const auto& first = polygonVertices[q];
    if (std::fabs(topLeftX - bottomLeftX) > 0.5f) {  // slanted: a glyph
      const char c = glyphChar(minS, minT);
      // Feedback coordinates come back through the viewport transform and
      // may miss whole pixels by a rounding step.
      if (!out.empty() && out.back().text && std::fabs(out.back().y - minY) < 0.01f &&
          std::fabs(bottomLeftX - out.back().x - 9.0f * out.back().chars.size()) < 0.01f) {
        out.back().chars += c;
      } else {
        Drawn d;
        d.text = true;
        d.chars = std::string(1, c);
        d.x = bottomLeftX;
        d.y = minY;
        out.push_back(d);
      }
      continue;
    }
    Drawn d;
    d.left = minX;
    d.bottom = minY;
    d.right = maxX;
    d.top = maxY;
    d.red = first.r;
    d.green = first.g;
    d.blue = first.b;
    out.push_back(d);
  }
  return out;
}

std::string describe(const std::vector<Drawn>& drawn) {
  std::string s;
  char line[160];
  for (const Drawn& d : drawn) {
    if (d.text) {
      std::snprintf(line, sizeof line, "text '%s' at %.1f,%.1f\n", d.chars.c_str(), d.x, d.y);
    } else {
      std::snprintf(line, sizeof line, "rect %.2f,%.2f-%.2f,%.2f colour %.2f %.2f %.2f\n", d.left,
                    d.bottom, d.right, d.top, d.red, d.green, d.blue);
    }
    s += line;
  }
  return s;
}

constexpr float kColourTolerance = 1.0f / 255;

void expectRect(const Drawn& d, float left, float bottom, float right, float top, float red,
                float green, float blue, const char* what) {
  EXPECT_FALSE(d.text) << what;
  EXPECT_NEAR(d.left, left, 1e-3) << what;
  EXPECT_NEAR(d.bottom, bottom, 1e-3) << what;
  EXPECT_NEAR(d.right, right, 1e-3) << what;
  EXPECT_NEAR(d.top, top, 1e-3) << what;
  EXPECT_NEAR(d.red, red, kColourTolerance) << what;
  EXPECT_NEAR(d.green, green, kColourTolerance) << what;
  EXPECT_NEAR(d.blue, blue, kColourTolerance) << what;
}

void expectText(const Drawn& d, const char* chars, float x, float y, const char* what) {
  EXPECT_TRUE(d.text) << what;
  EXPECT_EQ(d.chars, chars) << what;
  EXPECT_NEAR(d.x, x, 0.01) << what;
  EXPECT_NEAR(d.y, y, 0.01) << what;
}

// The readout every slider and toggle shows right after a reset, by label.
const char* startReadout(const std::string& label) {
  static const std::pair<const char*, const char*> kReadouts[] = {
      {"Reflective", " 0.50"},  {"Specular", " 0.99"},    {"Diffuse", " 0.50"},
      {"Ambient", " 0.20"},     {"Shininess", "50.00"},   {"BlendFunc1", "    6"},
      {"BlendFunc0", "    7"},  {"RotateSpeed", " 1.00"}, {"Move Speed", " 1.00"},
      {"Main Speed", " 1.00"},  {"Object Size", " 1.00"}, {"Mag/FOV", "90.00"},
      {"CameraZ", " 0.50"},     {"Fade Effect", " 0.50"}, {"Letterbox", "    0"},
      {"PolygonMode", "    0"}, {"Pause", "   0"},        {"Blank", "   1"},
  };
  for (const auto& [name, readout] : kReadouts) {
    if (label == name) return readout;
  }
  return "?";
}

// Checks the whole drawing of the built panel, widget by widget, with the
// panel's origin at (ox, oy).
void expectBuiltPanelDrawing(int ox, int oy) {
  ControlPanel& p = controlPanel;
  p.originX = ox;
  p.originY = oy;
  const std::vector<Drawn> drawn = drawnByPanel(p);
  SCOPED_TRACE(describe(drawn));
  size_t at = 0;
  auto next = [&]() -> const Drawn& {
    static const Drawn kMissing;
    return at < drawn.size() ? drawn[at++] : kMissing;
  };
  ASSERT_EQ(p.widgetCount, panelWidgetCount());
  for (int slot = 0; slot < p.widgetCount; ++slot) {
    const char* label = p.label[slot];
    const float l = static_cast<float>(ox + p.widgetX[slot]);
    const float b = static_cast<float>(oy + p.widgetY[slot]);
    const float r = l + p.widgetWidth[slot];
    const float t = b + p.widgetHeight[slot];
    const float textBottom = b - 4;
    float labelX = 0;
    switch (p.widgetKind[slot]) {
      case Slider: {
        expectRect(next(), l, b, r, t, 0.5f, 0.5f, 0.5f, label);
        const float f = (p.value[slot] - p.minValue[slot]) / (p.maxValue[slot] - p.minValue[slot]);
        expectRect(next(), l + 3, b + 3, l + 3 + f * p.widgetWidth[slot] * 0.94f, t - 3, 0, 1, 0,
                   label);
        expectText(next(), startReadout(label), static_cast<float>(ox + 290), textBottom, label);
        labelX = static_cast<float>(ox + 180);
        break;
      }
      case Toggle: {
        expectRect(next(), l, b, r, t, 0.5f, 0.5f, 0.5f, label);
        const bool on = p.value[slot] == p.maxValue[slot];
        expectRect(next(), l + 3, b + 3, r - 3, t - 3, on ? 0 : 1, on ? 1 : 0, 0, label);
        expectText(next(), startReadout(label), static_cast<float>(ox + 230), textBottom, label);
        labelX = static_cast<float>(ox + 160);
        break;
      }
      case Button:
        expectRect(next(), l + 3, b + 3, r + 3, t + 3, 0.3f, 0.3f, 0.3f, label);
        expectRect(next(), l, b, r, t, 0.5f, 0.5f, 0.5f, label);
        labelX = static_cast<float>(ox + (p.widgetId[slot] == 80 ? 290 : 160));
        break;
      case DragHandle:
        expectRect(next(), l, b, r, t, 0.5f, 0.5f, 0.5f, label);
        labelX = static_cast<float>(ox + 70);
        break;
      default:
        ADD_FAILURE() << "unexpected kind in the built panel: " << label;
    }
    expectText(next(), label, labelX, textBottom, label);
  }
  EXPECT_EQ(at, drawn.size()) << "nothing drawn beyond the widgets";
}

TEST_F(PanelDrawGl, TheBuiltPanelDrawsEveryWidgetWithItsStartValues) {
  expectBuiltPanelDrawing(0, 0);
}

TEST_F(PanelDrawGl, MovingTheOriginMovesEveryRectangleAndText) {
  expectBuiltPanelDrawing(37, 58);
}

TEST_F(PanelDrawGl, SliderFillIsEmptyAtTheMinimumAndShortOfTheInsetAtTheMaximum) {
  ControlPanel p;
  p.addWidget(Slider, 1, "low", 30, 100, 140, 20, 0, 8.5f, 0);
  p.addWidget(Slider, 2, "high", 30, 200, 140, 20, 0, 8.5f, 8.5f);
  const std::vector<Drawn> drawn = drawnByPanel(p);
  SCOPED_TRACE(describe(drawn));
  ASSERT_EQ(drawn.size(), 8u);
  expectRect(drawn[1], 33, 103, 33, 117, 0, 1, 0, "empty fill");
  expectRect(drawn[5], 33, 203, 33 + 0.94f * 140, 217, 0, 1, 0, "full fill");
  EXPECT_LT(drawn[5].right, 170 - 3);
}

TEST_F(PanelDrawGl, SliderReadoutsShowWholeNumbersOrTwoDecimals) {
  ControlPanel p;
  p.addWidget(Slider, 1, "whole", 30, 100, 140, 20, 0, 8.5f, 7.9f);
  p.integerDisplay[0] = 1;
  p.addWidget(Slider, 2, "signed", 30, 200, 140, 20, -5, 5, -1.5f);
  const std::vector<Drawn> drawn = drawnByPanel(p);
  SCOPED_TRACE(describe(drawn));
  ASSERT_EQ(drawn.size(), 8u);
  expectText(drawn[2], "    7", 290, 96, "integerDisplay 7.9");
  expectText(drawn[3], "whole", 180, 96, "label");
  expectText(drawn[6], "-1.50", 290, 196, "-1.5");
}

TEST_F(PanelDrawGl, AWidgetOfNoKnownKindDrawsOnlyItsLabel) {
  ControlPanel p;
  p.addWidget(0, 5, "Note", 40, 300, 60, 10, 0, 1, 0);
  const std::vector<Drawn> drawn = drawnByPanel(p);
  ASSERT_EQ(drawn.size(), 1u) << describe(drawn);
  expectText(drawn[0], "Note", 110, 296, "bare label");
}

bool isWhite(const gltest::Pixel& p) {
  return p.r > 250 && p.g > 250 && p.b > 250;
}
bool isGrey(const gltest::Pixel& p) {
  return std::abs(p.r - 128) <= 2 && std::abs(p.g - 128) <= 2 && std::abs(p.b - 128) <= 2;
}

TEST_F(PanelDrawGl, AButtonFaceIsWhiteOnlyWhileHeldWithThePointerOnItOneFrameLate) {
  ControlPanel p;
  p.addWidget(Button, 80, "Done", 260, 265, 20, 20, 0, 1, 0);
  // One frame per row: the button, the pointer (on or off the face), and
  // the face the frame shows, which uses the hot widget of the frame before.
  struct Row {
    int down;
    bool on;
    bool white;
  };
  const Row rows[] = {
      {0, true, false},                     // hovering
      {1, true, false},                     // the press frame: not yet Held
      {1, true, true},                      // held on it
      {1, false, true},                     // moved off: still hot from the frame before
      {1, false, false}, {1, true, false},  // back on: one frame late again
      {1, true, true},   {0, true, true},   // released: the frame is still Held
      {0, true, false},                     // Released
      {0, true, false},
  };
  int reports = 0;
  int frameNumber = 0;
  for (const Row& row : rows) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    beginOverlay();
    int outId = 0;
    float outValue = 0;
    p.update(row.down, outId, outValue, row.on ? 270 : 400, 275);
    reports += outId == 80;
    const gltest::Pixel face = gltest::readPixel(270, 275);
    EXPECT_TRUE(row.white ? isWhite(face) : isGrey(face))
        << "frame " << frameNumber << ": " << face.r << "," << face.g << "," << face.b;
    // The shadow shows above and to the right of the face.
    const gltest::Pixel shadow = gltest::readPixel(282, 287);
    EXPECT_NEAR(shadow.r, 77, 2) << "frame " << frameNumber;
    ++frameNumber;
  }
  EXPECT_EQ(reports, 1);
}

TEST_F(PanelDrawGl, UpdateDrawsThenHitTestsThenStepsThePhase) {
  // A toggle clicked through update(): the press frame reports and steps
  // it, but that frame's picture still shows the old value.
  ControlPanel p;
  p.addWidget(Toggle, 96, "Pause", 50, 80, 100, 16, 0, 1, 0);
  struct Row {
    int down;
    int phaseAfter;
    int outId;
    bool greenShown;
  };
  const Row rows[] = {
      {1, Held, 96, false}, {1, Held, -1, true}, {0, Released, -1, true},
      {0, Idle, -1, true},  {1, Held, 96, true}, {0, Released, -1, false},
  };
  for (const Row& row : rows) {
    glClear(GL_COLOR_BUFFER_BIT);
    beginOverlay();
    int outId = 0;
    float outValue = -3;
    p.update(row.down, outId, outValue, 100, 88);
    EXPECT_EQ(p.phase, row.phaseAfter);
    EXPECT_EQ(outId, row.outId);
    const gltest::Pixel lamp = gltest::readPixel(100, 88);
    EXPECT_EQ(lamp.g > 250 && lamp.r < 5, row.greenShown) << lamp.r << "," << lamp.g;
  }
}

TEST_F(PanelDrawGl, PanelTextsLeaveTheMessageLineAlone) {
  textRenderer.showMessage("Fov: 91.50\n");
  const double expiry = textRenderer.messageExpiry;
  ASSERT_STREQ(textRenderer.messageText, "Fov: 91.50\n");
  ASSERT_EQ(textRenderer.lastX, 10);
  ASSERT_EQ(textRenderer.lastY, 25);
  beginOverlay();
  controlPanel.originX = 40;
  controlPanel.originY = 60;
  int outId = 0;
  float outValue = 0;
  controlPanel.update(0, outId, outValue, 10, 10);
  EXPECT_STREQ(textRenderer.messageText, "Fov: 91.50\n");
  EXPECT_EQ(textRenderer.lastX, 10);
  EXPECT_EQ(textRenderer.lastY, 25);
  EXPECT_EQ(textRenderer.messageExpiry, expiry);
  EXPECT_EQ(textRenderer.rememberText, 1);
}

}  // namespace
