// The animated flare step: animateFlareTexture (the whole 128 x 128 image
// rebuilt, then uploaded with glTexSubImage2D), about 14 times a second,
// against a plain fill and upload of the very same image, and the image
// build on its own. glFinish ends every iteration of each, so the upload's
// cost is counted in full on both sides.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "bench_support.h"
#include "textures/flare_texture.h"
#include "textures/texture_table.h"

namespace {

constexpr int kFlareSize = 128;
constexpr size_t kFlareBytes = kFlareSize * kFlareSize * 4;

void BM_AnimateFlareTexture(benchmark::State& state) {
  for (auto _ : state) {
    animateFlareTexture(textureTable.flareTexture);
    glFinish();
  }
}

// The same image, already made: only the fill of the buffer and the upload.
// Static, like the flare's own image: heap buffers placed at a distance of
// a multiple of 4 KiB from each other or from the texture's storage ran up
// to ten times slower in some runs.
alignas(64) uint8_t made[kFlareBytes];
alignas(64) uint8_t buffer[kFlareBytes];

void BM_FlareFillAndUpload(benchmark::State& state) {
  FlareRays rays = flareRays;
  if (!rays.initialised) drawFlareRays(rays);
  buildFlareImage(rays, made);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (auto _ : state) {
    std::memcpy(buffer, made, kFlareBytes);
    benchmark::DoNotOptimize(buffer);
    glBindTexture(GL_TEXTURE_2D, textureTable.flareTexture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kFlareSize, kFlareSize, GL_RGBA, GL_UNSIGNED_BYTE,
                    buffer);
    glFinish();
  }
}

void BM_BuildFlareImage(benchmark::State& state) {
  FlareRays rays = flareRays;
  if (!rays.initialised) drawFlareRays(rays);
  for (auto _ : state) {
    buildFlareImage(rays, buffer);
    benchmark::DoNotOptimize(buffer);
  }
}

BENCHMARK(BM_AnimateFlareTexture)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_FlareFillAndUpload)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_BuildFlareImage)->Unit(benchmark::kMicrosecond)->UseRealTime();

const bool kRatiosRegistered =
    orvelbench::addRatio("flare step / plain fill and upload", "BM_AnimateFlareTexture/real_time",
                         "BM_FlareFillAndUpload/real_time") &&
    orvelbench::addRatio("flare image build / plain fill and upload",
                         "BM_BuildFlareImage/real_time", "BM_FlareFillAndUpload/real_time");

}  // namespace
