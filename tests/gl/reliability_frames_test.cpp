// Whole frames through the frame driver under what a desktop and a user do
// to them: every feature used once in a scripted run, windows from 1 x 1
// to 4096 x 4096 and of height 0, a resize every frame; and shutdown
// leaving no texture or display list behind. Every frame is checked for
// OpenGL errors, the ones the frame's own error line fetches included.
#include <GL/freeglut.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/frame.h"
#include "app/reset.h"
#include "app/startup.h"
#include "core/frame_state.h"
#include "gl/gl_support.h"
#include "gl/reliability_support.h"
#include "input/mouse.h"
#include "overlay/text_renderer.h"
#include "panel/control_panel.h"
#include "panel/panel_contents.h"
#include "platform/shell.h"
#include "scene/light.h"
#include "scene/star_field.h"
#include "settings/controls.h"
#include "settings/look.h"
#include "settings/random.h"
#include "textures/flare_texture.h"
#include "textures/texture_table.h"

namespace {

using gltest::GlTest;

class ReliabilityFrames : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    watch_ = new reliability::GlErrorWatch;
  }
  void TearDown() override {
    delete watch_;
    glutSetCursor(GLUT_CURSOR_INHERIT);
  }

  // One frame as the display callback runs it, then the error checks.
  FrameEnd frame(int stepMs = 20) {
    nowMs_ += stepMs;
    const FrameEnd end = stepFrame(nowMs_);
    if (end == FrameEnd::Continue) finishFrame();
    ++frames_;
    GLenum code = GL_NO_ERROR;
    if (reliability::drainGlErrors(&code) != 0 || watch_->errors() != 0) {
      ADD_FAILURE() << "OpenGL error after frame " << frames_ << " (" << step_ << "): 0x"
                    << std::hex << code << " " << watch_->firstError();
      // One report per cause is enough.
      errors_ += watch_->errors();
      delete watch_;
      watch_ = new reliability::GlErrorWatch;
    }
    const std::string bad = reliability::stateViolation();
    EXPECT_EQ(bad, "") << "after frame " << frames_ << " (" << step_ << ")";
    return end;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void key(unsigned char k) {
    onKeyboard(k, 0, 0);
    frame();
  }
  // A frame with the left button and the pointer at panel point (x, y),
  // bottom-left origin, in the window of the current size.
  void pointerFrame(int down, int x, int y) {
    pointer.leftButtonDown = down;
    pointer.pointerDX = x - kPointerCentreX;
    pointer.pointerDY = glutGet(GLUT_WINDOW_HEIGHT) - y - kPointerCentreY;
    frame();
  }
  void step(const char* what) { step_ = what; }

  reliability::GlErrorWatch* watch_ = nullptr;
  int nowMs_ = 12000;  // past the fade-in
  long frames_ = 0;
  long errors_ = 0;
  std::string step_;
};

// The picture a fixed run of frames gives from a reset at a fixed time,
// read before the last swap. The flare's rays turn on for the whole run,
// so they are set back to the same start first.
std::vector<unsigned char> referencePicture(const FlareRays& rays) {
  gltest::resetWorld();
  flareRays = rays;
  int nowMs = 30000;
  frameClock.elapsedMs = nowMs;
  reset();
  for (int i = 0; i < 5; ++i) {
    nowMs += 20;
    stepFrame(nowMs);
    if (i < 4) finishFrame();
  }
  std::vector<unsigned char> rgb(static_cast<size_t>(gltest::kWindowSize) * gltest::kWindowSize *
                                 3);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, gltest::kWindowSize, gltest::kWindowSize, GL_RGB, GL_UNSIGNED_BYTE,
               rgb.data());
  finishFrame();
  return rgb;
}

size_t differingBytes(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  size_t n = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
  return n;
}

TEST(ReliabilityErrorWatch, SeesTheErrorTheFrameFetchesForItsOwnErrorLine) {
  ASSERT_TRUE(gltest::resizeWindow(gltest::kWindowSize, gltest::kWindowSize));
  gltest::resetWorld();
  reliability::drainGlErrors();
  reliability::GlErrorWatch watch;
  ASSERT_TRUE(watch.active());
  glEnable(0x7FFF);  // not a capability: GL_INVALID_ENUM
  stepFrame(15000);  // its error line fetches the error and shows it
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "the frame took it already";
  EXPECT_EQ(watch.errors(), 1);
  EXPECT_NE(watch.firstError(), "");
}

