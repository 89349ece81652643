// The X connection's own failures.
#include "platform/x_connection.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "core/terminal_text.h"
#include "platform/command_line.h"

static_assert(kGeometryWidth == WidthValue && kGeometryHeight == HeightValue,
              "the geometry's bits are Xlib's own");

namespace {
// Xlib calls the handler again when anything on the way out touches the
// dead connection; the line is said once.
bool lostReported = false;

int onLostConnection(Display* d) {
  if (!lostReported) {
    lostReported = true;
    char quoted[kQuotedCapacity];
    quoteForTerminal(quoted, sizeof quoted, DisplayString(d));
    std::fprintf(stderr, "orvel: lost the connection to the X server %s\n", quoted);
  }
  // Not exit(): the handlers at exit (GLUT's, the driver's) would talk to
  // the server that is gone, and Xlib would be back here.
  _exit(1);
}
}  // namespace

Display* openDisplayOrSay(const char* name) {
  Display* d = XOpenDisplay(name);
  if (d == nullptr) {
    char quoted[kQuotedCapacity];
    quoteForTerminal(quoted, sizeof quoted, XDisplayName(name));
    std::fprintf(stderr, "orvel: cannot open display '%s'\n", quoted);
  }
  return d;
}

bool displayOpens(const char* name) {
  Display* probe = openDisplayOrSay(name);
  if (probe != nullptr) XCloseDisplay(probe);
  return probe != nullptr;
}

void endOnLostConnection() {
  XSetIOErrorHandler(onLostConnection);
  // A server that goes while a frame is being sent meets the write before
  // any read sees the end, and a write to the dead socket raises SIGPIPE,
  // which would end the run unexplained. Ignored, the write fails and the
  // handler above says why.
  std::signal(SIGPIPE, SIG_IGN);
}

bool readGeometry(const char* value, char* error, int errorSize) {
  int x = 0;
  int y = 0;
  unsigned width = 0;
  unsigned height = 0;
  const int mask = XParseGeometry(value, &x, &y, &width, &height);
  return geometryUsable(value, mask, width, height, error, errorSize);
}
