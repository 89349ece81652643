// Counts the calls that ask the X server about the window and wait for its
// answer: glutGet (whose window queries are a round trip each) and
// XGetWindowAttributes, through which GLUT and the given window ask; and
// every reply Xlib waits for, whatever the request. The
// definitions here come before the libraries' in the lookup, so every
// caller in the process reaches them, GLUT's own included; each passes the
// call on to the library's.
//
// Kept apart from the tests and from gl_support.h, which brings GoogleTest:
// Xlib's macros (None, Bool, Status) clash with GoogleTest's names.
#include <GL/freeglut.h>
#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#include <dlfcn.h>

namespace gltest {
int glutGetCalls = 0;
int windowAttributeCalls = 0;
int serverReplies = 0;
int geometryQueries = 0;
}  // namespace gltest

extern "C" int glutGet(GLenum query) {
  using Real = int (*)(GLenum);
  static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "glutGet"));
  ++gltest::glutGetCalls;
  return real(query);
}

extern "C" Status XGetWindowAttributes(Display* display, Window window,
                                       XWindowAttributes* attributes) {
  using Real = Status (*)(Display*, Window, XWindowAttributes*);
  static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "XGetWindowAttributes"));
  ++gltest::windowAttributeCalls;
  return real(display, window, attributes);
}

// Every request of Xlib's that waits for the server's answer waits in
// _XReply: a count of all the round trips made through Xlib, whoever asks.
extern "C" Status _XReply(Display* display, xReply* reply, int extra, Bool discard) {
  using Real = Status (*)(Display*, xReply*, int, Bool);
  static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "_XReply"));
  ++gltest::serverReplies;
  return real(display, reply, extra, discard);
}

extern "C" Status XGetGeometry(Display* display, Drawable drawable, Window* root, int* x, int* y,
                               unsigned* width, unsigned* height, unsigned* border,
                               unsigned* depth) {
  using Real = Status (*)(Display*, Drawable, Window*, int*, int*, unsigned*, unsigned*, unsigned*,
                          unsigned*);
  static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "XGetGeometry"));
  ++gltest::geometryQueries;
  return real(display, drawable, root, x, y, width, height, border, depth);
}
