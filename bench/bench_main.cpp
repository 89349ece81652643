// The benchmarks' main: opens one real GLUT window, runs the system's
// start-up in the assets folder, runs every registered benchmark with
// randomly interleaved repetitions, then prints the registered ratios.
#include <GL/freeglut.h>
#include <GL/glu.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/frame_rules.h"
#include "app/reset.h"
#include "app/startup.h"
#include "bench_support.h"
#include "core/frame_state.h"
#include "core/window.h"
#include "core/window_geometry.h"
#include "platform/shell.h"
#include "platform/window.h"
#include "scene/camera.h"
#include "settings/look.h"

namespace orvelbench {
namespace {

// kind 0: numerator / denominator; 1: (a - aBase) / (b - bBase); 2: a rate;
// 3: a counter's value as it is; 4: a counter's median with its quartiles.
struct Ratio {
  // Kind 1 uses all four names, kind 0 only numerator and denominator. Kinds 2 to 4 look up
  // numerator alone and leave the rest empty.
  std::string label, numerator, denominator;
  int kind = 0;
  std::string aBase, bBase;
};

// A function-local static is built on first use, so registrations made during static
// initialisation of other source files find a constructed vector whatever the order of
// initialisation.
std::vector<Ratio>& ratios() {
  static std::vector<Ratio> all;
  return all;
}

std::vector<bool (*)()>& startChecks() {
  static std::vector<bool (*)()> all;
  return all;
}

// Keeps the console output and remembers each run's time: the median
// aggregate when there are repetitions, otherwise the single run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Files each successful run under its run name, which carries no aggregate suffix, so a median
  // is found by the same key as a single run.
  void ReportRuns(const std::vector<Run>& runs) override {
    benchmark::ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string name = run.run_name.str();
      // In seconds, so that rates need no unit.
      const double seconds =
          run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      // Mean, deviation and other aggregates share the run name, so without this skip they would
      // land in single_ as if they were plain runs.
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      std::map<std::string, double>& into = median ? medians_ : single_;
      into[name] = seconds;
      // Counters by "name@counter", for figures a benchmark measures itself.
      for (const auto& [counter, value] : run.counters) into[name + "@" + counter] = value.value;
    }
  }

  // Medians win over single runs. When neither map holds the name, out is left untouched and the
  // caller must go by the return value.
  bool timeOf(const std::string& name, double& out) const {
    auto m = medians_.find(name);
    if (m != medians_.end()) {
      out = m->second;
      return true;
    }
    auto s = single_.find(name);
    if (s != single_.end()) {
      out = s->second;
      return true;
    }
    return false;
  }

 private:
  std::map<std::string, double> medians_, single_;
};

// GLUT needs a display callback before it processes events for a window; an empty one keeps the
// event pump from drawing anything itself.
void displayNothing() {}

}  // namespace

// The texts are copied into strings here, so the arguments need to live only until the call
// returns; none may be null.
bool addRatio(const char* label, const char* numerator, const char* denominator) {
  ratios().push_back({label, numerator, denominator, 0, "", ""});
  return true;
}

bool addCostRatio(const char* label, const char* a, const char* aBase, const char* b,
                  const char* bBase) {
  ratios().push_back({label, a, b, 1, aBase, bBase});
  return true;
}

bool addRate(const char* label, const char* name) {
  ratios().push_back({label, name, "", 2, "", ""});
  return true;
}

bool addValue(const char* label, const char* name) {
  ratios().push_back({label, name, "", 3, "", ""});
  return true;
}

bool addMedianAndQuartiles(const char* label, const char* name) {
  ratios().push_back({label, name, "", 4, "", ""});
  return true;
}

void setMedianAndQuartiles(benchmark::State& state, const char* counter,
                           std::vector<double>& values) {
  // With no values no counter is set, so a figure registered on it prints as "(not run)".
  if (values.empty()) return;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  const std::string name(counter);
  // Picks elements by index, without interpolation: 8 sorted values give indices 4, 2 and 6, and a
  // single value serves as all three.
  state.counters[name] = values[n / 2];
  state.counters[name + "_q1"] = values[n / 4];
  state.counters[name + "_q3"] = values[(3 * n) / 4 < n ? (3 * n) / 4 : n - 1];
}

void timePairs(benchmark::State& state, const char* aName, void (*a)(), const char* bName,
               void (*b)()) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> ratios;
  double seconds[2] = {0, 0};
  bool aFirst = true;
  for (auto _ : state) {
    double pair[2] = {0, 0};
    for (int half = 0; half < 2; ++half) {
      // Index 0 is a, 1 is b. With aFirst true the halves run 0, 1; with it false they run 1, 0.
      const int which = (half == 0) == aFirst ? 0 : 1;
      const Clock::time_point t0 = Clock::now();
      (which == 0 ? a : b)();
      pair[which] = std::chrono::duration<double>(Clock::now() - t0).count();
    }
    aFirst = !aFirst;
    seconds[0] += pair[0];
    seconds[1] += pair[1];
    // Dividing within each pair lets a slowdown that covers both halves cancel, where a ratio of
    // totals would be swayed by a few slow pairs.
    ratios.push_back(pair[1] / pair[0]);
  }
  const double n = static_cast<double>(ratios.size());
  setMedianAndQuartiles(state, (std::string(bName) + "/" + aName).c_str(), ratios);
  // Calls per second over the summed time, so 50 pairs with 2 s spent in a give 25.
  state.counters[std::string(aName) + "Fps"] = n / seconds[0];
  state.counters[std::string(bName) + "Fps"] = n / seconds[1];
}

