// The window seam's table for GLUT's own window: GLUT is asked here, and
// the f key's switch goes to its follow-up (window_switch). The given
// window's table is given_window's.
#include "platform/window.h"

#include <GL/freeglut.h>

#include "core/frame_state.h"
#include "platform/gl_functions.h"
#include "platform/window_switch.h"

// Last: Xlib's macros (None among them) stay out of the headers above.
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {
int glutFullScreenState() {
  return glutGet(GLUT_FULL_SCREEN);
}

int glutClockMs() {
  return glutGet(GLUT_ELAPSED_TIME);
}

// How long after a request for full screen, or a full screen come back
// short, the window is looked at again, and how often: openbox's exit
// gives its windows back a while before its check window goes.
constexpr unsigned kLookAgainMs = 250;
constexpr int kLooksAgain = 8;

bool checkErrorSeen = false;
int noteCheckError(Display*, XErrorEvent*) {
  checkErrorSeen = true;
  return 0;
}

// The window a _NET_SUPPORTING_WM_CHECK property names, or 0; a window
// gone is no error of the run's.
Window checkWindowOf(Display* d, Window w, Atom check) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  Window named = 0;
  if (XGetWindowProperty(d, w, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                         &data) == Success &&
      type == XA_WINDOW && format == 32 && count == 1 && data != nullptr) {
    named = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
  }
  if (data != nullptr) XFree(data);
  return named;
}

// A manager runs while the root names a check window that names itself: a
// manager that has gone leaves the root's property behind.
bool windowManagerRuns(Display* d) {
  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  checkErrorSeen = false;
  XSync(d, False);
  int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(noteCheckError);
  const Window named = checkWindowOf(d, DefaultRootWindow(d), check);
  const bool runs = named != 0 && checkWindowOf(d, named, check) == named;
  XSync(d, False);
  XSetErrorHandler(previous);
  return runs && !checkErrorSeen;
}

// GLUT's window is the drawable its context is current on.
void coverScreen(Display* d) {
  int width = 0;
  int height = 0;
  glutScreenSize(width, height);
  XMoveResizeWindow(d, glXGetCurrentDrawable(), 0, 0, static_cast<unsigned>(width),
                    static_cast<unsigned>(height));
}

void lookAtFullScreen(int looksLeft);

// Looked at once the toolkit has had its turn: without a manager at start
// freeglut covers the screen itself, and a second request of Orvel's in
// the same pass would have it take the screen's size for the one to come
// back to.
void fullScreenEvenAlone() {
  glutFullScreen();
  glutTimerFunc(kLookAgainMs, lookAtFullScreen, kLooksAgain);
}

void lookAtFullScreen(int looksLeft) {
  Display* d = glXGetCurrentDisplay();
  if (d == nullptr) return;
  WindowReport report = {glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT), 0, 0,
                         glutGet(GLUT_FULL_SCREEN)};
  glutScreenSize(report.screenWidth, report.screenHeight);
  // The manager is asked after only when the size is short.
  const bool asked = windowState.fullScreen != 0;
  if (screenCoverOwed(report, asked, false) == ScreenCover::Nothing) return;
  switch (screenCoverOwed(report, asked, windowManagerRuns(d))) {
    case ScreenCover::Now:
      coverScreen(d);
      break;
    case ScreenCover::LookAgain:
      if (looksLeft > 0) glutTimerFunc(kLookAgainMs, lookAtFullScreen, looksLeft - 1);
      break;
    case ScreenCover::Nothing:
      break;
  }
}

const WindowSeam kGlutWindow = {glutFullScreenState,      glutSetCursor,
                                glutWarpPointer,          glutReshapeWindow,
                                fullScreenEvenAlone,      followSwitchToWindowed,
                                followSwitchToFullScreen, glutSwapBuffers,
                                glutPostRedisplay,        glutClockMs,
                                glutScreenSize,           lookUpGlxFunction};
}  // namespace

void glutScreenSize(int& width, int& height) {
  width = glutGet(GLUT_SCREEN_WIDTH);
  height = glutGet(GLUT_SCREEN_HEIGHT);
}

void keepFullScreenAlone() {
  lookAtFullScreen(kLooksAgain);
}

const WindowSeam& glutWindowSeam() {
  return kGlutWindow;
}
