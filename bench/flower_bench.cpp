// The flower, three ways, inside the very same drawFlower (flare, stem,
// thorns, state, spiral): with buildPetal, which evaluates the column and
// row terms once each; with the straightforward per-vertex formula; and
// with a baseline that submits the same vertices, computed beforehand, in
// immediate mode with no computation at all. The ratios against the
// baseline say what the petal arithmetic costs on top of the OpenGL work.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_support.h"
#include "scene/flower.h"
#include "scene/light.h"
#include "scene/petal.h"
#include "settings/settings.h"

namespace {

// The baseline's petals: recorded once from the formula, then replayed in
// call order, one recorded petal per buildPetal call of the frame.
std::vector<std::vector<PetalVertex>> recordedPetals;
size_t nextPetal = 0;

void recordPetal(float size, float spreadDegrees, float curl) {
  const int n = petalTessellation();
  std::vector<PetalVertex> strips;
  for (int i = 0; i + 1 < n; ++i) {
    for (int j = 0; j <= n; ++j) {
      strips.push_back(petalVertexReference(j, i, n, size, spreadDegrees, curl));
      strips.push_back(petalVertexReference(j, i + 1, n, size, spreadDegrees, curl));
    }
  }
  recordedPetals.push_back(std::move(strips));
}

void replayPetal(float, float, float) {
  const int n = petalTessellation();
  const std::vector<PetalVertex>& petal = recordedPetals[nextPetal++];
  const PetalVertex* v = petal.data();
  const int perStrip = 2 * (n + 1);
  glEnable(GL_NORMALIZE);
  for (int i = 0; i + 1 < n; ++i) {
    glBegin(GL_TRIANGLE_STRIP);
    for (int k = 0; k < perStrip; ++k, ++v) {
      glNormal3fv(v->normal);
      glTexCoord2fv(v->texCoord);
      glVertex3fv(v->position);
    }
    glEnd();
  }
  glDisable(GL_NORMALIZE);
}

// A frame's scene state around the flower: reset, the view, the light.
// viewport is the picture's edge in pixels: the full 600 x 600 window, where
// filling the petals is part of the cost, or a few pixels, where almost all
// that is left is the vertex path (our arithmetic and the driver's
// immediate mode), which is what the petal builders differ in.
void prepare(int tessellation, int viewport) {
  orvelbench::resetWorld();
  settings.tessellation = tessellation;
  settings.cameraMode = 1;  // a still camera: the same picture every time
  orvelbench::setSceneView();
  glViewport(0, 0, viewport, viewport);
  lightRig.position[0] = 2;
  lightRig.apply(0, 2, 0, 0, 1.0f);
}

void runFlower(benchmark::State& state, PetalBuilder petal) {
  const int tessellation = static_cast<int>(state.range(0));
  prepare(tessellation, static_cast<int>(state.range(1)));
  if (petal == replayPetal) {
    recordedPetals.clear();
    drawFlowerWith(recordPetal);  // the formula, once, outside the timing
  }
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    nextPetal = 0;
    drawFlowerWith(petal);
    glFinish();
  }
  state.counters["vertices"] =
      benchmark::Counter(static_cast<double>(20 * 2 * (tessellation + 1) * (tessellation - 1)));
}

void BM_DrawFlower(benchmark::State& state) {
  runFlower(state, buildPetal);
}
void BM_DrawFlowerStraightforward(benchmark::State& state) {
  runFlower(state, buildPetalReference);
}
void BM_DrawFlowerPrecomputed(benchmark::State& state) {
  runFlower(state, replayPetal);
}

// Arguments: tessellation, viewport edge.
void flowerArgs(benchmark::internal::Benchmark* b) {
  b->Args({10, 600})->Args({100, 600})->Args({100, 8});
  b->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(BM_DrawFlower)->Apply(flowerArgs);
BENCHMARK(BM_DrawFlowerStraightforward)->Apply(flowerArgs);
BENCHMARK(BM_DrawFlowerPrecomputed)->Apply(flowerArgs);

struct FlowerRatio {
  const char* label;
  const char* numerator;
  const char* denominator;
};
constexpr FlowerRatio kFlowerRatios[] = {
    {"drawFlower / precomputed, tessellation 10", "BM_DrawFlower/10/600/real_time",
     "BM_DrawFlowerPrecomputed/10/600/real_time"},
    {"drawFlower / precomputed, tessellation 100", "BM_DrawFlower/100/600/real_time",
     "BM_DrawFlowerPrecomputed/100/600/real_time"},
    {"drawFlower / precomputed, tessellation 100, 8 px", "BM_DrawFlower/100/8/real_time",
     "BM_DrawFlowerPrecomputed/100/8/real_time"},
    {"straightforward / precomputed, tessellation 10",
     "BM_DrawFlowerStraightforward/10/600/real_time", "BM_DrawFlowerPrecomputed/10/600/real_time"},
    {"straightforward / precomputed, tessellation 100",
     "BM_DrawFlowerStraightforward/100/600/real_time",
     "BM_DrawFlowerPrecomputed/100/600/real_time"},
    {"straightforward / precomputed, tessellation 100, 8 px",
     "BM_DrawFlowerStraightforward/100/8/real_time", "BM_DrawFlowerPrecomputed/100/8/real_time"},
};

const bool kRatiosRegistered = [] {
  for (const FlowerRatio& r : kFlowerRatios) {
    orvelbench::addRatio(r.label, r.numerator, r.denominator);
  }
  return true;
}();

}  // namespace
