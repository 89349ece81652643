// The overlay scale in a real context. At scale 2 every overlay vertex is
// the vertex of the same drawing at scale 1 in the half-size logical window,
// doubled; at scale 1 the overlay's state is exactly the window-pixel
// projection; the full-window quad still covers every window pixel; and
// the panel, fed the window's pointer, works under the doubled widgets.
#include <GL/freeglut.h>

#include <cmath>
#include <functional>
#include <vector>

#include "app/draw_scene.h"
#include "app/frame.h"
#include "app/overlay_projection.h"
#include "core/frame_state.h"
#include "core/window_geometry.h"
#include "gl/gl_support.h"
#include "overlay/help_screen.h"
#include "overlay/text_renderer.h"
#include "panel/control_panel.h"
#include "platform/overlay_scale.h"
#include "scene/camera.h"

// After gtest, whose names Xlib's macros would clash with.
#include <GL/glx.h>
#include <X11/Xlib.h>

using gltest::captureFeedback;
using gltest::FeedbackItem;
using gltest::GlTest;

namespace {

class PlatformOverlayScaleGl : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    frameClock.elapsedSeconds = 12.5f;
  }
  void TearDown() override {
    releaseWindowSize();
    useScale(0);
  }
  static void useScale(int requested) {
    setRequestedOverlayScale(requested);
    readDesktopScale();
  }
  // What draw emits inside the overlay with the size held at width x height
  // and the given scale requested.
  static std::vector<FeedbackItem> overlayVertices(int requested, int width, int height,
                                                   const std::function<void()>& draw) {
    useScale(requested);
    holdWindowSize(width, height);
    EXPECT_EQ(currentWindowGeometry().scale, requested);
    const std::vector<FeedbackItem> items = captureFeedback(GL_3D_COLOR_TEXTURE, [&] {
      // The panel's rectangles carry whatever texture coordinate was last
      // set; both captures start from the same one.
      glTexCoord4f(0, 0, 0, 1);
      beginOverlay();
      draw();
    });
    releaseWindowSize();
    return items;
  }
};

void makeGlError() {
  glEnable(0x7fff);
}  // an invalid enum, for the error line

TEST_F(PlatformOverlayScaleGl, AtScaleTwoEveryOverlayVertexIsTheHalfSizeWindowsDoubled) {
  struct Drawing {
    const char* what;
    std::function<void()> draw;
  } drawings[] = {
      {"message line",
       [] {
         textRenderer.setMessage("Universe Off");
         textRenderer.lastX = textRenderer.messageX;
         textRenderer.lastY = textRenderer.messageY;
         textRenderer.drawMessageLine();
       }},
      {"frame-rate line", [] { textRenderer.drawFrameRate(57); }},
      {"error line",
       [] {
         makeGlError();
         textRenderer.checkGlError();
       }},
      {"help screen", [] { drawHelpScreen(); }},
      {"panel", [] { controlPanel.draw(); }},
  };
  // Even and odd sizes: with an odd one the last column and row are left
  // to the scene.
  struct Size {
    int width, height;
  } sizes[] = {{2400, 1600}, {2401, 1601}, {3840, 2160}};
  for (const Size& size : sizes) {
    for (const Drawing& d : drawings) {
      SCOPED_TRACE(::testing::Message() << d.what << " in " << size.width << " x " << size.height);
      const auto logical = overlayVertices(1, size.width / 2, size.height / 2, d.draw);
      const auto scaled = overlayVertices(2, size.width, size.height, d.draw);
      ASSERT_GT(logical.size(), 0u);
      ASSERT_EQ(scaled.size(), logical.size());
      for (size_t i = 0; i < logical.size(); ++i) {
        ASSERT_EQ(scaled[i].token, logical[i].token) << i;
        ASSERT_EQ(scaled[i].vertices.size(), logical[i].vertices.size()) << i;
        for (size_t k = 0; k < logical[i].vertices.size(); ++k) {
          const auto& a = logical[i].vertices[k];
          const auto& b = scaled[i].vertices[k];
          EXPECT_NEAR(b.x, 2 * a.x, 1e-3) << i << "." << k;
          EXPECT_NEAR(b.y, 2 * a.y, 1e-3) << i << "." << k;
          EXPECT_FLOAT_EQ(b.s, a.s) << i << "." << k;
          EXPECT_FLOAT_EQ(b.t, a.t) << i << "." << k;
          EXPECT_FLOAT_EQ(b.r, a.r) << i << "." << k;
          EXPECT_FLOAT_EQ(b.a, a.a) << i << "." << k;
        }
      }
    }
  }
}

