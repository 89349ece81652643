#pragma once
// Shared support of the benchmarks: one real GLUT window whose context stays
// current for the whole run, with the system's start-up done once in the
// assets folder (bench_main.cpp), and ratios printed after all benchmarks.
//
// A benchmark file registers its benchmarks with BENCHMARK and, at static
// initialisation, the ratios it wants printed:
//   static const bool registered = orvelbench::addRatio(
//       "flower T=100 / baseline", "BM_Flower/100", "BM_Baseline/100");
// Each figure is the median real time over the repetitions (the main runs
// repetitions randomly interleaved, so slow drifts of the machine fall on
// every benchmark alike).

#include <benchmark/benchmark.h>

#include <vector>

namespace orvelbench {

constexpr int kWindowSize = 600;

// Prints numerator's time / denominator's time, by benchmark run name (the
// name with its arguments, "BM_Flower/100"). Returns true, for static use.
bool addRatio(const char* label, const char* numerator, const char* denominator);
// Prints (a - aBase) / (b - bBase): what one change adds on one path against
// what it adds on another, e.g. the help screen on a frame and on its replay.
bool addCostRatio(const char* label, const char* a, const char* aBase, const char* b,
                  const char* bBase);
// Prints how many times a second the named benchmark's iteration runs.
bool addRate(const char* label, const char* name);
// Prints a value as it is. Every name above may also be "run@counter": the
// counter of that run (its median over the repetitions), for figures a
// benchmark measures itself, such as ratios of paired runs.
bool addValue(const char* label, const char* name);
// Prints a median with its quartiles, "m (q1 to q3)", from the counters
// that setMedianAndQuartiles gave name ("run@counter").
bool addMedianAndQuartiles(const char* label, const char* name);
// Sets counter, counter_q1 and counter_q3 of state to the median and the
// quartiles of values (the ratios of paired runs); values is sorted.
void setMedianAndQuartiles(benchmark::State& state, const char* counter,
                           std::vector<double>& values);
// Times a and b in pairs, one pair per iteration of state, alternating
// which goes first so that the load of a shared machine falls on both
// alike. Sets the counters "<bName>/<aName>" (time of b over time of a:
// median and quartiles of the pairs), "<aName>Fps" and "<bName>Fps".
void timePairs(benchmark::State& state, const char* aName, void (*a)(), const char* bName,
               void (*b)());
// Runs check after start-up and before any benchmark (replays checked
// against the frames they stand for, and the like); for static use. A check
// that returns false has said why on stderr, and the run ends there with
// status 1: figures measured against a baseline that does not hold would
// mislead.
bool atStart(bool (*check)());

// The state start-up leaves: reset() and the frame state, window size as
// the reshape callback reported it.
void resetWorld();

// The frame driver's view for the scene: viewport, perspective and eye of
// a frame at the current settings, then the camera transform; the modelview
// is left holding it, as drawScene expects.
void setSceneView();

}  // namespace orvelbench
