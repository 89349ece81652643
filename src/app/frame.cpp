// The frame driver. One frame, in order: clock, re-seed, drifters, frame
// rate, trails, clears, fog, polygon mode, letterbox viewport, projection
// and eye, scene, overlays, panel, fades. Every animation step is scaled by
// frameDelta, so motion does not depend on the frame rate.
#include "app/frame.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdint>
#include <cstdlib>

#include "app/commands.h"
#include "app/draw_scene.h"
#include "app/frame_rules.h"
#include "app/overlay_projection.h"
#include "app/startup.h"
#include "app/trails.h"
#include "core/frame_state.h"
#include "core/window.h"
#include "core/window_geometry.h"
#include "overlay/help_screen.h"
#include "overlay/text_renderer.h"
#include "panel/control_panel.h"
#include "panel/panel_contents.h"
#include "scene/camera.h"
#include "settings/controls.h"
#include "settings/drifter.h"
#include "settings/look.h"
#include "settings/random.h"

namespace {
constexpr double kReseedProbability = 0.01;
constexpr double kNearPlane = 0.01;
constexpr double kFarMargin = 4.0;

// The panel reports outValue only for sliders and toggles; the button
// actions never read it, so it just keeps the last value reported.
float panelOutValue = 0;

// The delta comes from the whole-millisecond gap, not from float seconds:
// after a day of running a float second is 8 ms coarse and motion would
// stutter, and GLUT's int clock wraps after 24.8 days.
void advanceClock(int nowMs) {
  FrameClock& c = frameClock;
  const int gapMs = frameGapMs(c.lastFrameMs, nowMs);
  c.elapsedMs = nowMs;
  c.lastFrameMs = nowMs;
  c.clockMs += gapMs;
  c.elapsedSeconds = static_cast<float>(c.clockMs * 0.001);
  c.frameDelta = clampFrameDelta(gapMs);
}

// Pausing stops the camera, not the flower, its colours or the light.
void advanceDrifters(float delta) {
  if (controls.paused == 0) {
    rotateDrifter.advance(delta, look.universeRotateSpeed);
    moveDrifter.advance(delta, look.universeMoveSpeed);
  }
  mainDrifter.advance(delta, look.mainSpeed);
}

// The schedule advances by exactly one second per update.
void countFrame() {
  FrameClock& c = frameClock;
  c.framesThisSecond += 1;
  if (c.elapsedSeconds >= c.nextFpsUpdate) {
    c.nextFpsUpdate += 1.0;
    c.framesPerSecond = c.framesThisSecond;
    c.framesThisSecond = 0;
  }
}

// Trails draw the previous picture back, darkened a little; without a kept
// picture there is nothing to trail from, and the colour is cleared.
void startPicture() {
  bool colourKept = false;
  if (look.blanking == 0) {
    beginWindowOverlay();
    colourKept = session.clearNextFrame == 0 && trailsRestore();
    trailsDarken(look.blankingPercentage, frameClock.frameDelta);
  } else {
    trailsInvalidate();
  }
  GLbitfield clearBits = GL_DEPTH_BUFFER_BIT;
  if (look.blanking != 0 || session.clearNextFrame != 0 || !colourKept) {
    clearBits |= GL_COLOR_BUFFER_BIT;
  }
  glClear(clearBits);
  session.clearNextFrame = 0;
}

void drawOverlays() {
  beginOverlay();
  if (textRenderer.messageExpiry != 0) textRenderer.drawMessageLine();
  if (controls.fpsClockOn) textRenderer.drawFrameRate(frameClock.framesPerSecond);
  if (session.helpShown) drawHelpScreen();
  textRenderer.checkGlError();
}

// The pointer is rebuilt from the centre offsets, y turned to count from
// the bottom, and both in the overlay's logical pixels.
void operatePanel() {
  if (!session.panelOpen) return;
  const LogicalPoint p =
      logicalPointer(currentWindowGeometry(), pointer.pointerDX + kPointerCentreX,
                     pointer.pointerDY + kPointerCentreY);
  int outId = 0;
  controlPanel.update(pointer.leftButtonDown, outId, panelOutValue, p.x, p.y);
  if (outId > 0) carryOut(applyPanelAction(outId, panelOutValue));
}

FrameEnd drawFades() {
  const float seconds = frameClock.elapsedSeconds;
  const float fadeIn = fadeInAlpha(seconds);
  if (fadeIn >= 0) {
    drawFadeQuad(fadeIn);
  } else if (exitUnderWay()) {
    session.panelOpen = 0;
    drawFadeQuad((seconds - controls.exitStartTime) / kFadeSeconds);
    if (exitDue(true, controls.exitStartTime, seconds)) return FrameEnd::Exit;
  }
  return FrameEnd::Continue;
}

FrameEnd frameSteps(int nowMs) {
  advanceClock(nowMs);
  // Now and then the generator is re-seeded from the clock.
  if (random(1.0) < kReseedProbability) seedRandom(static_cast<uint32_t>(frameClock.elapsedMs));
  advanceDrifters(frameClock.frameDelta);
  countFrame();
  startPicture();
  setUpView();
  applyCamera();
  drawScene();
  drawOverlays();
  operatePanel();
  return drawFades();
}
}  // namespace

void setUpView() {
  // Fog begins at the flower's depth and is complete fogDistance beyond.
  if (look.fogOn) {
    float fogEnd = look.cameraZ + look.fogDistance;
    if (fogEnd < look.cameraZ) fogEnd = look.cameraZ;
    glFogf(GL_FOG_START, look.cameraZ);
    glFogf(GL_FOG_END, fogEnd);
  }

  // Polygon mode; other values leave it as it is.
  if (look.polygonMode == 0) glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  if (look.polygonMode == 1) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  if (look.polygonMode == 2) glPolygonMode(GL_FRONT_AND_BACK, GL_POINT);

  // Letterbox: the scene is drawn between the bars. The viewport alone does
  // not keep wide points (the larger stars) out of the bars; the scissor
  // box does, until the overlay takes the whole window again.
  const WindowGeometry g = currentWindowGeometry();
  const LetterboxViewport box = letterboxViewport(look.letterbox, g.height);
  glViewport(0, box.y0, g.width, box.height);
  glScissor(0, box.y0, g.width, box.height);
  glEnable(GL_SCISSOR_TEST);

  // Projection and eye. A zero-height picture has no aspect ratio; the
  // projection is left at identity and nothing is drawn in it anyway.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  if (box.height > 0 && g.width > 0) {
    gluPerspective(letterboxFov(camera.fov, look.letterbox),
                   static_cast<double>(g.width) / box.height, kNearPlane,
                   kFarMargin + look.cameraZ + look.objectSize);
  }
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(0, 0, look.cameraZ, 0, 0, look.cameraZ - 1, 0, 1, 0);
}

FrameEnd stepFrame(int nowMs) {
  // One size for the whole frame, should a reshape land inside it.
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
  if (look.blanking == 0) trailsCapture();
  takeOwedPicture();
  swapWindowBuffers();
}
