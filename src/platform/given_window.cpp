// Drawing into a given window, with a GLX context and a frame loop of our
// own instead of GLUT's.
//
// GLUT draws only into windows it creates, and it maps each as a top-level
// the moment it is made: a window manager frames it at once, and a window
// reparented into another after that is fought over by the manager. Its
// loop also hears nothing of a window that is not its own, so it could
// neither follow the owner's resize nor notice the window's end. Here the
// frames go to a child window made inside the given one, which no manager
// sees, which covers whatever the owner itself draws or holds there, and
// whose visual is chosen for OpenGL whatever the owner's is. The root window
// is the one exception: drawn in directly, under every other window, as a
// desktop background is (a child of the root would be a top-level).
//
// The loop waits on the X connection, so the owner's resize and destroy,
// and a signal, are seen at once. An X error can only mean that the window
// went away mid-request: it ends the run quietly, as the destroy does.
#include "platform/given_window.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <cstdio>
#include <cstdlib>

#include "app/frame.h"
#include "app/startup.h"
#include "platform/pacing.h"
#include "platform/saver_rules.h"
#include "platform/shell.h"

namespace {
Display* display = nullptr;
Window given = 0;  // the owner's window
Window drawn = 0;  // where the frames go: our child inside it, or the root
int width = 0;
int height = 0;
bool active = false;
bool errorSeen = false;

int onXError(Display*, XErrorEvent*) {
  errorSeen = true;
  return 0;
}

VisualTraits traitsOf(XVisualInfo* v) {
  VisualTraits t{};
  glXGetConfig(display, v, GLX_USE_GL, &t.useGl);
  glXGetConfig(display, v, GLX_RGBA, &t.rgba);
  glXGetConfig(display, v, GLX_DOUBLEBUFFER, &t.doubleBuffer);
  glXGetConfig(display, v, GLX_DEPTH_SIZE, &t.depthBits);
  return t;
}

// The window's own visual when it holds the frames, else GLX's choice.
XVisualInfo* visualFor(const XWindowAttributes& a, bool& sameAsWindow) {
  XVisualInfo wanted{};
  wanted.visualid = XVisualIDFromVisual(a.visual);
  int count = 0;
  XVisualInfo* own = XGetVisualInfo(display, VisualIDMask, &wanted, &count);
  sameAsWindow = own != nullptr && visualHoldsFrames(traitsOf(own));
  if (sameAsWindow) return own;
  if (own != nullptr) XFree(own);
  int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_DEPTH_SIZE, 16, None};
  return glXChooseVisual(display, XScreenNumberOfScreen(a.screen), attributes);
}

Window makeChild(const XWindowAttributes& a, XVisualInfo* v, bool sameAsWindow) {
  XSetWindowAttributes set{};
  set.colormap = sameAsWindow ? a.colormap : XCreateColormap(display, given, v->visual, AllocNone);
  set.background_pixel = 0;  // black until the first frame
  set.border_pixel = 0;
  set.event_mask = StructureNotifyMask;
  // A top-level's child is no top-level: no window manager handles it, and
  // without input events of its own the owner still gets every key.
  set.override_redirect = given == DefaultRootWindow(display) ? True : False;
  const Window w = XCreateWindow(
      display, given, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height), 0,
      v->depth, InputOutput, v->visual,
      CWColormap | CWBackPixel | CWBorderPixel | CWEventMask | CWOverrideRedirect, &set);
  XMapWindow(display, w);
  return w;
}

void handleEvents() {
  while (XPending(display) > 0) {
    XEvent e;
    XNextEvent(display, &e);
    if (e.type == DestroyNotify) {
      errorSeen = true;  // ends the run the same way
    } else if (e.type == ConfigureNotify && e.xconfigure.window == given &&
               (e.xconfigure.width != width || e.xconfigure.height != height)) {
      width = e.xconfigure.width;
      height = e.xconfigure.height;
      if (drawn != given) {
        XResizeWindow(display, drawn, static_cast<unsigned>(width), static_cast<unsigned>(height));
      }
      onReshape(width, height);
    }
  }
}

// Waits for an X event, a signal (which cuts poll short) or the time.
void waitMs(int ms) {
  pollfd p{ConnectionNumber(display), POLLIN, 0};
  poll(&p, 1, ms);
}

[[noreturn]] void frameLoop() {
  for (;;) {
    endIfSignalled();
    handleEvents();
    if (errorSeen) finishExit();
    const Pace pace = nextFramePace();
    switch (pace.action) {
      case PaceAction::Sleep:
        sleepUs(pace.waitUs);
        [[fallthrough]];
      case PaceAction::Draw:
        drawPacedFrame();
        break;
      case PaceAction::Wait:
      case PaceAction::Unseen:
        waitMs(pace.waitMs);
        break;
    }
  }
}

void printNoWindow(unsigned long id) {
  std::fprintf(stderr, "orvel: there is no window 0x%lx (%lu) on the display\n", id, id);
}
}  // namespace

bool drawingInGivenWindow() {
  return active;
}

void givenWindowSize(int& w, int& h) {
  w = width;
  h = height;
}

void swapGivenWindow() {
  glXSwapBuffers(display, drawn);
}

int runInGivenWindow(CommandLine& line) {
  display = XOpenDisplay(line.displayName);
  if (display == nullptr) {
    std::fprintf(stderr, "orvel: cannot open display %s\n", XDisplayName(line.displayName));
    return 1;
  }
  XSetErrorHandler(onXError);
  given = line.start.windowId;
  if (line.start.given == GivenWindow::Root) {
    const char* named = std::getenv("XSCREENSAVER_WINDOW");
    const PickedWindow picked = pickRootWindow(named, DefaultRootWindow(display));
    if (picked.pick == WindowPick::Unusable) {
      std::fprintf(stderr, "orvel: XSCREENSAVER_WINDOW is no window id: '%.64s'\n", named);
      return kUsageErrorStatus;
    }
    given = picked.id;
  }

  // Watched from before its size is read, so no resize falls in between.
  XWindowAttributes a{};
  XSelectInput(display, given, StructureNotifyMask);
  const Status found = XGetWindowAttributes(display, given, &a);
  XSync(display, False);
  if (found == 0 || errorSeen) {
    printNoWindow(given);
    return 1;
  }
  bool sameAsWindow = false;
  XVisualInfo* visual = visualFor(a, sameAsWindow);
  if (visual == nullptr) {
    std::fprintf(stderr, "orvel: the display has no double-buffered OpenGL visual\n");
    return 1;
  }

  // GLUT still keeps the clock and reports the screen; it opens no window.
  glutInit(&line.glutArgc, line.glutArgv);
  XSetErrorHandler(onXError);

  const bool direct = given == DefaultRootWindow(display) && sameAsWindow;
  drawn = direct ? given : makeChild(a, visual, sameAsWindow);
  GLXContext context = glXCreateContext(display, visual, nullptr, True);
  XFree(visual);
  if (context == nullptr || !glXMakeCurrent(display, drawn, context)) {
    std::fprintf(stderr, "orvel: cannot draw with OpenGL in window 0x%lx\n", given);
    return 1;
  }
  width = a.width;
  height = a.height;
  active = true;
  initialise();
  onReshape(width, height);
  frameLoop();
}
