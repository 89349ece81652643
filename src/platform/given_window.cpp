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
// desktop background is. Only when its visual cannot hold the frames is
// the child a top-level, kept under every other window for the same reason.
//
// The loop waits on the X connection, so the owner's resize and destroy,
// and a signal, are seen at once. Frames stop while Orvel's window cannot
// be seen, as they do for GLUT's: unmapped, inside an unmapped ancestor
// (which no event tells, so the map state is read at each wake), or fully
// covered. An X error is judged where it arrives: each set-up step syncs
// and fails aloud, unless the window went away meanwhile; in the loop "no
// such window" on the given window or Orvel's means the owner let it go,
// which ends the run quietly as the destroy does, and anything else is a
// fault. On the way out, whichever it is, the frames leave with the
// context: Orvel's window goes, or the root gets its own picture back.
#include "platform/given_window.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <bitset>
#include <cstdio>
#include <cstdlib>

#include "app/frame.h"
#include "app/startup.h"
#include "core/terminal_text.h"
#include "core/window.h"
#include "platform/command_line.h"
#include "platform/draw_limits.h"
#include "platform/gl_functions.h"
#include "platform/pacing.h"
#include "platform/saver_rules.h"
#include "platform/shell.h"
#include "platform/window.h"
#include "platform/x_connection.h"

// GLXBadDrawable is 2 in the GLX protocol (GL/glxproto.h, which needs X's
// wire types included before it).
static_assert(kBadWindowCode == BadWindow && kBadDrawableCode == BadDrawable,
              "the error codes are X's own");

