// A long run in process: frames driven through the clock seam with random
// keyboard, special-key and mouse callbacks between them, keys held down
// for hundreds of repeats among them, as hours of a user hammering every
// control would give. The exit keys are never sent; the panel's Exit
// Program may be hit, and a reset then stands for a restart.
//
// After every frame: no OpenGL error raised anywhere (the debug callback
// also sees the ones the frame driver's own error line fetches), every
// bounded value inside its range, no float of the state NaN or infinite.
//
// ORVEL_SOAK_FRAMES sets the length, ORVEL_SOAK_SECONDS a ceiling on the
// time it may take, ORVEL_SOAK_SEED the input sequence. Without them the
// run is the build's bounded form (tests/CMakeLists.txt: 10 000 frames in
// 240 s, 2 000 in 60 s under the sanitizers), which holds on a busy
// machine however the gl level is started; script/soak asks for the long
// run. A run the ceiling cuts short fails: fewer frames than asked for are
// not the soak that was asked for.
#include <GL/freeglut.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "app/commands.h"
#include "app/frame.h"
#include "core/frame_state.h"
#include "gl/gl_support.h"
#include "gl/reliability_support.h"
#include "input/mouse.h"
#include "settings/look.h"

namespace {

using gltest::GlTest;

constexpr int kSoakWindow = 64;

// One user input, kept so that a failure can tell what led to it.
struct Input {
  enum Kind { Key, Special, Button, Motion } kind = Key;
  int code = 0;  // key, special key or button
  int state = 0;
  int x = 0, y = 0;
};

std::string describe(const Input& in) {
  char text[80];
  switch (in.kind) {
    case Input::Key:
      std::snprintf(text, sizeof text, "key %d", in.code);
      break;
    case Input::Special:
      std::snprintf(text, sizeof text, "special %d", in.code);
      break;
    case Input::Button:
      std::snprintf(text, sizeof text, "button %d %s at %d,%d", in.code, in.state ? "up" : "down",
                    in.x, in.y);
      break;
    case Input::Motion:
      std::snprintf(text, sizeof text, "motion to %d,%d", in.x, in.y);
      break;
  }
  return text;
}

void deliver(const Input& in) {
  switch (in.kind) {
    case Input::Key:
      onKeyboard(static_cast<unsigned char>(in.code), in.x, in.y);
      break;
    case Input::Special:
      onSpecialKey(in.code, in.x, in.y);
      break;
    case Input::Button:
      onMouseButton(in.code, in.state, in.x, in.y);
      break;
    case Input::Motion:
      onMouseMotion(in.x, in.y);
      break;
  }
}

bool isExitKey(int code) {
  return code == 27 || code == 'q' || code == 'Q';
}

// Random inputs with the habits of a user: single presses and clicks,
// pointer moves and drags, and now and then one key held down for a long
// run of repeats.
class InputSource {
 public:
  explicit InputSource(uint32_t seed) : rng_(seed) {}

  Input next() {
    if (heldLeft_ > 0) {
      --heldLeft_;
      return held_;
    }
    if (dragLeft_ > 0) {
      --dragLeft_;
      Input in = motion();
      if (dragLeft_ == 0) {
        in.kind = Input::Button;
        in.code = GLUT_LEFT_BUTTON;
        in.state = GLUT_UP;
      }
      return in;
    }
    const int pick = uniform(0, 99);
    if (pick < 2) {  // a key held down
      held_ = uniform(0, 1) ? key() : special();
      heldLeft_ = uniform(20, 1500);
      return held_;
    }
    if (pick < 5) {  // a drag with the left button
      dragLeft_ = uniform(2, 40);
      Input in = motion();
      in.kind = Input::Button;
      in.code = GLUT_LEFT_BUTTON;
      in.state = GLUT_DOWN;
      return in;
    }
    if (pick < 45) return key();
    if (pick < 65) return special();
    if (pick < 80) {
      Input in = motion();
      in.kind = Input::Button;
      in.code = uniform(0, 4);  // left, middle, right and the wheel
      in.state = uniform(0, 1);
      return in;
    }
    return motion();
  }

  int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

 private:
  Input key() {
    // Half the time a key with a command, otherwise any byte at all.
    static const char kCommands[] = " ()+,-./<=>?CcDdFfIiLlOoPpRrSsTtUuVvWw[]_{}0123456789`Bbn";
    Input in;
    in.kind = Input::Key;
    do {
      in.code = uniform(0, 1)
                    ? static_cast<unsigned char>(kCommands[uniform(0, sizeof kCommands - 2)])
                    : uniform(0, 255);
    } while (isExitKey(in.code));
    in.x = uniform(-50, 1100);
    in.y = uniform(-50, 1100);
    return in;
  }
  Input special() {
    static const int kSpecials[] = {1,  2,   3,   4,   5,   6,   7,   8,   9,   10, 11,
                                    12, 100, 101, 102, 103, 104, 105, 106, 107, 108};
    Input in;
    in.kind = Input::Special;
    in.code = uniform(0, 9) ? kSpecials[uniform(0, 20)] : uniform(0, 400);
    return in;
  }
  Input motion() {
    Input in;
    in.kind = Input::Motion;
    in.x = uniform(-50, 1100);
    in.y = uniform(-50, 1100);
    return in;
  }

