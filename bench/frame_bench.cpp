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

#include <cstdio>
#include <vector>

#include "app/frame.h"
#include "app/frame_state.h"
#include "bench_support.h"
#include "gl_recorder.h"
#include "overlay/text_renderer.h"
#include "settings/settings.h"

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
  nextFpsUpdate = 21.0;
}

void atReset() {
  prepareAtReset();
}

void atTessellation100() {
  prepareAtReset();
  settings.tessellation = 100;
}

void withHelpAndPanel() {
  prepareAtReset();
  helpShown = 1;
  panelOpen = 1;
  settings.fpsClockOn = 1;
  textRenderer.setMessage("Tesselation: 10");
  textRenderer.lastX = textRenderer.messageX;
  textRenderer.lastY = textRenderer.messageY;
  textRenderer.messageExpiry = 1e9;  // the message line stays for the whole run
}

void withTrails() {
  prepareAtReset();
  settings.blanking = 0;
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

void BM_Frame(benchmark::State& state, void (*setup)()) {
  warmUp(setup);
  orvelbench::resetCallCounts();
  for (auto _ : state) oneFrame();
  const orvelbench::CallCounts c = orvelbench::callCounts();
  const double frames = static_cast<double>(state.iterations());
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["glCalls"] = c.glCalls / frames;
  state.counters["vertices"] = c.vertices / frames;
  state.counters["queries"] = c.stateQueries / frames;
  state.counters["glutGets"] = c.glutGets / frames;
}

void BM_FrameReplay(benchmark::State& state, void (*setup)()) {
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
  size_t k = 0;
  for (auto _ : state) {
    orvelbench::replay(frames[k]);
    glutSwapBuffers();
    k = (k + 1) % frames.size();
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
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
// is checked once, pixel for pixel, before anything is timed.
void frameWithoutSwap() {
  stepFrame(nowMs);
}

const bool kReplaysChecked = [] {
  orvelbench::atStart([] {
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
      } else if (worst < 0) {
        std::printf("replay of a frame, %s: NOT REPLAYABLE (unknown call)\n", n.name);
      } else {
        std::printf("replay of a frame, %s: DIFFERS by up to %d levels\n", n.name, worst);
      }
    }
  });
  return true;
}();

#define ORVEL_FRAME_BENCH(fn, name, setup) \
  BENCHMARK_CAPTURE(fn, name, setup)->Unit(benchmark::kMillisecond)->UseRealTime()

ORVEL_FRAME_BENCH(BM_Frame, reset, atReset);
ORVEL_FRAME_BENCH(BM_Frame, tess100, atTessellation100);
ORVEL_FRAME_BENCH(BM_Frame, help_panel, withHelpAndPanel);
ORVEL_FRAME_BENCH(BM_Frame, trails, withTrails);
ORVEL_FRAME_BENCH(BM_FrameReplay, reset, atReset);
ORVEL_FRAME_BENCH(BM_FrameReplay, tess100, atTessellation100);
ORVEL_FRAME_BENCH(BM_FrameReplay, help_panel, withHelpAndPanel);
ORVEL_FRAME_BENCH(BM_FrameReplay, trails, withTrails);
BENCHMARK(BM_FrameClearSwap)->Unit(benchmark::kMillisecond)->UseRealTime();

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
  for (const FrameRatio& s : kSettings) {
    const std::string frame = std::string("BM_Frame/") + s.name + "/real_time";
    const std::string replayed = std::string("BM_FrameReplay/") + s.name + "/real_time";
    orvelbench::addRate(keep(std::string("frames per second, ") + s.label), keep(frame));
    orvelbench::addRatio(keep(std::string("frame / clear+swap, ") + s.label), keep(frame),
                         "BM_FrameClearSwap/real_time");
    orvelbench::addRatio(keep(std::string("frame / precomputed replay, ") + s.label), keep(frame),
                         keep(replayed));
  }
  orvelbench::addRate("frames per second, clear+swap only", "BM_FrameClearSwap/real_time");
  // What the text, the panel and the trails add on top of the reset frame,
  // ours against the replay's: 1 means they add only their OpenGL work.
  orvelbench::addCostRatio("added: help and panel, frame / replay", "BM_Frame/help_panel/real_time",
                           "BM_Frame/reset/real_time", "BM_FrameReplay/help_panel/real_time",
                           "BM_FrameReplay/reset/real_time");
  orvelbench::addCostRatio("added: trails, frame / replay", "BM_Frame/trails/real_time",
                           "BM_Frame/reset/real_time", "BM_FrameReplay/trails/real_time",
                           "BM_FrameReplay/reset/real_time");
  return true;
}();

}  // namespace
