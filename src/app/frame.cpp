// The frame driver. One frame, in order: clock, re-seed, drifters, frame
// rate, trails, clears, fog, polygon mode, letterbox viewport, projection
// and eye, scene, overlays, panel, fades. Every animation step is scaled by
// frameDelta, so motion does not depend on the frame rate.
#include "app/frame.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdint>
#include <cstdlib>

#include "app/draw_scene.h"
#include "app/startup.h"
#include "app/trails.h"
#include "core/frame_state.h"
#include "core/window.h"
#include "input/mouse.h"
#include "overlay/help_screen.h"
#include "overlay/text_renderer.h"
#include "panel/control_panel.h"
#include "panel/panel_contents.h"
#include "scene/camera.h"
#include "settings/drifter.h"
#include "settings/random.h"
#include "settings/settings.h"

namespace {
constexpr int kMaxFrameGapMs = 100;
constexpr float kStallFrameDelta = 0.05f;
constexpr double kReseedProbability = 0.01;
constexpr double kLetterboxStep = 0.05;
constexpr double kLetterboxFovReduction = 29.0;
constexpr double kNearPlane = 0.01;
constexpr double kFarMargin = 4.0;
constexpr float kFadeSeconds = 2.0f;

// The panel reports outValue only for sliders and toggles; the button
// actions never read it, so it just keeps the last value reported.
float panelOutValue = 0;
}  // namespace

int frameGapMs(int previousMs, int nowMs) {
  // Unsigned subtraction carries the gap across the clock's wrap.
  const auto gap =
      static_cast<int32_t>(static_cast<uint32_t>(nowMs) - static_cast<uint32_t>(previousMs));
  return gap < 0 ? 0 : gap;
}

float clampFrameDelta(int gapMs) {
  // A gap longer than a tenth of a second (set-up, a stall, a dragged
  // window) counts as 0.05 s rather than 0.1 s.
  if (gapMs > kMaxFrameGapMs) return kStallFrameDelta;
  return static_cast<float>(gapMs * 0.001);
}

LetterboxViewport letterboxViewport(int letterbox, int height) {
  const double f = letterbox * kLetterboxStep;
  const int16_t y0 = static_cast<int16_t>(static_cast<int>(f * height));
  const int16_t y1 = static_cast<int16_t>(static_cast<int>((1 - f) * height));
  return {y0, y1 - y0};
}

double letterboxFov(float fov, int letterbox) {
  return fov - letterbox / 6.0 * kLetterboxFovReduction;
}

float fadeInAlpha(float seconds) {
  if (seconds >= kFadeSeconds) return -1.0f;
  return 1 - seconds / kFadeSeconds;
}

bool exitUnderWay() {
  return exiting != 0;
}

bool exitDue(bool underWay, float startSeconds, double nowSeconds) {
  // In float, as the frame's own clock is, so a frame and a wake between
  // frames agree on the very frame the fade ends.
  const float now = static_cast<float>(nowSeconds);
  return underWay && fadeInAlpha(now) < 0 && now - startSeconds > kFadeSeconds;
}

double clockSecondsAt(int nowMs) {
  return (clockMs + frameGapMs(lastFrameMs, nowMs)) * 0.001;
}

void restartFrameRate(double nowSeconds) {
  nextFpsUpdate = nowSeconds + 1.0;
  framesThisSecond = 0;
}

namespace {
// Pixel projection of a w x h area at the lower-left corner, each unit
// scale window pixels wide, origin lower left, identity modelview, filled.
void pixelProjection(int w, int h, int scale) {
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, w * scale, h * scale);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // A minimised window reports a zero extent, which glOrtho refuses; one
  // pixel keeps the projection valid and nothing shows anyway.
  glOrtho(0, w > 0 ? w : 1, 0, h > 0 ? h : 1, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}
}  // namespace

void beginOverlay() {
  const WindowGeometry g = currentWindowGeometry();
  pixelProjection(g.logicalWidth, g.logicalHeight, g.scale);
}

void beginWindowOverlay() {
  const WindowGeometry g = currentWindowGeometry();
  pixelProjection(g.width, g.height, 1);
}

