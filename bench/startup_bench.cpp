// Start-up: from process start to the first swapped frame, orvel against a
// minimal GLUT program that opens the same kind of window and swaps once.
// Both run as whole processes, as users start them, with the swap shim
// preloaded (swap_shim.c), which ends each right after its first swap has
// reached the X server; the time is that of the whole process, spawn to
// exit. orvel's set-up (font and petal loading, the generated textures,
// the star fields, the first reset) and its first frame all fall inside.
//
// Beside them, in this process, the set-up work of our own that start-up
// includes (the two images loaded and uploaded, the three generated
// textures, the two star fields compiled): its share of the start-up says
// how much of orvel's extra time is ours and how much is the driver's first
// use of each drawing state (llvmpipe's shader variants). The same two
// programs also run with Mesa's shader cache off, as on a machine's very
// first run.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "bench_support.h"
#include "scene/star_field.h"
#include "textures/procedural.h"
#include "textures/texture_table.h"

extern char** environ;

namespace {

// The environment of every run: ours, with the shim preloaded in
// first-swap mode; a cold run also has Mesa's shader disk cache off, so
// that llvmpipe compiles every shader variant as on a machine's first run.
std::vector<char*>& environmentFor(bool cold) {
  static std::vector<std::string> env[2];
  static std::vector<char*> envp[2];
  if (envp[cold].empty()) {
    for (char** e = environ; *e != nullptr; ++e) {
      if (std::strncmp(*e, "LD_PRELOAD=", 11) != 0 && std::strncmp(*e, "ORVEL_SHIM_", 11) != 0 &&
          std::strncmp(*e, "MESA_SHADER_CACHE_DISABLE=", 26) != 0) {
        env[cold].emplace_back(*e);
      }
    }
    env[cold].emplace_back(std::string("LD_PRELOAD=") + ORVEL_SWAP_SHIM);
    env[cold].emplace_back("ORVEL_SHIM_MODE=first-swap");
    if (cold) env[cold].emplace_back("MESA_SHADER_CACHE_DISABLE=true");
    for (std::string& s : env[cold]) envp[cold].push_back(&s[0]);
    envp[cold].push_back(nullptr);
  }
  return envp[cold];
}

// Runs program to its first swap in the current folder (the assets);
// false if it did not end with status 0.
bool runToFirstSwap(const char* program, bool cold) {
  char* argv[] = {const_cast<char*>(program), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, program, nullptr, nullptr, argv, environmentFor(cold).data()) != 0) {
    return false;
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// orvel and the minimal program in pairs, alternating which goes first, so
// that the load of a shared machine falls on both alike; the figure is the
// median of the pairs' ratios.
void runStartupPairs(benchmark::State& state, bool cold) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> ratios;
  double orvelSeconds = 0, minimalSeconds = 0;
  bool orvelFirst = true;
  for (auto _ : state) {
    double times[2] = {0, 0};  // orvel, minimal
    for (int half = 0; half < 2; ++half) {
      const bool orvel = (half == 0) == orvelFirst;
      const Clock::time_point t0 = Clock::now();
      if (!runToFirstSwap(orvel ? ORVEL_BINARY : ORVEL_MINIMAL_GLUT, cold)) {
        state.SkipWithError("a program did not reach its first swap");
        return;
      }
      times[orvel ? 0 : 1] = std::chrono::duration<double>(Clock::now() - t0).count();
    }
    orvelFirst = !orvelFirst;
    orvelSeconds += times[0];
    minimalSeconds += times[1];
    ratios.push_back(times[0] / times[1]);
  }
  std::sort(ratios.begin(), ratios.end());
  const double n = static_cast<double>(ratios.size());
  state.counters["orvel/minimal"] = ratios[ratios.size() / 2];
  state.counters["orvelSeconds"] = orvelSeconds / n;
  state.counters["minimalSeconds"] = minimalSeconds / n;
}

void BM_StartupToFirstSwap(benchmark::State& state) {
  runStartupPairs(state, false);
}
void BM_StartupColdShaderCache(benchmark::State& state) {
  runStartupPairs(state, true);
}

// createTextures and the font load, on objects of the benchmark's own,
// deleted again, so that the system's texture table is left alone.
void BM_StartupSetUpWork(benchmark::State& state) {
  for (auto _ : state) {
    GLuint names[5] = {loadBmpTexture("font1.bmp", -1, 0, 0, 128), makeProceduralTexture(Blobs),
                       makeProceduralTexture(SoftSpot), makeProceduralTexture(SoftSpot),
                       loadBmpTexture("petal.bmp", -1, 0, 1, 256)};
    StarField ball, cube;
    ball.shape = 0;
    ball.outerRadius = 1.9f;
    ball.innerRadius = 0.0f;
    ball.build(500);
    cube.shape = 1;
    cube.outerRadius = 2.0f;
    cube.innerRadius = 1.9f;
    cube.build(500);
    glFinish();
    ball.destroy();
    cube.destroy();
    glDeleteTextures(5, names);
  }
}

BENCHMARK(BM_StartupSetUpWork)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartupToFirstSwap)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartupColdShaderCache)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

const bool kRatiosRegistered =
    orvelbench::addValue("start-up to first swap, orvel / minimal GLUT",
                         "BM_StartupToFirstSwap/iterations:3/real_time@orvel/minimal") &&
    orvelbench::addValue("start-up, cold shader cache, orvel / minimal GLUT",
                         "BM_StartupColdShaderCache/iterations:1/real_time@orvel/minimal") &&
    orvelbench::addRatio("start-up: our set-up work / minimal GLUT start-up",
                         "BM_StartupSetUpWork/real_time",
                         "BM_StartupToFirstSwap/iterations:3/real_time@minimalSeconds");

}  // namespace
