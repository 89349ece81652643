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
