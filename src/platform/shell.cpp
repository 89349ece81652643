// The shell: the small GLUT callbacks, frame pacing and the end signals.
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
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <ctime>

#include "app/commands.h"
#include "app/frame.h"
#include "app/frame_rules.h"
#include "app/trails.h"
#include "core/frame_state.h"
#include "core/start_options.h"
#include "core/window.h"
#include "core/window_geometry.h"
#include "input/mouse.h"
#include "platform/overlay_scale.h"
#include "platform/pacing.h"
#include "platform/saver_rules.h"
#include "platform/window_switch.h"
#include "settings/controls.h"

namespace {
bool windowIsSeen = true;
bool idleOn = true;
WakeTimers wakeTimers;
int wakesTaken = 0;
bool framesResumed = false;
int64_t lastFrameStartUs = -1;
volatile std::sig_atomic_t endSignal = 0;
volatile std::sig_atomic_t loopRunning = 0;

void noteEndSignal(int signalNumber) {
  // Until a loop runs nothing would act on a noted signal, and start-up
  // can wait for ever (glutCreateWindow waits for the first map, which a
  // window started iconic under a window manager gets only on restore).
  // So the handler ends the run itself: _exit is safe in a handler, exit()
  // and shutdown() are not, and there is nothing to shut down yet.
  if (loopRunning == 0) _exit(0);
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

// A wait that ends after the pending wake is left to it: that wake
// decides again.
void wakeIn(int ms) {
  if (armWake(wakeTimers, monotonicUs(), ms)) {
    glutTimerFunc(static_cast<unsigned>(ms), onWake, wakeTimers.armed);
  }
}

// The exit fade ends on time even while no frame is drawn.
void endExitIfDue() {
  if (exitDue(exitUnderWay(), controls.exitStartTime, clockSecondsAt(glutGet(GLUT_ELAPSED_TIME)))) {
    finishExit();
  }
}

void onWake(int number) {
  if (!takeWake(wakeTimers, number)) return;
  ++wakesTaken;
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

// Releasing a special key does nothing; the callback is registered so that
// the release is taken and not handed on.
void onSpecialKeyUp(int, int, int) {}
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

// Keys can reach a covered window that still has the focus: a second exit
// key there ends the run at once, as it does in a shown one.
void onShellKeyboard(unsigned char key, int x, int y) {
  onKeyboard(key, x, y);
  if (!windowIsSeen) endExitIfDue();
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

int shellWakes() {
  return wakesTaken;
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
  // One real size for the whole frame, the trails' capture before the swap
  // included.
  holdWindowSize();
  runFrame();
  finishFrame();
  releaseWindowSize();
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

void setGivenWindowSeen(bool seen) {
  if (seen == windowIsSeen) return;
  windowIsSeen = seen;
  if (seen) framesResumed = true;
}

void onReshape(int width, int height) {
  windowState.windowWidth = width;
  windowState.windowHeight = height;
  // The desktop may have moved the window to another screen or changed its
  // density; the overlay scale follows from the next frame on.
  readDesktopScale();
  glViewport(0, 0, width, height);
  trailsReshape();
  onWindowResized(width, height);
}

void catchEndSignals() {
  struct sigaction action {};
  action.sa_handler = noteEndSignal;
  sigemptyset(&action.sa_mask);
  for (int s : kEndSignals) sigaction(s, &action, nullptr);
}

void startNotingEndSignals() {
  loopRunning = 1;
}

void endIfSignalled() {
  if (signalEndsRun(endSignal)) finishExit();
}
