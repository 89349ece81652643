// Linked only into the sanitizer build's program (ORVEL_SANITIZE), so that
// it runs by hand as it runs under the tests: LeakSanitizer's report at the
// end (Esc, q, SIGTERM) names Orvel's leaks and not the GL stack's.
//
// Two things stand in the way. The driver, GLU, GLUT and Xlib keep
// allocations until the process ends: the suppressions of tests/lsan.supp,
// compiled in (ORVEL_LSAN_SUPPRESSIONS), name them by library. And Mesa
// unloads its driver when the display closes, before the leak check, which
// then sees the driver's allocations in unknown modules that no library
// name matches: so the driver is loaded here first, never to be unloaded.
// Mesa's own load finds it already there (its other names on Debian are
// links to the same file, which the loader counts as one).
#include <dlfcn.h>
#include <glob.h>

#include "platform/sanitizer_suppressions.h"  // generated from tests/lsan.supp

extern "C" const char* __lsan_default_suppressions() {
  return kLsanSuppressions;
}
// The list of suppressions used would be a report of its own at every end.
// LSAN_OPTIONS still decides over both.
extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}

namespace {
struct DriverPin {
  DriverPin() {
    glob_t found;
    if (glob("/usr/lib*/{*/,}dri/swrast_dri.so", GLOB_BRACE, nullptr, &found) == 0) {
      for (size_t i = 0; i < found.gl_pathc; ++i) {
        dlopen(found.gl_pathv[i], RTLD_LAZY | RTLD_GLOBAL | RTLD_NODELETE);
      }
    }
    globfree(&found);
  }
};
const DriverPin driverPin;
}  // namespace
