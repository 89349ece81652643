// Whole frames, the way the display callback runs them (stepFrame through
// the clock seam, then finishFrame, which swaps), in four settings, each
// beside two baselines run in the same process:
//   - a frame that only clears and swaps: what the window costs at all;
//   - the very same frames replayed from a recording of their OpenGL calls
//     (gl_recorder.h): the same OpenGL work with no computation of ours, no
//     state queries and no glutGet.
// frame / replay near 1 means the frame path spends its time in OpenGL.
// The settings: the reset values, tessellation 100, help screen and panel
// open (with the frame-rate and message lines), and trails (blanking off).
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/frame.h"
#include "bench_support.h"
#include "core/frame_state.h"
#include "core/overlay_fit.h"
#include "gl/immediate_petal.h"
#include "gl_recorder.h"
#include "overlay/text_renderer.h"
#include "platform/overlay_scale.h"
#include "scene/flower.h"
#include "settings/controls.h"
#include "settings/look.h"

namespace {

constexpr int kFrameStepMs = 20;  // a steady 50 frames a second of animation
constexpr int kWarmUpFrames = 8;  // trails texture, flare tables, first-use paths
// The flare is rebuilt every fourth frame at 20 ms steps, so four recorded
// frames hold it as often as the live frames do.
constexpr int kRecordedFrames = 4;

int nowMs = 0;

void prepareAtReset() {
  orvelbench::resetWorld();
  // Past the fade-in and the title; the frame-rate schedule caught up.
  nowMs = 20000;
  frameClock.nextFpsUpdate = 21.0;
}

void atReset() {
  prepareAtReset();
}

void atTessellation100() {
  prepareAtReset();
  look.tessellation = 100;
}

void withHelpAndPanel() {
  prepareAtReset();
  session.helpShown = 1;
  session.panelOpen = 1;
  controls.fpsClockOn = 1;
  textRenderer.setMessage("Tesselation: 10");
  textRenderer.lastX = textRenderer.messageX;
  textRenderer.lastY = textRenderer.messageY;
  textRenderer.messageExpiry = 1e9;  // the message line stays for the whole run
}

void withTrails() {
  prepareAtReset();
  look.blanking = 0;
}

void oneFrame() {
  stepFrame(nowMs);
  finishFrame();
  nowMs += kFrameStepMs;
}

void warmUp(void (*setup)()) {
  setup();
  for (int i = 0; i < kWarmUpFrames; ++i) oneFrame();
}

// Frames and their replays in pairs, alternating which goes first, so that
// the load of a shared machine falls on both alike: the figure is the median
// of the pairs' ratios. The swap is inside both.
void BM_FramePaired(benchmark::State& state, void (*setup)()) {
  warmUp(setup);
  std::vector<orvelbench::Recording> frames(kRecordedFrames);
  for (orvelbench::Recording& r : frames) {
    orvelbench::startRecording(r);
    oneFrame();
    orvelbench::stopRecording();
    if (r.unknownCalls != 0) {
      state.SkipWithError("the frame made a call the recorder cannot replay");
      return;
    }
  }
  using Clock = std::chrono::steady_clock;
  auto seconds = [](Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
  };
  std::vector<double> ratios;
  double liveSeconds = 0, replaySeconds = 0;
  orvelbench::CallCounts calls;
  size_t k = 0;
  bool liveFirst = true;
  for (auto _ : state) {
    double live = 0, replayed = 0;
    for (int half = 0; half < 2; ++half) {
      const Clock::time_point t0 = Clock::now();
      if ((half == 0) == liveFirst) {
        const orvelbench::CallCounts before = orvelbench::callCounts();
        oneFrame();
        live = seconds(t0, Clock::now());
        const orvelbench::CallCounts after = orvelbench::callCounts();
        calls.glCalls += after.glCalls - before.glCalls;
        calls.vertices += after.vertices - before.vertices;
        calls.stateQueries += after.stateQueries - before.stateQueries;
        calls.glutGets += after.glutGets - before.glutGets;
      } else {
        orvelbench::replay(frames[k]);
        glutSwapBuffers();
        replayed = seconds(t0, Clock::now());
        k = (k + 1) % frames.size();
      }
    }
    liveFirst = !liveFirst;
    liveSeconds += live;
    replaySeconds += replayed;
    ratios.push_back(live / replayed);
  }
  std::sort(ratios.begin(), ratios.end());
  const double n = static_cast<double>(ratios.size());
  state.counters["frame/replay"] = ratios[ratios.size() / 2];
  state.counters["fps"] = n / liveSeconds;
  state.counters["replayFps"] = n / replaySeconds;
  state.counters["frameSeconds"] = liveSeconds / n;
  state.counters["replaySeconds"] = replaySeconds / n;
  state.counters["glCalls"] = calls.glCalls / n;
  state.counters["vertices"] = calls.vertices / n;
  state.counters["queries"] = calls.stateQueries / n;
  state.counters["glutGets"] = calls.glutGets / n;
}

// Whole frames with the petals from client arrays and with the petals in
// immediate mode, in alternating pairs.
void BM_FramePetalsPaired(benchmark::State& state, void (*setup)()) {
  warmUp(setup);
  petalBuilderInUse = buildPetalImmediate;
  oneFrame();
  orvelbench::timePairs(
      state, "arrays",
      [] {
        petalBuilderInUse = keptPetal;
        oneFrame();
      },
      "immediate",
      [] {
        petalBuilderInUse = buildPetalImmediate;
        oneFrame();
      });
  petalBuilderInUse = keptPetal;
}

void BM_FrameClearSwap(benchmark::State& state) {
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// A replay is only a baseline if it draws what the frame drew: each setting
// is checked once, pixel for pixel, before anything is timed, and a setting
// whose replay draws something else stops the run.
void frameWithoutSwap() {
  stepFrame(nowMs);
}

const bool kReplaysChecked = orvelbench::atStart([] {
  struct Named {
    const char* name;
    void (*setup)();
  };
  const Named all[] = {{"reset", atReset},
                       {"tessellation 100", atTessellation100},
                       {"help and panel", withHelpAndPanel},
                       {"trails", withTrails}};
  for (const Named& n : all) {
    warmUp(n.setup);
    const int worst = orvelbench::checkReplay(frameWithoutSwap);
    finishFrame();
    if (worst == 0) {
      std::printf("replay of a frame, %s: same pixels\n", n.name);
      continue;
    }
    if (worst < 0) {
      std::fprintf(stderr, "replay of a frame, %s: NOT REPLAYABLE (unknown call)\n", n.name);
    } else {
      std::fprintf(stderr, "replay of a frame, %s: DIFFERS by up to %d levels\n", n.name, worst);
    }
    std::fprintf(stderr, "frame / replay figures need a replay that draws the same frame\n");
    return false;
  }
  return true;
});

#define ORVEL_FRAME_BENCH(name, setup)           \
  BENCHMARK_CAPTURE(BM_FramePaired, name, setup) \
      ->MinTime(1.0)                             \
      ->Unit(benchmark::kMillisecond)            \
      ->UseRealTime()

ORVEL_FRAME_BENCH(reset, atReset);
ORVEL_FRAME_BENCH(tess100, atTessellation100);
ORVEL_FRAME_BENCH(help_panel, withHelpAndPanel);
ORVEL_FRAME_BENCH(trails, withTrails);
BENCHMARK(BM_FrameClearSwap)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_FramePetalsPaired, reset, atReset)
    ->MinTime(1.0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_FramePetalsPaired, tess100, atTessellation100)
    ->MinTime(1.0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A 4K frame with the help screen and the panel open (everything that the
// overlay scale enlarges), at scale 2 beside scale 1, the two alternating
// in one loop so that the machine's load falls on both alike. The window
// is made 3840 x 2160 for it; a screen too small to hold it leaves pixels
// unrendered, which the check before timing refuses.
constexpr int k4kWidth = 3840, k4kHeight = 2160;

bool resizeBenchWindow(int width, int height) {
  glutReshapeWindow(width, height);
  for (int i = 0; i < 2000; ++i) {
    glutMainLoopEvent();
    if (windowState.windowWidth == width && windowState.windowHeight == height &&
        glutGet(GLUT_WINDOW_WIDTH) == width && glutGet(GLUT_WINDOW_HEIGHT) == height) {
      return true;
    }
    if (i % 100 == 99) glutReshapeWindow(width, height);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

// The far corner of the back buffer takes a clear: the whole window is drawn.
bool farCornerDrawn(int width, int height) {
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glClearColor(0, 0, 0, 1);
  unsigned char p[4] = {0, 0, 0, 0};
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(width - 1, height - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  return p[0] == 0 && p[1] == 255 && p[2] == 0;
}

void useOverlayScale(int scale) {
  setRequestedOverlayScale(scale);
  readDesktopScale();
}

void BM_Frame4kScalePaired(benchmark::State& state) {
  if (!resizeBenchWindow(k4kWidth, k4kHeight) || !farCornerDrawn(k4kWidth, k4kHeight)) {
    state.SkipWithError("no 3840 x 2160 window here (a screen at least that large is needed)");
    resizeBenchWindow(orvelbench::kWindowSize, orvelbench::kWindowSize);
    return;
  }
  for (const int scale : {1, 2}) {
    useOverlayScale(scale);
    warmUp(withHelpAndPanel);
  }
  using Clock = std::chrono::steady_clock;
  std::vector<double> ratios;
  double seconds[3] = {0, 0, 0};
  bool oneFirst = true;
  for (auto _ : state) {
    double pair[3] = {0, 0, 0};
    const int order[2][2] = {{1, 2}, {2, 1}};
    for (const int scale : order[oneFirst ? 0 : 1]) {
      useOverlayScale(scale);
      const Clock::time_point t0 = Clock::now();
      oneFrame();
      pair[scale] = std::chrono::duration<double>(Clock::now() - t0).count();
      if (currentDesktopScale() != scale) state.SkipWithError("the scale did not take");
    }
    oneFirst = !oneFirst;
    seconds[1] += pair[1];
    seconds[2] += pair[2];
    ratios.push_back(pair[2] / pair[1]);
  }
  useOverlayScale(0);
  resizeBenchWindow(orvelbench::kWindowSize, orvelbench::kWindowSize);
  std::sort(ratios.begin(), ratios.end());
  const double n = static_cast<double>(ratios.size());
  state.counters["scale2/scale1"] = ratios[ratios.size() / 2];
  state.counters["fpsScale1"] = n / seconds[1];
  state.counters["fpsScale2"] = n / seconds[2];
}
BENCHMARK(BM_Frame4kScalePaired)->MinTime(2.0)->Unit(benchmark::kMillisecond)->UseRealTime();

const bool k4kRegistered = [] {
  const char* run = "BM_Frame4kScalePaired/min_time:2.000/real_time@";
  static const std::string ratio = std::string(run) + "scale2/scale1";
  static const std::string one = std::string(run) + "fpsScale1";
  static const std::string two = std::string(run) + "fpsScale2";
  orvelbench::addValue("4K frame with help and panel, scale 2 / scale 1", ratio.c_str());
  orvelbench::addValue("frames per second, 4K, help and panel, scale 1", one.c_str());
  orvelbench::addValue("frames per second, 4K, help and panel, scale 2", two.c_str());
  return true;
}();

struct FrameRatio {
  const char* label;
  const char* name;
};
const FrameRatio kSettings[] = {{"reset", "reset"},
                                {"tessellation 100", "tess100"},
                                {"help screen and panel", "help_panel"},
                                {"trails", "trails"}};

const bool kRatiosRegistered = [] {
  static std::vector<std::string> texts;  // the registry keeps pointers
  texts.reserve(64);
  auto keep = [](std::string s) { return texts.emplace_back(std::move(s)).c_str(); };
  auto run = [](const char* name, const char* counter) {
    return std::string("BM_FramePaired/") + name + "/min_time:1.000/real_time@" + counter;
  };
  for (const FrameRatio& s : kSettings) {
    orvelbench::addValue(keep(std::string("frames per second, ") + s.label),
                         keep(run(s.name, "fps")));
    orvelbench::addRatio(keep(std::string("frame / clear+swap, ") + s.label),
                         keep(run(s.name, "frameSeconds")), "BM_FrameClearSwap/real_time");
    orvelbench::addValue(keep(std::string("frame / precomputed replay, ") + s.label),
                         keep(run(s.name, "frame/replay")));
  }
  orvelbench::addRate("frames per second, clear+swap only", "BM_FrameClearSwap/real_time");
  for (const char* name : {"reset", "tess100"}) {
    const std::string petals =
        std::string("BM_FramePetalsPaired/") + name + "/min_time:1.000/real_time@";
    orvelbench::addMedianAndQuartiles(keep(std::string("frame, immediate / array petals, ") + name),
                                      keep(petals + "immediate/arrays"));
    orvelbench::addValue(keep(std::string("frames per second, array petals, ") + name),
                         keep(petals + "arraysFps"));
    orvelbench::addValue(keep(std::string("frames per second, immediate petals, ") + name),
                         keep(petals + "immediateFps"));
  }
  // What the text, the panel and the trails add on top of the reset frame,
  // ours against the replay's: 1 means they add only their OpenGL work.
  orvelbench::addCostRatio(
      "added: help and panel, frame / replay", keep(run("help_panel", "frameSeconds")),
      keep(run("reset", "frameSeconds")), keep(run("help_panel", "replaySeconds")),
      keep(run("reset", "replaySeconds")));
  orvelbench::addCostRatio("added: trails, frame / replay", keep(run("trails", "frameSeconds")),
                           keep(run("reset", "frameSeconds")), keep(run("trails", "replaySeconds")),
                           keep(run("reset", "replaySeconds")));
  return true;
}();

}  // namespace
