// The lookup of OpenGL entry points for both window seam tables, apart
// from the rest: GLX's headers bring Xlib's macros (None among them),
// which the start options' names must not meet.
#include "platform/gl_functions.h"

#include <GL/glx.h>

GlFunction lookUpGlxFunction(const char* name) {
  return glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name));
}