namespace {
Display* display = nullptr;
Window given = 0;  // the owner's window
Window drawn = 0;  // where the frames go: our child inside it, or the root
GLXContext context = nullptr;
int width = 0;  // the given window's size, as the server last told it
int height = 0;
// What is drawn: the given window's size, within the driver's limits. A
// larger given window gets a child of the limits' size in its corner.
int drawnWidth = 0;
int drawnHeight = 0;
bool keepLowest = false;  // drawn is a top-level: kept under every other
bool fullyObscured = false;
int glxErrorBase = 0;
bool ending = false;  // the exit's own requests may meet a window gone

// The first X error since the last look, on either connection (GLUT's too).
bool errorSeen = false;
bool errorOnOurs = false;
XErrorEvent firstError{};

int onXError(Display* d, XErrorEvent* e) {
  if (ending || errorSeen) return 0;
  errorSeen = true;
  errorOnOurs = d == display;
  firstError = *e;
  return 0;
}

void describeError(char* text, int size) {
  XGetErrorText(firstError.display, firstError.error_code, text, size);
}

VisualTraits traitsOf(XVisualInfo* v) {
  VisualTraits t{};
  glXGetConfig(display, v, GLX_USE_GL, &t.useGl);
  glXGetConfig(display, v, GLX_RGBA, &t.rgba);
  glXGetConfig(display, v, GLX_DOUBLEBUFFER, &t.doubleBuffer);
  glXGetConfig(display, v, GLX_DEPTH_SIZE, &t.depthBits);
  t.windowDepth = v->depth;
  t.colourBits =
      static_cast<int>(std::bitset<64>(v->red_mask | v->green_mask | v->blue_mask).count());
  return t;
}

// The window's own visual when it holds the frames, else the screen's first
// TrueColor visual that does: never one with alpha planes, which an ARGB
// host's own visual has.
XVisualInfo* visualFor(const XWindowAttributes& a, bool& sameAsWindow) {
  XVisualInfo wanted{};
  wanted.visualid = XVisualIDFromVisual(a.visual);
  int count = 0;
  XVisualInfo* own = XGetVisualInfo(display, VisualIDMask, &wanted, &count);
  sameAsWindow = own != nullptr && visualHoldsFrames(traitsOf(own));
  if (sameAsWindow) return own;
  if (own != nullptr) XFree(own);
  wanted.screen = XScreenNumberOfScreen(a.screen);
  wanted.c_class = TrueColor;
  XVisualInfo* all = XGetVisualInfo(display, VisualScreenMask | VisualClassMask, &wanted, &count);
  wanted.visualid = 0;
  for (int i = 0; i < count && wanted.visualid == 0; ++i) {
    if (visualHoldsFrames(traitsOf(&all[i]))) wanted.visualid = all[i].visualid;
  }
  if (all != nullptr) XFree(all);
  if (wanted.visualid == 0) return nullptr;
  return XGetVisualInfo(display, VisualIDMask | VisualScreenMask, &wanted, &count);
}

Window makeChild(const XWindowAttributes& a, XVisualInfo* v, bool sameAsWindow) {
  const ChildPlacement place = placeChild(given == DefaultRootWindow(display));
  keepLowest = place.keepLowest;
  XSetWindowAttributes set{};
  set.colormap = sameAsWindow ? a.colormap : XCreateColormap(display, given, v->visual, AllocNone);
  set.background_pixel = 0;  // black until the first frame
  set.border_pixel = 0;
  set.event_mask = StructureNotifyMask | VisibilityChangeMask;
  // A top-level's child is no top-level: no window manager handles it, and
  // without input events of its own the owner still gets every key.
  set.override_redirect = place.overrideRedirect ? True : False;
  int w0 = a.width;
  int h0 = a.height;
  clampToLimits(w0, h0, currentDrawLimits());
  const Window w = XCreateWindow(
      display, given, 0, 0, static_cast<unsigned>(w0), static_cast<unsigned>(h0), 0, v->depth,
      InputOutput, v->visual,
      CWColormap | CWBackPixel | CWBorderPixel | CWEventMask | CWOverrideRedirect, &set);
  if (keepLowest) XLowerWindow(display, w);
  XMapWindow(display, w);
  return w;
}

// A round trip, so every error of the requests before it has arrived: the
// verdict on the set-up step just taken.
StepOutcome judgeStep(bool stepFailed) {
  XWindowAttributes a{};
  const bool stillThere = XGetWindowAttributes(display, given, &a) != 0;
  return judgeSetUpStep(stepFailed || errorSeen, stillThere);
}

// Whether the step may go on; else the status the run ends with, after one
// line when the window is still there.
bool stepDone(bool stepFailed, const char* what, int& status) {
  const StepOutcome outcome = judgeStep(stepFailed);
  if (outcome == StepOutcome::Done) return true;
  status = 0;
  if (outcome == StepOutcome::Failed) {
    char reason[128] = "";
    if (errorSeen) describeError(reason, sizeof reason);
    std::fprintf(stderr, "orvel: cannot draw in window 0x%lx: %s failed%s%s\n", given, what,
                 reason[0] != '\0' ? ": " : "", reason);
    status = 1;
  }
  return false;
}

// After the context lets go of it: Orvel's window goes, and the server
// paints what it covered; drawn on directly, the root paints its own
// background again and tells its owners to redraw.
void leaveWindow() {
  if (display == nullptr) return;
  ending = true;
  glXMakeCurrent(display, None, nullptr);
  if (context != nullptr) glXDestroyContext(display, context);
  if (drawn == given) {
    XClearArea(display, drawn, 0, 0, 0, 0, True);
  } else {
    XDestroyWindow(display, drawn);
  }
  XSync(display, False);
}

// Orvel's window is viewable only while it, the given window and every
// ancestor are mapped.
bool drawnViewable() {
  XWindowAttributes a{};
  return XGetWindowAttributes(display, drawn, &a) != 0 && a.map_state == IsViewable;
}

void followGivenSize() {
  drawnWidth = width;
  drawnHeight = height;
  if (drawn != given) {
    clampToLimits(drawnWidth, drawnHeight, currentDrawLimits());
    XResizeWindow(display, drawn, static_cast<unsigned>(drawnWidth),
                  static_cast<unsigned>(drawnHeight));
  }
  onReshape(drawnWidth, drawnHeight);
}

void handleEvents() {
  bool lower = false;
  while (XPending(display) > 0) {
    XEvent e;
    XNextEvent(display, &e);
    if (e.type == DestroyNotify &&
        (e.xdestroywindow.window == given || e.xdestroywindow.window == drawn)) {
      finishExit();
    } else if (e.type == ConfigureNotify && e.xconfigure.window == given) {
      if (e.xconfigure.width == width && e.xconfigure.height == height) continue;
      width = e.xconfigure.width;
      height = e.xconfigure.height;
      followGivenSize();
    } else if (e.type == ConfigureNotify && keepLowest) {
      lower = lower || lowerAgain(drawn, e.xconfigure.window, e.xconfigure.above == None);
    } else if (e.type == CirculateNotify && keepLowest) {
      lower = lower || lowerAgain(drawn, e.xcirculate.window, e.xcirculate.place == PlaceOnBottom);
    } else if (e.type == VisibilityNotify && e.xvisibility.window == drawn) {
      fullyObscured = e.xvisibility.state == VisibilityFullyObscured;
    }
  }
  // Once a pass: two windows that each want the bottom lower in turn at the
  // frame rate, not as fast as the server allows.
  if (lower) XLowerWindow(display, drawn);
}

void endOnError() {
  if (!errorSeen) return;
  const LoopError e{firstError.error_code, errorOnOurs ? firstError.resourceid : 0};
  const LoopErrorEnd end = loopErrorEnd(e, glxErrorBase, given, drawn);
  if (end.reported) {
    char reason[128];
    describeError(reason, sizeof reason);
    std::fprintf(stderr, "orvel: X error while drawing in window 0x%lx: %s (request %d.%d)\n",
                 given, reason, firstError.request_code, firstError.minor_code);
  }
  shutdown();
  std::exit(end.status);
}

// Waits for an X event, a signal (which cuts poll short) or the time. An
// event a reply brought in is already queued: poll would not see it.
void waitMs(int ms) {
  if (XEventsQueued(display, QueuedAlready) > 0) return;
  pollfd p{ConnectionNumber(display), POLLIN, 0};
  poll(&p, 1, ms);
}

[[noreturn]] void frameLoop() {
  for (;;) {
    endIfSignalled();
    handleEvents();
    const bool viewable = drawn == DefaultRootWindow(display) || drawnViewable();
    endOnError();
    setGivenWindowSeen(givenWindowSeen(viewable, fullyObscured));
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

// The window seam's table for the given window: the cursor, the pointer,
// the window's size and state are the owner's, so those requests are not
// carried out; the loop draws every frame that comes due, so there is no
// redisplay to ask for. GLUT still keeps the clock and reports the screen.
int neverFullScreen() {
  return 0;
}
void ownersCursor(int) {}
void ownersPointer(int, int) {}
void ownersSize(int, int) {}
void ownersState() {}
void swapGiven() {
  glXSwapBuffers(display, drawn);
}
int glutClockMs() {
  return glutGet(GLUT_ELAPSED_TIME);
}

const WindowSeam kGivenWindow = {neverFullScreen, ownersCursor, ownersPointer,  ownersSize,
                                 ownersState,     ownersState,  ownersState,    swapGiven,
                                 ownersState,     glutClockMs,  glutScreenSize, lookUpGlxFunction};
}  // namespace

namespace {
// What a set-up step returns when the run goes on; any other value is the
// status to end with, its line already on stderr.
constexpr int kGoOn = -1;

// Opens the display and finds the window to draw in: the one named, or for
// --root the daemon's (XSCREENSAVER_WINDOW) or the root.
int openGivenWindow(CommandLine& line) {
  display = openDisplayOrSay(line.displayName);
  if (display == nullptr) return 1;
  XSetErrorHandler(onXError);
  given = line.start.windowId;
  if (line.start.given == GivenWindow::Root) {
    const char* named = std::getenv("XSCREENSAVER_WINDOW");
    const PickedWindow picked = pickRootWindow(named, DefaultRootWindow(display));
    if (picked.pick == WindowPick::Unusable) {
      char quoted[kQuotedCapacity];
      quoteForTerminal(quoted, sizeof quoted, named);
      std::fprintf(stderr, "orvel: XSCREENSAVER_WINDOW is no window id: '%s'\n", quoted);
      return kUsageErrorStatus;
    }
    given = picked.id;
  }
  return kGoOn;
}

// A test seam, not an option: ORVEL_TEST_CHILD_OF_ROOT (any value) takes the
// path of a root whose visual cannot hold the frames, a child of the root
// kept under every other window, which no test server's root offers.
bool childOfRootWanted() {
  return std::getenv("ORVEL_TEST_CHILD_OF_ROOT") != nullptr;
}

// Draws in the given window itself where it is the root with a usable
// visual, else in a child of Orvel's own; then the context, made current.
int makeDrawing(const XWindowAttributes& a, XVisualInfo* visual, bool sameAsWindow) {
  int status = 0;
  const Window root = DefaultRootWindow(display);
  if (given == root && sameAsWindow && !childOfRootWanted()) {
    drawn = given;
    XSelectInput(display, root, StructureNotifyMask | VisibilityChangeMask);
  } else {
    drawn = makeChild(a, visual, sameAsWindow);
    // Siblings of a top-level are followed for the stacking.
    if (keepLowest) XSelectInput(display, root, StructureNotifyMask | SubstructureNotifyMask);
    if (!stepDone(false, "making Orvel's window inside it", status)) return status;
  }
  context = glXCreateContext(display, visual, nullptr, True);
  if (!stepDone(context == nullptr, "making an OpenGL context", status)) return status;
  const bool current = glXMakeCurrent(display, drawn, context) != 0;
  if (!stepDone(!current, "making the OpenGL context current", status)) return status;
  return kGoOn;
}
}  // namespace

int runInGivenWindow(CommandLine& line) {
  const int opened = openGivenWindow(line);
  if (opened != kGoOn) return opened;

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
  int glxEventBase = 0;
  if (!glXQueryExtension(display, &glxErrorBase, &glxEventBase)) glxErrorBase = 0;

  // GLUT still keeps the clock and reports the screen; it opens no window.
  glutInit(&line.glutArgc, line.glutArgv);
  XSetErrorHandler(onXError);
  endOnLostConnection();

  const int made = makeDrawing(a, visual, sameAsWindow);
  XFree(visual);
  if (made != kGoOn) return made;
  std::atexit(leaveWindow);

  readDrawLimits();
  width = a.width;
  height = a.height;
  installWindowSeam(kGivenWindow);
  initialise();
  followGivenSize();
  startNotingEndSignals();
  frameLoop();
}
