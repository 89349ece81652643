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

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
#include "platform/draw_limits.h"
#include "platform/overlay_scale.h"
#include "platform/pacing.h"
#include "platform/saver_rules.h"
#include "platform/window.h"
#include "platform/window_switch.h"
#include "settings/controls.h"

namespace {
bool windowIsSeen = true;
bool idleOn = true;
WakeTimers wakeTimers;
int wakesTaken = 0;
bool framesResumed = false;
int64_t lastFrameStartUs = -1;
DrawLimits drawLimits;
bool oversizeSaid = false;
// While the window is too large to draw, the loop looks again this often
// rather than spin a core on frames it skips.
constexpr int64_t kOversizeWaitUs = 100000;

volatile std::sig_atomic_t endSignal = 0;
volatile std::sig_atomic_t loopRunning = 0;

// The signal that ends the run, once the shutdown has begun; 0 otherwise.
int endingSignal = 0;

// A parent (a screensaver daemon, a shell) reads how a child ended from
// its status: a run that a signal ends must end by that signal, with the
// default action, or the daemon counts every deactivation as a failure.
void raiseDefault(int signalNumber) {
  std::signal(signalNumber, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signalNumber);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  std::raise(signalNumber);
}

// Registered before any cleanup of the window, so it runs after all of it:
// the given window is left as it was found before the signal ends the
// process.
void endByTheSignal() {
  if (endingSignal == 0) return;
  std::fflush(nullptr);
#ifdef __SANITIZE_ADDRESS__
  // The leak check runs at the end of exit, which the signal cuts short.
  __lsan_do_leak_check();
#endif
  raiseDefault(endingSignal);
}

void noteEndSignal(int signalNumber) {
  // Until a loop runs nothing would act on a noted signal, and start-up
  // can wait for ever (glutCreateWindow waits for the first map, which a
  // window started iconic under a window manager gets only on restore).
  // So the handler ends the run itself, by the signal's default action:
  // signal() and raise() are safe in a handler, exit() and shutdown() are
  // not, and there is nothing to shut down yet. The signal is blocked while
  // its handler runs, so it ends the process as the handler returns.
  if (loopRunning == 0) {
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
    return;
  }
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
  const int64_t period = framePeriodFor(startOptions);
  const int64_t now = period > 0 ? monotonicUs() : 0;
  return paceFrame(windowIsSeen, period, now, lastFrameStartUs);
}

// Releasing a special key does nothing; the callback is registered so that
// the release is taken and not handed on.
void onSpecialKeyUp(int, int, int) {}

// GLUT's window only: a given window is never full screen.
void onGlutReshape(int width, int height) {
  onReshape(width, height);
  keepFullScreenAlone();
}
}  // namespace

void registerCallbacks() {
  glutKeyboardFunc(onShellKeyboard);
  glutSpecialFunc(onSpecialKey);
  glutSpecialUpFunc(onSpecialKeyUp);
  glutMouseFunc(onMouseButton);
  glutPassiveMotionFunc(onMouseMotion);
  glutMotionFunc(onMouseMotion);
  glutReshapeFunc(onGlutReshape);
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

void readDrawLimits() {
  GLint dims[2] = {0, 0};
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dims);
  drawLimits = limitsFrom(dims[0], dims[1]);
}

const DrawLimits& currentDrawLimits() {
  return drawLimits;
}

void drawPacedFrame() {
  if (!fitsLimits(windowState.windowWidth, windowState.windowHeight, drawLimits)) {
    if (!oversizeSaid) {
      oversizeSaid = true;
      std::fprintf(stderr,
                   "orvel: the window is %d x %d, above the %d x %d this driver can draw: no "
                   "frames until it is smaller\n",
                   windowState.windowWidth, windowState.windowHeight, drawLimits.width,
                   drawLimits.height);
    }
    framesResumed = true;
    // The exit fade advances only in frames: an exit asked meanwhile ends
    // on time all the same.
    endExitIfDue();
    sleepUs(kOversizeWaitUs);
    return;
  }
  if (framePeriodFor(startOptions) > 0) lastFrameStartUs = monotonicUs();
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
  // Above the limits nothing may reach the driver: its first call would
  // size the drawable's buffers to the window, which the software path
  // cannot hold. The reshape back within the limits sizes them.
  if (fitsLimits(width, height, drawLimits)) {
    glViewport(0, 0, width, height);
    trailsReshape();
  }
  onWindowResized(width, height);
}

void catchEndSignals() {
  struct sigaction action {};
  action.sa_handler = noteEndSignal;
  sigemptyset(&action.sa_mask);
  for (int s : kEndSignals) sigaction(s, &action, nullptr);
  std::atexit(endByTheSignal);
}

void startNotingEndSignals() {
  loopRunning = 1;
}

void endIfSignalled() {
  if (!signalEndsRun(endSignal)) return;
  endingSignal = endSignal;
  finishExit();
}
