// The flower inside the very same drawFlower (flare, stem, thorns, state,
// spiral) with three petal emitters:
//   - buildPetal: the column and row terms once each, the petal computed
//     into client arrays and drawn with one glDrawArrays per strip;
//   - the immediate-mode petals the flower used before (the tests' reference
//     picture, gl/immediate_petal.h): the same arithmetic, three calls per
//     vertex;
//   - a baseline that draws the same vertices, computed beforehand, through
//     the very drawing of buildPetal (drawPetalStrips): no computation.
// The arrays against immediate mode run in alternating pairs and report the
// median of the pair ratios with its quartiles; under GALLIUM_NOOP=1 they
// say what the driver's CPU side pays for each form.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_support.h"
#include "gl/immediate_petal.h"
#include "scene/flower.h"
#include "scene/light.h"
#include "scene/petal.h"
#include "settings/controls.h"
#include "settings/look.h"

namespace {

// The baseline's petals: laid out once by fillPetalStrips, then drawn in
// call order, one recorded petal per buildPetal call of the frame.
std::vector<std::vector<PetalVertex>> recordedPetals;
size_t nextPetal = 0;

void recordPetal(float size, float spreadDegrees, float curl) {
  const int n = petalTessellation();
  std::vector<PetalVertex> strips(static_cast<size_t>(petalStripVertices(n)));
  fillPetalStrips(strips.data(), n, size, spreadDegrees, curl);
  recordedPetals.push_back(std::move(strips));
}

void precomputedPetal(float, float, float) {
  drawPetalStrips(recordedPetals[nextPetal++].data(), petalTessellation());
}

// A frame's scene state around the flower: reset, the view, the light.
// viewport is the picture's edge in pixels: the full 600 x 600 window, where
// filling the petals is part of the cost, or a few pixels, where almost all
// that is left is the vertex path (our arithmetic and the driver's), which
// is what the petal emitters differ in.
void prepare(int tessellation, int viewport) {
  orvelbench::resetWorld();
  look.tessellation = tessellation;
  controls.cameraMode = 1;  // a still camera: the same picture every time
  orvelbench::setSceneView();
  glViewport(0, 0, viewport, viewport);
  lightRig.position[0] = 2;
  lightRig.apply(0, 2, 0, 0, 1.0f);
}

void drawOnce(PetalBuilder petal) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  nextPetal = 0;
  drawFlowerWith(petal);
  glFinish();
}

void runFlower(benchmark::State& state, PetalBuilder petal) {
  const int tessellation = static_cast<int>(state.range(0));
  prepare(tessellation, static_cast<int>(state.range(1)));
  if (petal == precomputedPetal) {
    recordedPetals.clear();
    drawFlowerWith(recordPetal);  // once, outside the timing
  }
  for (auto _ : state) drawOnce(petal);
  state.counters["vertices"] =
      benchmark::Counter(static_cast<double>(20 * petalStripVertices(tessellation)));
}

void BM_DrawFlower(benchmark::State& state) {
  runFlower(state, buildPetal);
}
void BM_DrawFlowerPrecomputed(benchmark::State& state) {
  runFlower(state, precomputedPetal);
}

// Arrays and immediate mode in alternating pairs.
void BM_FlowerArraysVsImmediate(benchmark::State& state) {
  prepare(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  drawOnce(buildPetal);
  drawOnce(buildPetalImmediate);
  orvelbench::timePairs(
      state, "arrays", [] { drawOnce(buildPetal); }, "immediate",
      [] { drawOnce(buildPetalImmediate); });
}

// fillPetalStrips alone, for one petal of the default look (what every
// change of a petal's shape pays, per petal), in alternating pairs with
// the same strips filled from the formula evaluated whole at every vertex
// (petalVertexReference). No GL.
std::vector<PetalVertex> fillBuffer;
int fillTessellation = 10;
void fillOnce() {
  fillPetalStrips(fillBuffer.data(), fillTessellation, 0.9f, 70.0f, 0.6f);
  benchmark::DoNotOptimize(fillBuffer.data());
  benchmark::ClobberMemory();
}
void fillByFormula() {
  const int n = fillTessellation;
  PetalVertex* out = fillBuffer.data();
  for (int i = 0; i + 1 < n; ++i) {
    for (int j = 0; j <= n; ++j) {
      *out++ = petalVertexReference(j, i, n, 0.9f, 70.0f, 0.6f);
      *out++ = petalVertexReference(j, i + 1, n, 0.9f, 70.0f, 0.6f);
    }
  }
  benchmark::DoNotOptimize(fillBuffer.data());
  benchmark::ClobberMemory();
}
void BM_FillPetalStrips(benchmark::State& state) {
  fillTessellation = static_cast<int>(state.range(0));
  fillBuffer.assign(static_cast<size_t>(petalStripVertices(fillTessellation)), PetalVertex{});
  fillOnce();
  fillByFormula();
  orvelbench::timePairs(state, "fill", fillOnce, "formula", fillByFormula);
  state.counters["vertices"] = static_cast<double>(fillBuffer.size());
}
BENCHMARK(BM_FillPetalStrips)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// Arguments: tessellation, viewport edge.
void flowerArgs(benchmark::internal::Benchmark* b) {
  b->Args({10, 600})->Args({100, 600})->Args({100, 8});
  b->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(BM_DrawFlower)->Apply(flowerArgs);
BENCHMARK(BM_DrawFlowerPrecomputed)->Apply(flowerArgs);
BENCHMARK(BM_FlowerArraysVsImmediate)->Apply(flowerArgs)->MinTime(1.0);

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
};

struct PairedFigure {
  const char* label;
  const char* run;
};
constexpr PairedFigure kPaired[] = {
    {"flower, immediate / arrays, tessellation 10", "BM_FlowerArraysVsImmediate/10/600"},
    {"flower, immediate / arrays, tessellation 100", "BM_FlowerArraysVsImmediate/100/600"},
    {"flower, immediate / arrays, tessellation 100, 8 px", "BM_FlowerArraysVsImmediate/100/8"},
};

const bool kRatiosRegistered = [] {
  for (const FlowerRatio& r : kFlowerRatios) {
    orvelbench::addRatio(r.label, r.numerator, r.denominator);
  }
  static std::vector<std::string> texts;  // the registry keeps pointers
  texts.reserve(32);
  for (const PairedFigure& p : kPaired) {
    const std::string run = std::string(p.run) + "/min_time:1.000/real_time@";
    orvelbench::addMedianAndQuartiles(p.label,
                                      texts.emplace_back(run + "immediate/arrays").c_str());
  }
  for (const char* t : {"10", "100"}) {
    const std::string run = std::string("BM_FillPetalStrips/") + t + "/min_time:0.500@";
    orvelbench::addValue(
        texts.emplace_back(std::string("fillPetalStrips, petals a second, tessellation ") + t)
            .c_str(),
        texts.emplace_back(run + "fillFps").c_str());
    orvelbench::addMedianAndQuartiles(
        texts.emplace_back(std::string("fillPetalStrips, formula / fill, tessellation ") + t)
            .c_str(),
        texts.emplace_back(run + "formula/fill").c_str());
  }
  return true;
}();

}  // namespace