// Where the first glyph's lower-left corner lands, in window pixels.
void firstGlyphCorner(const std::vector<FeedbackItem>& items, float& x, float& y) {
  x = 1e9f;
  y = 1e9f;
  for (size_t i = 0; i < 2 && i < items.size(); ++i) {
    for (const auto& v : items[i].vertices) y = std::fmin(y, v.y);
  }
  for (size_t i = 0; i < 2 && i < items.size(); ++i) {
    for (const auto& v : items[i].vertices) {
      if (std::fabs(v.y - y) < 1e-3f) x = std::fmin(x, v.x);
    }
  }
}

TEST_F(PlatformOverlayScaleGl, LinesHangFromTheLogicalWindowsTopLeftDoubled) {
  // 2401 x 1601 at scale 2 is a logical 1200 x 800 drawn from the lower-left
  // corner, so everything hangs from window row 1600 and the last row and
  // column stay the scene's.
  constexpr int kLogicalW = 1200, kLogicalH = 800;
  struct Case {
    const char* what;
    std::function<void()> draw;
    int x, y;  // the first glyph's pen and top distance, logical pixels
  } cases[] = {
      {"message line", [] { textRenderer.showMessage("Universe Off"); }, 10, 25},
      {"frame-rate line", [] { textRenderer.drawFrameRate(57); }, kLogicalW - 120, 25},
      {"error line",
       [] {
         makeGlError();
         textRenderer.checkGlError();
       },
       static_cast<int>(kLogicalW * 0.4), 25},
      {"help title", [] { drawHelpScreen(); }, 20, kLogicalH / 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto items = overlayVertices(2, 2401, 1601, c.draw);
    ASSERT_GE(items.size(), 2u);
    float x = 0, y = 0;
    firstGlyphCorner(items, x, y);
    EXPECT_NEAR(x, 2 * c.x, 1e-3);
    EXPECT_NEAR(y, 2 * (kLogicalH - c.y), 1e-3);
  }
}

TEST_F(PlatformOverlayScaleGl, FlyingTitleCrossesTheLogicalWindowDoubled) {
  // The title is the last thing the scene draws: its five glyphs are the
  // last ten triangles. At 4 s it is half way across the logical window,
  // at x = 4 / 8 x 1200 and 0.9 x 800 below the top.
  frameClock.elapsedSeconds = 4.0f;
  frameClock.frameDelta = 0;
  auto title = [](int requested, int width, int height) {
    std::vector<FeedbackItem> items = overlayVertices(requested, width, height, [&] {
      setUpView();
      applyCamera();
      drawScene();
    });
    EXPECT_GE(items.size(), 10u);
    items.erase(items.begin(), items.end() - std::min<size_t>(10, items.size()));
    return items;
  };
  const auto logical = title(1, 1200, 800);
  const auto scaled = title(2, 2401, 1601);
  ASSERT_EQ(scaled.size(), 10u);
  ASSERT_EQ(logical.size(), 10u);
  float x = 0, y = 0;
  firstGlyphCorner(scaled, x, y);
  EXPECT_NEAR(x, 2 * 600, 1e-3);
  EXPECT_NEAR(y, 2 * (800 - 720), 1e-3);
  for (size_t i = 0; i < logical.size(); ++i) {
    ASSERT_EQ(scaled[i].vertices.size(), logical[i].vertices.size()) << i;
    for (size_t k = 0; k < logical[i].vertices.size(); ++k) {
      EXPECT_NEAR(scaled[i].vertices[k].x, 2 * logical[i].vertices[k].x, 1e-3) << i;
      EXPECT_NEAR(scaled[i].vertices[k].y, 2 * logical[i].vertices[k].y, 1e-3) << i;
      EXPECT_FLOAT_EQ(scaled[i].vertices[k].s, logical[i].vertices[k].s) << i;
    }
  }
}

TEST_F(PlatformOverlayScaleGl, AtScaleOneTheOverlayIsTheWindowPixelProjection) {
  // 1024 x 768 and the 600 x 600 window, asked for 2 (which cannot fit)
  // and for nothing: either way the state of a window-pixel overlay.
  struct Case {
    int requested, width, height;
  } cases[] = {{0, 1024, 768}, {2, 1024, 768}, {4, 600, 600}, {0, 1920, 1080}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.requested << " in " << c.width << " x " << c.height);
    GLdouble expected[16];
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, c.width, 0, c.height, -1, 1);
    glGetDoublev(GL_PROJECTION_MATRIX, expected);
    glMatrixMode(GL_MODELVIEW);

    useScale(c.requested);
    holdWindowSize(c.width, c.height);
    beginOverlay();
    const WindowGeometry g = currentWindowGeometry();
    releaseWindowSize();
    EXPECT_EQ(g.scale, 1);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], c.width);
    EXPECT_EQ(viewport[3], c.height);
    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(projection[i], expected[i]) << i;
  }
}

