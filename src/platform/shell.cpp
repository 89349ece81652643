// The shell: one-time OpenGL state and assets, the small GLUT callbacks,
// frame pacing, and shutdown.
//
// Pacing. Uncapped and seen, the idle callback asks for a frame each pass,
// as fast as the display allows. While the window is hidden or fully
// covered GLUT draws nothing, so the idle callback is taken away (it would
// spin a core) and a timer wakes every kWakeMs to end an exit that has come
// due; the fade cannot, since it advances only in frames. With --max-fps a
// frame that comes early waits on a timer, with the idle callback off, so
// the main loop sleeps in select() and still handles events at once.
#include "platform/shell.h"

#include <GL/freeglut.h>

#include <csignal>
#include <cstdint>
#include <ctime>

#include "app/frame.h"
#include "core/frame_state.h"
#include "platform/given_window.h"
#include "platform/overlay_scale.h"
#include "platform/pacing.h"
#include "platform/saver_rules.h"
#include "app/trails.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "overlay/text_renderer.h"
#include "scene/star_field.h"
#include "app/reset.h"
#include "settings/settings.h"
#include "textures/texture_table.h"

StartOptions startOptions;

namespace {
bool windowIsSeen = true;
bool idleOn = true;
bool wakePending = false;
bool framesResumed = false;
int64_t lastFrameStartUs = -1;
volatile std::sig_atomic_t endSignal = 0;

void noteEndSignal(int signalNumber) {
  endSignal = signalNumber;
}

int64_t monotonicUs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

void setIdle(bool on) {
  if (on == idleOn) return;
  idleOn = on;
  glutIdleFunc(on ? onIdle : nullptr);
}

void onWake(int);

// One timer at a time: no wait is longer than kWakeMs, so the one pending
// is never later than a new one would need.
void wakeIn(int ms) {
  if (wakePending) return;
  wakePending = true;
  glutTimerFunc(static_cast<unsigned>(ms), onWake, 0);
}

// The exit fade ends on time even while no frame is drawn.
void endExitIfDue() {
  if (exitDue(exitUnderWay(), exitStartTime, clockSecondsAt(glutGet(GLUT_ELAPSED_TIME)))) {
    finishExit();
  }
}

void onWake(int) {
  wakePending = false;
  endIfSignalled();
  if (!windowIsSeen) {
    endExitIfDue();
    wakeIn(kWakeMs);
    return;
  }
  setIdle(true);
}

// Acts on a decision; true when the frame is to start now.
bool follow(const Pace& pace) {
  switch (pace.action) {
    case PaceAction::Draw:
      return true;
    case PaceAction::Sleep:
      sleepUs(pace.waitUs);
      return true;
    case PaceAction::Wait:
    case PaceAction::Unseen:
      setIdle(false);
      wakeIn(pace.waitMs);
      return false;
  }
  return false;
}

// Decides on the shared clock only when a cap needs it: uncapped and seen,
// the answer is always Draw.
Pace paceNow() {
  const int cap = frameCapFor(startOptions);
  const int64_t now = cap > 0 ? monotonicUs() : 0;
  return paceFrame(windowIsSeen, cap, now, lastFrameStartUs);
}

// Keys can reach a covered window that still has the focus: a second exit
// key there ends the run at once, as it does in a shown one.
void onShellKeyboard(unsigned char key, int x, int y) {
  onKeyboard(key, x, y);
  if (!windowIsSeen) endExitIfDue();
}
}  // namespace

void registerCallbacks() {
  glutKeyboardFunc(onShellKeyboard);
  glutSpecialFunc(onSpecialKey);
  glutSpecialUpFunc(onSpecialKeyUp);
  glutMouseFunc(onMouseButton);
  glutPassiveMotionFunc(onMouseMotion);
  glutMotionFunc(onMouseMotion);
  glutReshapeFunc(onReshape);
  glutDisplayFunc(onDisplay);
  glutIdleFunc(onIdle);
  glutWindowStatusFunc(onWindowStatus);
}