TEST_F(ReliabilityFrames, EveryFeatureOnceRaisesNoOpenGlError) {
  ASSERT_TRUE(watch_->active());
  step("every key");
  for (int k = 0; k < 256; ++k) {
    if (k == 27 || k == 'q' || k == 'Q') continue;
    onKeyboard(static_cast<unsigned char>(k), 0, 0);
    frame();
    if (k == 'f' || k == 'F') gltest::pumpEvents();  // the window switch arrives
  }
  ASSERT_TRUE(gltest::resizeWindow(gltest::kWindowSize, gltest::kWindowSize));
  step("every special key");
  for (int k :
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 100, 101, 102, 103, 104, 105, 106, 107, 108}) {
    onSpecialKey(k, 0, 0);
    frame();
  }
  step("polygon and camera modes");
  gltest::resetWorld();
  for (int camera = 0; camera < 2; ++camera) {
    for (int mode = 0; mode < 3; ++mode) {
      key('w');
      onMouseMotion(520 + mode, 480);
      frames(3);
    }
    key('v');
  }
  step("trails, fog, letterbox, help, frame rate");
  key(' ');  // trails
  frames(10);
  key('d');
  for (int i = 0; i < 8; ++i) {
    onSpecialKey(i < 4 ? GLUT_KEY_F9 : GLUT_KEY_F10, 0, 0);
    frame();
  }
  onSpecialKey(GLUT_KEY_F11, 0, 0);
  frames(3);
  for (int i = 0; i < 12; ++i) key('l');
  key('?');
  key('c');
  frames(5);
  for (unsigned char k : {'n', 'n', 'n', 'b', 'B', 't', 's', 'u', 'p'}) key(k);
  frames(5);
  key('?');
  key('r');

  step("every panel widget through the pointer");
  onMouseButton(GLUT_RIGHT_BUTTON, GLUT_DOWN, 500, 500);
  onMouseButton(GLUT_RIGHT_BUTTON, GLUT_UP, 500, 500);
  ASSERT_EQ(session.panelOpen, 1);
  const ControlPanel& p = controlPanel;
  int widgetsUsed = 0;
  for (int slot = 0; slot < p.widgetCount; ++slot) {
    const std::string label = p.label[slot];
    if (label == "Exit Program") continue;  // its fade comes last
    if (!session.panelOpen) key('`');
    step(p.label[slot]);
    controls.paused = 1;  // for Reset to undo
    const float valueBefore = p.value[slot];
    const int x = p.originX + p.widgetX[slot], y = p.originY + p.widgetY[slot];
    const int w = p.widgetWidth[slot], h = p.widgetHeight[slot];
    bool acted = false;
    if (p.widgetKind[slot] == Slider || p.widgetKind[slot] == DragHandle) {
      // Press near the left end, drag past the right end and back, let go.
      pointerFrame(1, x + 2, y + h / 2);
      for (int dx : {w / 2, w + 40, w / 3}) pointerFrame(1, x + dx, y + h / 2);
      pointerFrame(0, x + w / 3, y + h / 2);
      acted = p.value[slot] != valueBefore;
      if (p.widgetKind[slot] == DragHandle) {  // the panel moved; put it back home
        acted = p.originX != 0;
        controlPanel.originX = controlPanel.originY = 0;
        controlPanel.savedOriginX = controlPanel.savedOriginY = 0;
      }
    } else {
      pointerFrame(1, x + w / 2, y + h / 2);
      pointerFrame(0, x + w / 2, y + h / 2);
      pointerFrame(0, x + w / 2, y + h / 2);  // a button reports after its release
      if (label == "Done")
        acted = session.panelOpen == 0;
      else if (label == "Reset")
        acted = controls.paused == 0;
      else
        acted = p.value[slot] != valueBefore;
    }
    pointerFrame(0, x + w / 2, y + h / 2);
    EXPECT_TRUE(acted) << label << " did nothing";
    widgetsUsed += acted;
  }
  EXPECT_EQ(widgetsUsed, panelWidgetCount() - 1) << "every widget but Exit Program";
  step("every panel action with a value");
  for (int id : {14, 15, 16, 17, 18, 31, 32, 51, 52, 53, 54, 55, 56, 57, 58, 59, 96, 97}) {
    carryOut(applyPanelAction(id, 0.75f));
    frame();
  }

  step("exit fade with the panel open");
  key('`');
  if (!session.panelOpen) key('`');
  ASSERT_EQ(session.panelOpen, 1);
  onKeyboard(27, 0, 0);
  int fadeFrames = 0;
  bool ended = false;
  for (int i = 0; i < 200 && !ended; ++i) {
    if (i == 10) onKeyboard('`', 0, 0);  // opened again during the fade
    ended = frame(40) == FrameEnd::Exit;
    ++fadeFrames;
    if (!ended) {
      EXPECT_EQ(session.panelOpen, 0) << "the fade closes the panel";
    }
  }
  EXPECT_TRUE(ended);
  onKeyboard('r', 0, 0);  // the process would end here; carry on as a new start
  frame();
  std::printf("[features] %ld frames, %d of them the exit fade, %ld OpenGL errors\n", frames_,
              fadeFrames, errors_);
}