bool atStart(bool (*check)()) {
  startChecks().push_back(check);
  return true;
}

void resetWorld() {
  dropWindowSizeHolds();
  frameClock = FrameClock{};
  session = Session{};
  pointer = Pointer{};
  windowState = WindowState{};
  // The fresh WindowState above has lost the size, so it is read back from GLUT before reset() and
  // any later view set-up.
  windowState.windowWidth = glutGet(GLUT_WINDOW_WIDTH);
  windowState.windowHeight = glutGet(GLUT_WINDOW_HEIGHT);
  reset();
  // Past the fade-in and the title, with a steady frame delta.
  frameClock.elapsedMs = 20000;
  frameClock.elapsedSeconds = 20.0f;
  frameClock.frameDelta = 0.02f;
}

void setSceneView() {
  glViewport(0, 0, windowState.windowWidth, windowState.windowHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // The height must not be zero. The far plane moves out with the camera distance and the object
  // size, so raising either setting does not push the scene past it.
  gluPerspective(letterboxFov(camera.fov, look.letterbox),
                 static_cast<double>(windowState.windowWidth) / windowState.windowHeight, 0.01,
                 4.0 + look.cameraZ + look.objectSize);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(0, 0, look.cameraZ, 0, 0, look.cameraZ - 1, 0, 1, 0);
  // Multiplies onto the eye transform, so the modelview matrix must still be the current one.
  applyCamera();
}

}  // namespace orvelbench

int main(int argc, char** argv) {
  // The final 0 keeps a value already in the environment. Mesa reads the variable when the context
  // is made, so it has to be set before the window.
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  installWindowSeam(glutWindowSeam());
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
  glutInitWindowSize(orvelbench::kWindowSize, orvelbench::kWindowSize);
  glutCreateWindow("Orvel benchmarks");
  glutReshapeFunc(onReshape);
  glutDisplayFunc(orvelbench::displayNothing);
  // Pumps events until the reshape callback has filled in the width, giving up after 200 rounds of
  // 2 ms, about 0.4 s plus event handling.
  for (int i = 0; i < 200 && windowState.windowWidth == 0; ++i) {
    glutMainLoopEvent();
    usleep(2000);
  }
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::printf("GL_RENDERER: %s, window %d x %d\n", renderer ? renderer : "(none)",
              windowState.windowWidth, windowState.windowHeight);
  if (getenv("GALLIUM_NOOP") != nullptr) {
    std::printf("GALLIUM_NOOP: nothing is rasterised; the replay checks see empty pictures\n");
  }
  // Comes before initialise(), so relative paths used from there on resolve in the assets folder.
  if (chdir(ORVEL_ASSETS_DIR) != 0) {
    std::fprintf(stderr, "cannot enter %s\n", ORVEL_ASSETS_DIR);
    return 1;
  }
  initialise();
  for (bool (*check)() : orvelbench::startChecks()) {
    if (!check()) return 1;
  }

  // Defaults that keep ratios steady; flags on the command line win.
  std::vector<char*> args(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=7";
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  std::string aggregates = "--benchmark_report_aggregates_only=true";
  // Inserted right after the program name, ahead of the user's flags, because the last occurrence
  // of a flag takes effect. The three strings must outlive the parsing, as args holds pointers
  // into them.
  args.insert(args.begin() + 1, {&repetitions[0], &interleave[0], &aggregates[0]});
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  // Initialize has removed the flags it knows; anything left over ends the run with status 1.
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

  orvelbench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\nRatios and rates (median real time):\n");
  for (const auto& r : orvelbench::ratios()) {
    double num = 0, den = 0, numBase = 0, denBase = 0;
    bool found = reporter.timeOf(r.numerator, num);
    if (r.kind < 2) found = found && reporter.timeOf(r.denominator, den);
    if (r.kind == 1) {
      found = found && reporter.timeOf(r.aBase, numBase) && reporter.timeOf(r.bBase, denBase);
      // With a = 30, aBase = 20, b = 15 and bBase = 10 the figure is 10 / 5 = 2.
      num -= numBase;
      den -= denBase;
    }
    // The time per iteration becomes the divisor: 0.02 s prints as 1 / 0.02 = 50 a second.
    if (r.kind == 2) den = num, num = 1;
    // Lets a plain value pass the divisor check below and come out of num / den unchanged.
    if (r.kind >= 3) den = 1;
    double q1 = 0, q3 = 0;
    if (r.kind == 4) {
      // The suffixes must match those setMedianAndQuartiles appends to its counter names.
      found = found && reporter.timeOf(r.numerator + "_q1", q1) &&
              reporter.timeOf(r.numerator + "_q3", q3);
    }
    // Also catches a kind 1 divisor that is zero or negative because b took no longer than its
    // base; such a line prints as not run too.
    if (!found || den <= 0) {
      std::printf("  %-52s (not run)\n", r.label.c_str());
      continue;
    }
    if (r.kind == 4) {
      std::printf("  %-52s %.3f (%.3f to %.3f)\n", r.label.c_str(), num, q1, q3);
      continue;
    }
    std::printf("  %-52s %.3f\n", r.label.c_str(), num / den);
  }
  return 0;
}