void initialise() {
  elapsedMs = glutGet(GLUT_ELAPSED_TIME);

  // Lighting and blending state that holds for the whole run; each drawing
  // routine enables only what it needs.
  glEnable(GL_COLOR_MATERIAL);
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);
  glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, 50);
  glShadeModel(GL_SMOOTH);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glAlphaFunc(GL_GREATER, 0.0f);

  // Fog stays disabled until the flower enables it; the frame driver
  // replaces start and end every frame while fog is on.
  const GLfloat fogColour[4] = {0, 0, 0, 1};
  glFogi(GL_FOG_MODE, GL_LINEAR);
  glFogfv(GL_FOG_COLOR, fogColour);
  glFogf(GL_FOG_START, 0.1f);
  glFogf(GL_FOG_END, 10.0f);
  glFogf(GL_FOG_DENSITY, 0.1f);
  glHint(GL_FOG_HINT, GL_NICEST);

  appendTexture(loadBmpTexture("font1.bmp", -1, 0, 0, 128));
  textRenderer.fontTexture = textureTable.textureNames[0];

  // Before the first seeding: the generated textures and the star fields
  // come from the generator's start state and are the same on every run.
  createTextures();
  reset();
  // The start options hold for the start only: a later reset brings back
  // full screen and the frame-rate line off.
  if (startOptions.window) {
    settings.fullScreen = 0;
    updateCursor();
  }
  if (startOptions.fps) settings.fpsClockOn = 1;

  // A screensaver reads no keys, so the hint would only be noise; and a
  // moved pointer could wake the screen it is saving.
  if (startOptions.given == GivenWindow::None) {
    textRenderer.showMessage("Press ? key for Help Screen");
    warpWindowPointer(450, 350);
  }
}

void onIdle() {
  endIfSignalled();
  if (follow(paceNow())) requestRedisplay();
}

void onDisplay() {
  endIfSignalled();
  // A redisplay GLUT asks for itself (an expose) can come before a capped
  // frame is due; the pending wake brings that frame.
  if (!follow(paceNow())) return;
  drawPacedFrame();
}

Pace nextFramePace() {
  return paceNow();
}

void drawPacedFrame() {
  if (frameCapFor(startOptions) > 0) lastFrameStartUs = monotonicUs();
  if (framesResumed) {
    framesResumed = false;
    restartFrameRate(clockSecondsAt(glutGet(GLUT_ELAPSED_TIME)));
  }
  runFrame();
  finishFrame();
}

void onWindowStatus(int status) {
  const bool seen = windowSeen(status);
  if (seen == windowIsSeen) return;
  windowIsSeen = seen;
  if (seen) {
    framesResumed = true;
    setIdle(true);
    requestRedisplay();
  } else {
    follow(paceNow());
  }
}

void onReshape(int width, int height) {
  windowWidth = width;
  windowHeight = height;
  // The desktop may have moved the window to another screen or changed its
  // density; the overlay scale follows from the next frame on.
  readDesktopScale();
  glViewport(0, 0, width, height);
  trailsReshape(width, height);
  onWindowResized(width, height);
}

void shutdown() {
  ballField.destroy();
  cubeField.destroy();
  if (textureTable.textureCount != 0) {
    glDeleteTextures(textureTable.textureCount, textureTable.textureNames);
  }
  trailsDestroy();
}

void windowSize(int& width, int& height) {
  if (drawingInGivenWindow()) {
    givenWindowSize(width, height);
    return;
  }
  width = glutGet(GLUT_WINDOW_WIDTH);
  height = glutGet(GLUT_WINDOW_HEIGHT);
}

// A given window is sized by its owner: never "full screen" of ours, which
// keeps the window switch from asking it to be.
int windowFullScreenState() {
  return drawingInGivenWindow() ? 0 : glutGet(GLUT_FULL_SCREEN);
}

void setWindowCursor(int glutCursor) {
  if (!drawingInGivenWindow()) glutSetCursor(glutCursor);
}

void warpWindowPointer(int x, int y) {
  if (!drawingInGivenWindow()) glutWarpPointer(x, y);
}

void reshapeWindow(int width, int height) {
  if (!drawingInGivenWindow()) glutReshapeWindow(width, height);
}

void makeWindowFullScreen() {
  if (!drawingInGivenWindow()) glutFullScreen();
}

void swapWindowBuffers() {
  if (drawingInGivenWindow()) {
    swapGivenWindow();
  } else {
    glutSwapBuffers();
  }
}

// A given window's loop draws every frame that comes due; there is nothing
// to ask for.
void requestRedisplay() {
  if (!drawingInGivenWindow()) glutPostRedisplay();
}

void catchEndSignals() {
  struct sigaction action {};
  action.sa_handler = noteEndSignal;
  sigemptyset(&action.sa_mask);
  for (int s : kEndSignals) sigaction(s, &action, nullptr);
}

void endIfSignalled() {
  if (signalEndsRun(endSignal)) finishExit();
}