TEST_F(PlatformOverlayScaleGl, FadeQuadCoversEveryWindowPixelUnderTheScaledOverlay) {
  // In a 2401 x 1601 window at scale 2 the overlay covers 2400 x 1600; the
  // quad still reaches the last column and row, and the overlay's own
  // viewport is back in force after it.
  struct Case {
    int requested, width, height;
  } cases[] = {{2, 2401, 1601}, {3, 3841, 2160}, {1, 1024, 768}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.requested << " in " << c.width << " x " << c.height);
    useScale(c.requested);
    holdWindowSize(c.width, c.height);
    const WindowGeometry g = currentWindowGeometry();
    ASSERT_EQ(g.scale, c.requested);
    GLint viewport[4] = {0, 0, 0, 0};
    const auto items = captureFeedback(GL_2D, [&] {
      beginOverlay();
      drawFadeQuad(0.5f);
      glGetIntegerv(GL_VIEWPORT, viewport);
    });
    releaseWindowSize();
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const FeedbackItem& item : items) {
      for (const auto& v : item.vertices) {
        left = std::fmin(left, v.x);
        right = std::fmax(right, v.x);
        bottom = std::fmin(bottom, v.y);
        top = std::fmax(top, v.y);
      }
    }
    ASSERT_FALSE(items.empty());
    EXPECT_NEAR(left, 0, 1e-3);
    EXPECT_NEAR(bottom, 0, 1e-3);
    EXPECT_NEAR(right, c.width, 1e-3);
    EXPECT_NEAR(top, c.height, 1e-3);
    EXPECT_EQ(viewport[2], g.logicalWidth * g.scale);
    EXPECT_EQ(viewport[3], g.logicalHeight * g.scale);
  }
}

// The window itself made tall enough for scale 2 (larger than the screen,
// which X allows), so that whole frames run at scale 2.
class PlatformOverlayScaleWindowGl : public PlatformOverlayScaleGl {
 protected:
  static constexpr int kWidth = 1301;
  static constexpr int kHeight = 1251;
  void SetUp() override {
    PlatformOverlayScaleGl::SetUp();
    ASSERT_TRUE(gltest::resizeWindow(kWidth, kHeight));
    useScale(2);
  }
  // One frame with the pointer at window pixel (x, y), counted from the
  // bottom-left corner.
  void frame(int down, int x, int y) { gltest::pointerFrame(nowMs, kHeight, down, x, y); }
  void click(int x, int y) { gltest::pointerClick(nowMs, kHeight, x, y); }
  int nowMs = 5000;
};

TEST_F(PlatformOverlayScaleWindowGl, PressOnTheDoubledDoneClosesThePanel) {
  // Done's centre is logical (270, 275); the pointer there un-doubled
  // lands on no widget.
  session.panelOpen = 1;
  click(270, 275);
  EXPECT_EQ(session.panelOpen, 1);
  click(2 * 270 + 1, 2 * 275 + 1);
  EXPECT_EQ(session.panelOpen, 0);
}

TEST_F(PlatformOverlayScaleWindowGl, DraggingTheDoubledHandleMovesThePanelHalfAsFar) {
  session.panelOpen = 1;
  const int x0 = 2 * 45, y0 = 2 * 280;  // the handle's centre, logical (45, 280)
  // The handle follows sideways freely but only while the pointer stays
  // within its height, so the pointer climbs in steps of 10 logical rows.
  for (int step = 0; step <= 5; ++step) frame(1, x0 + 40 * step, y0 + 20 * step);
  frame(0, x0 + 200, y0 + 100);
  EXPECT_EQ(controlPanel.originX, 100);
  EXPECT_EQ(controlPanel.originY, 50);
  EXPECT_EQ(session.panelOpen, 1);
}

// The screen's density is read along each axis, width with width: the
// server's own figures for this screen, through Xlib rather than GLUT. A
// screen of another shape than its millimetres (Xvfb's 1024 x 768 is
// 271 x 203 mm) would give a density of another size if they were swapped.
TEST_F(PlatformOverlayScaleGl, TheScreensMillimetresAreReadWidthForWidth) {
  Display* display = glXGetCurrentDisplay();
  ASSERT_NE(display, nullptr);
  const int screen = DefaultScreen(display);
  ASSERT_NE(DisplayWidthMM(display, screen), DisplayHeightMM(display, screen))
      << "a square screen cannot tell width from height";
  const ScaleInputs in = readScaleInputs();
  EXPECT_EQ(in.screenWidth, DisplayWidth(display, screen));
  EXPECT_EQ(in.screenHeight, DisplayHeight(display, screen));
  EXPECT_EQ(in.screenWidthMm, DisplayWidthMM(display, screen));
  EXPECT_EQ(in.screenHeightMm, DisplayHeightMM(display, screen));
}

}  // namespace