  std::mt19937 rng_;
  Input held_;
  int heldLeft_ = 0;
  int dragLeft_ = 0;
};

// Milliseconds to the next frame: mostly a steady rate, sometimes two
// frames in the same millisecond, sometimes a stall past the clamp.
int nextGapMs(InputSource& source) {
  const int pick = source.uniform(0, 99);
  if (pick < 10) return 0;
  if (pick < 80) return source.uniform(5, 25);
  if (pick < 90) return source.uniform(26, 100);
  if (pick < 98) return source.uniform(101, 500);
  return source.uniform(1000, 5000);
}

class ReliabilitySoak : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    ASSERT_TRUE(gltest::resizeWindow(kSoakWindow, kSoakWindow));
  }
  void TearDown() override { glutSetCursor(GLUT_CURSOR_INHERIT); }
};

TEST_F(ReliabilitySoak, RandomInputBetweenFramesKeepsStateSoundAndOpenGlClean) {
  const long frames = reliability::envLong("ORVEL_SOAK_FRAMES", ORVEL_SOAK_DEFAULT_FRAMES);
  const long maxSeconds = reliability::envLong("ORVEL_SOAK_SECONDS", ORVEL_SOAK_DEFAULT_SECONDS);
  const uint32_t seed = static_cast<uint32_t>(reliability::envLong("ORVEL_SOAK_SEED", 20261230));
  InputSource source(seed);
  reliability::GlErrorWatch watch;
  EXPECT_TRUE(watch.active()) << "no debug output: errors the frame fetches itself go unseen";

  Input recent[16];
  long inputs = 0, exits = 0, restores = 0;
  int nowMs = 5000;
  const auto start = std::chrono::steady_clock::now();
  std::string failure;
  long frame = 0;
  bool outOfTime = false;
  for (; frame < frames && failure.empty() && !outOfTime; ++frame) {
    const int pick = source.uniform(0, 9);
    const int count = pick < 4 ? 0 : pick < 8 ? 1 : source.uniform(2, 4);
    for (int i = 0; i < count; ++i) {
      const Input in = source.next();
      recent[inputs++ % 16] = in;
      deliver(in);
    }
    nowMs += nextGapMs(source);
    if (stepFrame(nowMs) == FrameEnd::Exit) {
      // The process would end here with status 0; a reset stands for the
      // next start.
      ++exits;
      if (session.panelOpen) failure = "the panel is still open at the end of the exit fade";
      onKeyboard('r', 0, 0);
    } else {
      finishFrame();
    }

    GLenum code = GL_NO_ERROR;
    if (reliability::drainGlErrors(&code) != 0 || watch.errors() != 0) {
      char text[200];
      std::snprintf(text, sizeof text, "OpenGL error 0x%04X / %s", code,
                    watch.firstError().c_str());
      failure = text;
    }
    if (failure.empty()) failure = reliability::stateViolation();

    if (frame % 1000 == 999) {
      const auto ran = std::chrono::steady_clock::now() - start;
      outOfTime = ran > std::chrono::seconds(maxSeconds);
      // A long run says how far it got, in case it is cut short.
      if (frame % 100000 == 99999) {
        std::printf("[soak] %ld frames sound after %.0f s\n", frame + 1,
                    std::chrono::duration<double>(ran).count());
        std::fflush(stdout);
      }
    }
    // The window switches of the f key arrive through the event queue. A
    // switched window draws a few frames at its new size, then goes back to
    // the small one: the f key comes every hundred frames or so, and left
    // at 600 x 600 or the screen's size the run would spend most of its
    // frames filling pixels.
    if (frame % 16 == 15) {
      glutMainLoopEvent();
      if ((windowState.windowWidth != kSoakWindow || windowState.windowHeight != kSoakWindow) &&
          frame % 64 == 63) {
        glutReshapeWindow(kSoakWindow, kSoakWindow);
        ++restores;
      }
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!failure.empty()) {
    std::string history;
    for (long i = inputs > 16 ? inputs - 16 : 0; i < inputs; ++i) {
      history += "\n  " + describe(recent[i % 16]);
    }
    ADD_FAILURE() << "frame " << frame << " (clock " << nowMs << " ms, seed " << seed
                  << "): " << failure << "\nlast inputs:" << history;
  }
  if (failure.empty()) {
    EXPECT_GE(frame, frames) << "reached " << frame << " of " << frames
                             << " frames before the ceiling of " << maxSeconds
                             << " s (ORVEL_SOAK_SECONDS)";
  }
  std::printf(
      "[soak] %ld frames, %ld inputs, %ld exits from the panel, %ld window restores, "
      "%.1f s (%.0f frames/s), seed %u\n",
      frame, inputs, exits, restores, seconds, frame / seconds, seed);
}

}  // namespace