void drawFadeQuad(float alpha) {
  const WindowGeometry g = currentWindowGeometry();
  const float w = static_cast<float>(g.width);
  const float h = static_cast<float>(g.height);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glColor4f(0, 0, 0, alpha);
  glPushAttrib(GL_POLYGON_BIT);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glPushMatrix();
  // The whole window whatever the overlay scale: under a scaled overlay the
  // window's own pixels are put in force for the quad and taken back after.
  const bool scaled = g.scale != 1;
  if (scaled) {
    glPushAttrib(GL_VIEWPORT_BIT);
    glViewport(0, 0, g.width, g.height);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, g.width > 0 ? g.width : 1, 0, g.height > 0 ? g.height : 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
  glBegin(GL_QUADS);
  glVertex2f(0, 0);
  glVertex2f(w, 0);
  glVertex2f(w, h);
  glVertex2f(0, h);
  glEnd();
  if (scaled) {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
  }
  glPopMatrix();
  glPopAttrib();
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void setUpView() {
  // Fog begins at the flower's depth and is complete fogDistance beyond.
  if (settings.fogOn) {
    float fogEnd = settings.cameraZ + settings.fogDistance;
    if (fogEnd < settings.cameraZ) fogEnd = settings.cameraZ;
    glFogf(GL_FOG_START, settings.cameraZ);
    glFogf(GL_FOG_END, fogEnd);
  }

  // Polygon mode; other values leave it as it is.
  if (settings.polygonMode == 0) glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  if (settings.polygonMode == 1) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  if (settings.polygonMode == 2) glPolygonMode(GL_FRONT_AND_BACK, GL_POINT);

  // Letterbox: the scene is drawn between the bars. The viewport alone does
  // not keep wide points (the larger stars) out of the bars; the scissor
  // box does, until the overlay takes the whole window again.
  const LetterboxViewport box = letterboxViewport(settings.letterbox, windowHeight);
  glViewport(0, box.y0, windowWidth, box.height);
  glScissor(0, box.y0, windowWidth, box.height);
  glEnable(GL_SCISSOR_TEST);

  // Projection and eye. A zero-height picture has no aspect ratio; the
  // projection is left at identity and nothing is drawn in it anyway.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  if (box.height > 0 && windowWidth > 0) {
    gluPerspective(letterboxFov(camera.fov, settings.letterbox),
                   static_cast<double>(windowWidth) / box.height, kNearPlane,
                   kFarMargin + settings.cameraZ + settings.objectSize);
  }
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(0, 0, settings.cameraZ, 0, 0, settings.cameraZ - 1, 0, 1, 0);
}

namespace {
FrameEnd frameSteps(int nowMs) {
  // 1. Clock. The delta comes from the whole-millisecond gap, not from float
  // seconds: after a day of running a float second is 8 ms coarse and
  // motion would stutter, and GLUT's int clock wraps after 24.8 days.
  const int gapMs = frameGapMs(lastFrameMs, nowMs);
  elapsedMs = nowMs;
  lastFrameMs = nowMs;
  clockMs += gapMs;
  elapsedSeconds = static_cast<float>(clockMs * 0.001);
  frameDelta = clampFrameDelta(gapMs);

  // 2. Now and then the generator is re-seeded from the clock.
  if (random(1.0) < kReseedProbability) seedRandom(static_cast<uint32_t>(elapsedMs));

  // 3. Pausing stops the camera, not the flower, its colours or the light.
  if (paused == 0) {
    rotateDrifter.advance(frameDelta, settings.universeRotateSpeed);
    moveDrifter.advance(frameDelta, settings.universeMoveSpeed);
  }
  mainDrifter.advance(frameDelta, settings.mainSpeed);

  // 4. The schedule advances by exactly one second per update.
  framesThisSecond += 1;
  if (elapsedSeconds >= nextFpsUpdate) {
    nextFpsUpdate += 1.0;
    framesPerSecond = framesThisSecond;
    framesThisSecond = 0;
  }

  // 5. Trails: the previous picture, darkened a little.
  bool colourKept = false;
  if (settings.blanking == 0) {
    beginWindowOverlay();
    colourKept = clearNextFrame == 0 && trailsRestore();
    trailsDarken(settings.blankingPercentage, frameDelta);
  } else {
    trailsInvalidate();
  }

  // 6. Clears. Without a kept picture there is nothing to trail from.
  GLbitfield clearBits = GL_DEPTH_BUFFER_BIT;
  if (settings.blanking != 0 || clearNextFrame != 0 || !colourKept) {
    clearBits |= GL_COLOR_BUFFER_BIT;
  }
  glClear(clearBits);
  clearNextFrame = 0;

  setUpView();

  // 11. Scene.
  applyCamera();
  drawScene();

  // 12. Overlays.
  beginOverlay();
  if (textRenderer.messageExpiry != 0) textRenderer.drawMessageLine();
  if (settings.fpsClockOn) textRenderer.drawFrameRate(framesPerSecond);
  if (helpShown) drawHelpScreen();
  textRenderer.checkGlError();

  // 13. Control panel, with the pointer rebuilt from the centre offsets, y
  // turned to count from the bottom, and both in the overlay's logical pixels.
  if (panelOpen) {
    const LogicalPoint p = logicalPointer(currentWindowGeometry(), pointerDX + kPointerCentreX,
                                          pointerDY + kPointerCentreY);
    int outId = 0;
    controlPanel.update(leftButtonDown, outId, panelOutValue, p.x, p.y);
    if (outId > 0) applyPanelAction(outId, panelOutValue);
  }

  // 14. Fades.
  const float fadeIn = fadeInAlpha(elapsedSeconds);
  if (fadeIn >= 0) {
    drawFadeQuad(fadeIn);
  } else if (exitUnderWay()) {
    panelOpen = 0;
    drawFadeQuad((elapsedSeconds - exitStartTime) / kFadeSeconds);
    if (exitDue(true, exitStartTime, elapsedSeconds)) return FrameEnd::Exit;
  }
  return FrameEnd::Continue;
}
}  // namespace

FrameEnd stepFrame(int nowMs) {
  // GLUT is asked for the window size once for the whole frame.
  holdWindowSize();
  const FrameEnd end = frameSteps(nowMs);
  releaseWindowSize();
  return end;
}

void finishExit() {
  shutdown();
  std::exit(0);
}

void runFrame() {
  if (stepFrame(windowClockMs()) == FrameEnd::Exit) finishExit();
}

void finishFrame() {
  if (settings.blanking == 0) trailsCapture();
  swapWindowBuffers();
}
