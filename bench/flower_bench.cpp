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
void prepare(int tessellation) {
  orvelbench::resetWorld();
  settings.tessellation = tessellation;
  settings.cameraMode = 1;  // a still camera: the same picture every time
  orvelbench::setSceneView();
  lightRig.position[0] = 2;
  lightRig.apply(0, 2, 0, 0, 1.0f);
}

void runFlower(benchmark::State& state, PetalBuilder petal) {
  prepare(static_cast<int>(state.range(0)));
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
      benchmark::Counter(static_cast<double>(20 * 2 * (state.range(0) + 1) * (state.range(0) - 1)));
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

BENCHMARK(BM_DrawFlower)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawFlowerStraightforward)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_DrawFlowerPrecomputed)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

const bool kRatiosRegistered =
    orvelbench::addRatio("drawFlower / precomputed, tessellation 10", "BM_DrawFlower/10/real_time",
                         "BM_DrawFlowerPrecomputed/10/real_time") &&
    orvelbench::addRatio("drawFlower / precomputed, tessellation 100",
                         "BM_DrawFlower/100/real_time", "BM_DrawFlowerPrecomputed/100/real_time") &&
    orvelbench::addRatio("straightforward / precomputed, tessellation 10",
                         "BM_DrawFlowerStraightforward/10/real_time",
                         "BM_DrawFlowerPrecomputed/10/real_time") &&
    orvelbench::addRatio("straightforward / precomputed, tessellation 100",
                         "BM_DrawFlowerStraightforward/100/real_time",
                         "BM_DrawFlowerPrecomputed/100/real_time");

}  // namespace
