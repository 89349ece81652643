// Counts the calls that ask the X server about the window and wait for its
// answer: glutGet (whose window queries are a round trip each) and
// XGetWindowAttributes, through which GLUT and the given window ask. The
// definitions here come before the libraries' in the lookup, so every
// caller in the process reaches them, GLUT's own included; each passes the
// call on to the library's.
//
// Kept apart from the tests and from gl_support.h, which brings GoogleTest:
// Xlib's macros (None, Bool, Status) clash with GoogleTest's names.
#include <GL/freeglut.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

namespace gltest {
int glutGetCalls = 0;
int windowAttributeCalls = 0;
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
