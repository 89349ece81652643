// The window seam's lookup of OpenGL entry points, apart from the rest of
// the seam: GLX's headers bring Xlib's macros (None among them), which the
// start options' names must not meet.
#include <GL/glx.h>

#include "core/window.h"

GlFunction lookUpGlFunction(const char* name) {
  return glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name));
}