TEST_F(ReliabilityFrames, TinyHugeAndZeroHeightWindowsThenANormalFrameAsBefore) {
  const FlareRays rays = flareRays;
  const std::vector<unsigned char> before = referencePicture(rays);

  GLint maxTexture = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
  struct Size {
    int width, height;
    bool throughToolkit;  // a real window resize; otherwise the reshape report only
  };
  const Size sizes[] = {{1, 1, true},       {600, 0, false}, {0, 0, false},
                        {4096, 4096, true}, {1, 768, true},  {1024, 1, true}};
  for (const Size s : sizes) {
    SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
    gltest::resetWorld();
    if (s.throughToolkit) {
      ASSERT_TRUE(gltest::resizeWindow(s.width, s.height));
    } else {
      onReshape(s.width, s.height);
    }
    step("blanking on");
    frames(3);
    step("trails, letterbox, help, panel, fog, lines");
    key(' ');
    frames(3);  // the trails picture is kept and drawn back
    key('l');
    key('l');
    key('?');
    key('`');
    key('d');
    key('w');
    frames(3);
    if (s.width == 4096) {
      std::printf("[sizes] GL_MAX_TEXTURE_SIZE %d; 4096 x 4096 trails %s\n", maxTexture,
                  4096 <= maxTexture ? "kept in a texture" : "start afresh every frame");
    }
  }
  ASSERT_TRUE(gltest::resizeWindow(gltest::kWindowSize, gltest::kWindowSize));
  const std::vector<unsigned char> after = referencePicture(rays);
  EXPECT_EQ(differingBytes(before, after), 0u) << "the next normal frame is the same picture";
}

TEST_F(ReliabilityFrames, AResizeEveryFrameForAThousandFrames) {
  std::mt19937 rng(7);
  auto uniform = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
  };
  key(' ');  // trails on: the kept picture must follow every size
  int reshapes = 0, lastW = windowState.windowWidth, lastH = windowState.windowHeight;
  for (int i = 0; i < 1000; ++i) {
    if (i % 10 == 9) {
      onReshape(uniform(0, 1024), 0);  // minimised now and then
    } else {
      glutReshapeWindow(uniform(1, 1024), uniform(1, 768));
    }
    glutMainLoopEvent();
    if (windowState.windowWidth != lastW || windowState.windowHeight != lastH) ++reshapes;
    lastW = windowState.windowWidth;
    lastH = windowState.windowHeight;
    if (i % 100 == 0) onKeyboard(static_cast<unsigned char>("l ?`dw"[uniform(0, 5)]), 0, 0);
    frame();
  }
  std::printf("[resize] 1000 frames, %d sizes reported\n", reshapes);
  EXPECT_GT(reshapes, 500);
  ASSERT_TRUE(gltest::resizeWindow(gltest::kWindowSize, gltest::kWindowSize));
  gltest::resetWorld();
  frame();
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], gltest::kWindowSize);
  EXPECT_EQ(viewport[3], gltest::kWindowSize);
}

