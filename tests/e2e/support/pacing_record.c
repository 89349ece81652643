/* Preloaded into a capped run, the record of its pacing as the process
 * itself decided it: for every sleep the main thread asks for (nanosleep,
 * or poll or select with a timeout), one line
 *
 *   <clock read last before it, us> <sleep asked for, us> <last swap, us>
 *
 * all on the process's own CLOCK_MONOTONIC, appended to the file named by
 * ORVEL_PACING_RECORD. The clock read last before a sleep is the pacing's
 * own "now": the decision reads the clock and then sleeps, so what the
 * decision aimed at is that reading plus the sleep, whatever the machine's
 * load did to when the call ran or returned. The run is otherwise exactly
 * as users run it: every call is passed on. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/select.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

typedef unsigned long GLXDrawable;
typedef struct _XDisplay Display;

static FILE* record = NULL;
static int64_t lastRead = -1, lastSwap = -1;

static int mainThread(void) {
  return syscall(SYS_gettid) == getpid();
}

static int64_t us(const struct timespec* t) {
  return (int64_t)t->tv_sec * 1000000 + t->tv_nsec / 1000;
}

static void note(int64_t askedUs) {
  if (!mainThread() || lastRead < 0 || lastSwap < 0) return;
  if (record == NULL) {
    const char* path = getenv("ORVEL_PACING_RECORD");
    if (path == NULL || (record = fopen(path, "a")) == NULL) return;
    setvbuf(record, NULL, _IOLBF, 0);
  }
  fprintf(record, "%lld %lld %lld\n", (long long)lastRead, (long long)askedUs, (long long)lastSwap);
}

int clock_gettime(clockid_t id, struct timespec* t) {
  static int (*real)(clockid_t, struct timespec*) = NULL;
  if (real == NULL) real = (int (*)(clockid_t, struct timespec*))dlsym(RTLD_NEXT, "clock_gettime");
  const int r = real(id, t);
  if (r == 0 && id == CLOCK_MONOTONIC && mainThread()) lastRead = us(t);
  return r;
}

static int64_t monotonicNow(void) {
  struct timespec t;
  static int (*real)(clockid_t, struct timespec*) = NULL;
  if (real == NULL) real = (int (*)(clockid_t, struct timespec*))dlsym(RTLD_NEXT, "clock_gettime");
  real(CLOCK_MONOTONIC, &t);
  return us(&t);
}

int nanosleep(const struct timespec* asked, struct timespec* left) {
  static int (*real)(const struct timespec*, struct timespec*) = NULL;
  if (real == NULL)
    real = (int (*)(const struct timespec*, struct timespec*))dlsym(RTLD_NEXT, "nanosleep");
  note(us(asked));
  return real(asked, left);
}

int poll(struct pollfd* fds, nfds_t count, int timeoutMs) {
  static int (*real)(struct pollfd*, nfds_t, int) = NULL;
  if (real == NULL) real = (int (*)(struct pollfd*, nfds_t, int))dlsym(RTLD_NEXT, "poll");
  if (timeoutMs > 0) note((int64_t)timeoutMs * 1000);
  return real(fds, count, timeoutMs);
}

/* GLUT's main loop waits for its next timer in select(). */
int select(int count, fd_set* reads, fd_set* writes, fd_set* errors, struct timeval* timeout) {
  static int (*real)(int, fd_set*, fd_set*, fd_set*, struct timeval*) = NULL;
  if (real == NULL)
    real = (int (*)(int, fd_set*, fd_set*, fd_set*, struct timeval*))dlsym(RTLD_NEXT, "select");
  if (timeout != NULL && (timeout->tv_sec > 0 || timeout->tv_usec > 0)) {
    note((int64_t)timeout->tv_sec * 1000000 + timeout->tv_usec);
  }
  return real(count, reads, writes, errors, timeout);
}

void glXSwapBuffers(Display* display, GLXDrawable drawable) {
  static void (*real)(Display*, GLXDrawable) = NULL;
  if (real == NULL) real = (void (*)(Display*, GLXDrawable))dlsym(RTLD_NEXT, "glXSwapBuffers");
  if (mainThread()) lastSwap = monotonicNow();
  real(display, drawable);
}
