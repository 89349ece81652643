// Start-up: from process start to the first swapped frame, orvel against a
// minimal GLUT program that opens the same kind of window and swaps once.
// Both run as whole processes, as users start them, with the swap shim
// preloaded (swap_shim.c), which ends each right after its first swap has
// reached the X server; the time is that of the whole process, spawn to
// exit. orvel's set-up (font and petal loading, the generated textures,
// the star fields, the first reset) and its first frame all fall inside.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench_support.h"

extern char** environ;

namespace {

// Runs program to its first swap in the current folder (the assets);
// false if it did not end with status 0.
bool runToFirstSwap(const char* program) {
  static std::vector<std::string> env;
  static std::vector<char*> envp;
  if (envp.empty()) {
    for (char** e = environ; *e != nullptr; ++e) {
      if (std::strncmp(*e, "LD_PRELOAD=", 11) != 0 && std::strncmp(*e, "ORVEL_SHIM_", 11) != 0) {
        env.emplace_back(*e);
      }
    }
    env.emplace_back(std::string("LD_PRELOAD=") + ORVEL_SWAP_SHIM);
    env.emplace_back("ORVEL_SHIM_MODE=first-swap");
    for (std::string& s : env) envp.push_back(&s[0]);
    envp.push_back(nullptr);
  }
  char* argv[] = {const_cast<char*>(program), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, program, nullptr, nullptr, argv, envp.data()) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_StartupToFirstSwap(benchmark::State& state, const char* program) {
  for (auto _ : state) {
    if (!runToFirstSwap(program)) {
      state.SkipWithError("the program did not reach its first swap");
      return;
    }
  }
}

BENCHMARK_CAPTURE(BM_StartupToFirstSwap, orvel, ORVEL_BINARY)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_StartupToFirstSwap, minimal_glut, ORVEL_MINIMAL_GLUT)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

const bool kRatiosRegistered =
    orvelbench::addRatio("start-up to first swap, orvel / minimal GLUT",
                         "BM_StartupToFirstSwap/orvel/iterations:3/real_time",
                         "BM_StartupToFirstSwap/minimal_glut/iterations:3/real_time");

}  // namespace
