/* A preload library for whole-process measurements of a GLUT program,
 * which stays exactly as users run it: the shim only wraps glXSwapBuffers.
 *
 *   ORVEL_SHIM_MODE=first-swap  the process ends (status 0) right after its
 *                               first swap has reached the X server: the
 *                               start-up time is then the process's run time.
 *   ORVEL_SHIM_MODE=count       about once a second appends one line
 *                               "<seconds since the first swap> <swaps a
 *                               second since the last line>" to the file
 *                               named by ORVEL_SHIM_REPORT.
 * Without ORVEL_SHIM_MODE the shim only forwards. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef unsigned long GLXDrawable;
typedef void (*SwapFn)(Display*, GLXDrawable);

static double nowSeconds(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

static int mode = -1; /* 0 forward, 1 first-swap, 2 count */
static FILE* report = NULL;
static double firstSwap = 0, secondStart = 0;
static long swapsThisSecond = 0;

static void readMode(void) {
  const char* m = getenv("ORVEL_SHIM_MODE");
  mode = 0;
  if (m != NULL && strcmp(m, "first-swap") == 0) mode = 1;
  if (m != NULL && strcmp(m, "count") == 0) {
    const char* path = getenv("ORVEL_SHIM_REPORT");
    report = path != NULL ? fopen(path, "w") : NULL;
    mode = report != NULL ? 2 : 0;
  }
}

void glXSwapBuffers(Display* display, GLXDrawable drawable) {
  static SwapFn real = NULL;
  if (real == NULL) real = (SwapFn)dlsym(RTLD_NEXT, "glXSwapBuffers");
  if (mode < 0) readMode();
  real(display, drawable);
  if (mode == 1) {
    XSync(display, False);
    _exit(0);
  }
  if (mode == 2) {
    const double t = nowSeconds();
    if (firstSwap == 0) firstSwap = secondStart = t;
    ++swapsThisSecond;
    if (t - secondStart >= 1.0) {
      fprintf(report, "%.3f %.2f\n", t - firstSwap, swapsThisSecond / (t - secondStart));
      fflush(report);
      swapsThisSecond = 0;
      secondStart = t;
    }
  }
}
