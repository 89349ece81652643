// The trails copy (trailsCapture: glCopyTexSubImage2D of the finished
// picture into a power-of-two texture, before the swap) and its drawing back
// (trailsRestore: one textured window-sized quad), each against a plain copy
// of the window of the same size: glCopyPixels onto itself, and
// glReadPixels + glDrawPixels; and against the bare glCopyTexSubImage2D the
// capture is built around. glFinish ends every iteration of each.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "app/frame.h"
#include "app/overlay_projection.h"
#include "app/trails.h"
#include "bench_support.h"
#include "core/frame_state.h"

namespace {

// Each benchmark calls this before its timed loop, so all start from the same cleared window. The
// matrices it leaves current also decide where the glRasterPos2i(0, 0) calls below land.
void prepareWindow() {
  orvelbench::resetWorld();
  trailsReshape();
  beginOverlay();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void BM_TrailsCapture(benchmark::State& state) {
  prepareWindow();
  trailsCapture();  // allocates the texture once
  for (auto _ : state) {
    trailsCapture();
    // Waits for the copy to complete; without it an iteration could time little more than the
    // queueing of commands.
    glFinish();
  }
}

void BM_TrailsRestore(benchmark::State& state) {
  prepareWindow();
  // Gives the restore a captured picture to draw, outside the timed loop.
  trailsCapture();
  for (auto _ : state) {
    trailsRestore();
    glFinish();
  }
}

void BM_PlainCopyTexSubImage(benchmark::State& state) {
  prepareWindow();
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Doubling from 1 finds the smallest power of two that covers each side: a 1920 x 1080 window
  // gets 2048 x 2048, while a side of exactly 1024 stays 1024. The window-sized copy below
  // therefore always fits.
  int tw = 1, th = 1;
  while (tw < windowState.windowWidth) tw <<= 1;
  while (th < windowState.windowHeight) th <<= 1;
  // The null pointer allocates storage without uploading pixels, and doing it here keeps the
  // allocation out of the timing.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, tw, th, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
  for (auto _ : state) {
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, windowState.windowWidth,
                        windowState.windowHeight);
    glFinish();
  }
  glDeleteTextures(1, &texture);
}

void BM_CopyPixelsWindow(benchmark::State& state) {
  prepareWindow();
  // glCopyPixels writes at the raster position and does not advance it, so setting it once serves
  // every iteration.
  glRasterPos2i(0, 0);
  for (auto _ : state) {
    glCopyPixels(0, 0, windowState.windowWidth, windowState.windowHeight, GL_COLOR);
    glFinish();
  }
}

void BM_ReadAndDrawPixelsWindow(benchmark::State& state) {
  prepareWindow();
  // Four bytes per RGBA pixel, 8,294,400 for 1920 x 1080; the cast makes the whole product size_t
  // rather than int.
  std::vector<unsigned char> pixels(static_cast<size_t>(windowState.windowWidth) *
                                    windowState.windowHeight * 4);
  // Rows without padding, as the buffer's size assumes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glRasterPos2i(0, 0);
  for (auto _ : state) {
    glReadPixels(0, 0, windowState.windowWidth, windowState.windowHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    glDrawPixels(windowState.windowWidth, windowState.windowHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    glFinish();
  }
}

// The draw half alone, from a zero-filled buffer with no read-back: the counterpart of
// trailsRestore, which also only draws.
void BM_DrawPixelsWindow(benchmark::State& state) {
  prepareWindow();
  std::vector<unsigned char> pixels(static_cast<size_t>(windowState.windowWidth) *
                                    windowState.windowHeight * 4);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glRasterPos2i(0, 0);
  for (auto _ : state) {
    glDrawPixels(windowState.windowWidth, windowState.windowHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    glFinish();
  }
}

// UseRealTime measures wall time, which includes waiting in glFinish, and adds the "/real_time"
// suffix that the names below must match.
#define ORVEL_COPY_BENCH(fn) BENCHMARK(fn)->Unit(benchmark::kMicrosecond)->UseRealTime()
ORVEL_COPY_BENCH(BM_TrailsCapture);
ORVEL_COPY_BENCH(BM_TrailsRestore);
ORVEL_COPY_BENCH(BM_PlainCopyTexSubImage);
ORVEL_COPY_BENCH(BM_CopyPixelsWindow);
ORVEL_COPY_BENCH(BM_ReadAndDrawPixelsWindow);
ORVEL_COPY_BENCH(BM_DrawPixelsWindow);

// The initializer registers the ratios during static initialization; && stops at the first
// addRatio that returns false.
const bool kRatiosRegistered =
    orvelbench::addRatio("trails capture / glCopyPixels of the window",
                         "BM_TrailsCapture/real_time", "BM_CopyPixelsWindow/real_time") &&
    orvelbench::addRatio("trails capture / glReadPixels+glDrawPixels", "BM_TrailsCapture/real_time",
                         "BM_ReadAndDrawPixelsWindow/real_time") &&
    orvelbench::addRatio("trails capture / bare glCopyTexSubImage2D", "BM_TrailsCapture/real_time",
                         "BM_PlainCopyTexSubImage/real_time") &&
    orvelbench::addRatio("trails restore / glDrawPixels of the window",
                         "BM_TrailsRestore/real_time", "BM_DrawPixelsWindow/real_time");

}  // namespace