// GLUT's int clock wraps after 24.8 days of running. Across the wrap the
// frames keep their steady delta, messages still expire after three seconds
// and the exit fade still ends the run after two.
TEST_F(ReliabilityFrames, FramesAcrossTheClockWrapAfterTwentyFiveDays) {
  const int64_t ranMs = INT32_MAX - 1000;  // a second before the wrap
  frameClock.clockMs = ranMs;
  frameClock.lastFrameMs = static_cast<int>(ranMs);
  frameClock.elapsedSeconds = static_cast<float>(ranMs * 0.001);
  frameClock.nextFpsUpdate = frameClock.elapsedSeconds + 1.0;
  uint32_t now = static_cast<uint32_t>(ranMs);
  auto frameAt = [&](uint32_t stepMs) {
    now += stepMs;
    nowMs_ = static_cast<int>(now);  // negative past the wrap, as GLUT gives it
    const FrameEnd end = stepFrame(nowMs_);
    if (end == FrameEnd::Continue) finishFrame();
    EXPECT_EQ(reliability::drainGlErrors(), 0);
    EXPECT_EQ(reliability::stateViolation(), "");
    return end;
  };
  frameAt(20);
  textRenderer.showMessage("Reset");
  const double shownAt = frameClock.elapsedSeconds;
  bool expired = false;
  for (int i = 0; i < 250; ++i) {  // five seconds, the wrap after one
    frameAt(20);
    EXPECT_FLOAT_EQ(frameClock.frameDelta, 0.02f);
    if (!expired && textRenderer.messageExpiry == 0) {
      expired = true;
      // The float clock is a quarter second coarse by now.
      EXPECT_NEAR(frameClock.elapsedSeconds - shownAt, 3.0, 0.3);
    }
  }
  EXPECT_LT(nowMs_, 0) << "the clock wrapped";
  EXPECT_TRUE(expired);
  EXPECT_GT(frameClock.framesPerSecond, 40);
  onKeyboard(27, 0, 0);
  const double exitAt = frameClock.elapsedSeconds;
  bool ended = false;
  for (int i = 0; i < 200 && !ended; ++i) ended = frameAt(20) == FrameEnd::Exit;
  EXPECT_TRUE(ended);
  EXPECT_NEAR(frameClock.elapsedSeconds - exitAt, 2.0, 0.3);
  onKeyboard('r', 0, 0);
}

// Names the system holds, found by asking OpenGL about every small name:
// glIsTexture and glIsList only answer yes for objects that exist.
std::vector<GLuint> liveNames(GLboolean (*isName)(GLuint)) {
  std::vector<GLuint> names;
  for (GLuint n = 1; n <= 4096; ++n) {
    if (isName(n)) names.push_back(n);
  }
  return names;
}
GLboolean isTexture(GLuint n) {
  return glIsTexture(n);
}
GLboolean isList(GLuint n) {
  return glIsList(n);
}

TEST_F(ReliabilityFrames, ShutdownDeletesEveryTextureAndDisplayList) {
  key(' ');
  frames(5);  // the trails picture lives in a texture of its own
  const std::vector<GLuint> texturesBefore = liveNames(isTexture);
  const std::vector<GLuint> listsBefore = liveNames(isList);
  // Five table slots and the trails texture; the two star fields.
  EXPECT_GE(texturesBefore.size(), 6u);
  EXPECT_GE(listsBefore.size(), 2u);
  std::printf("[shutdown] %zu textures and %zu display lists before shutdown\n",
              texturesBefore.size(), listsBefore.size());
  for (int i = 0; i < textureTable.textureCount; ++i) {
    EXPECT_TRUE(glIsTexture(textureTable.textureNames[i])) << "slot " << i;
  }

  shutdown();
  EXPECT_EQ(reliability::drainGlErrors(), 0);
  EXPECT_EQ(liveNames(isTexture), std::vector<GLuint>{}) << "textures left after shutdown";
  EXPECT_EQ(liveNames(isList), std::vector<GLuint>{}) << "display lists left after shutdown";

  // Start-up's objects again, made as start-up makes them, for the tests
  // that run after this one in the same process.
  for (GLuint& name : textureTable.textureNames) name = 0;
  textureTable.textureCount = 0;
  appendTexture(loadBmpTexture("font1.bmp", -1, 0, 0, 128));
  textRenderer.fontTexture = textureTable.textureNames[0];
  seedRandom(1);
  createStartUpAssets();
  EXPECT_EQ(textureTable.textureCount, 5);
  EXPECT_TRUE(glIsList(ballField.listName));
  frames(2);
}

}  // namespace
