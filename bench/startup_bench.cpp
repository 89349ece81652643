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

void runStartups(benchmark::State& state, const char* program, bool cold) {
  for (auto _ : state) {
    if (!runToFirstSwap(program, cold)) {
      state.SkipWithError("the program did not reach its first swap");
      return;
    }
  }
}

void BM_StartupToFirstSwap(benchmark::State& state, const char* program) {
  runStartups(state, program, false);
}

void BM_StartupColdShaderCache(benchmark::State& state, const char* program) {
  runStartups(state, program, true);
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
BENCHMARK_CAPTURE(BM_StartupToFirstSwap, orvel, ORVEL_BINARY)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_StartupColdShaderCache, orvel, ORVEL_BINARY)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_StartupColdShaderCache, minimal_glut, ORVEL_MINIMAL_GLUT)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_StartupToFirstSwap, minimal_glut, ORVEL_MINIMAL_GLUT)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

const bool kRatiosRegistered =
    orvelbench::addRatio("start-up to first swap, orvel / minimal GLUT",
                         "BM_StartupToFirstSwap/orvel/iterations:3/real_time",
                         "BM_StartupToFirstSwap/minimal_glut/iterations:3/real_time") &&
    orvelbench::addRatio("start-up, cold shader cache, orvel / minimal GLUT",
                         "BM_StartupColdShaderCache/orvel/iterations:1/real_time",
                         "BM_StartupColdShaderCache/minimal_glut/iterations:1/real_time") &&
    orvelbench::addRatio("start-up: our set-up work / minimal GLUT start-up",
                         "BM_StartupSetUpWork/real_time",
                         "BM_StartupToFirstSwap/minimal_glut/iterations:3/real_time");

}  // namespace
