// The decisions of a run in a given window: its frame cap, the window
// --root picks, the signals that end a run, the visuals that hold frames.
#include <gtest/gtest.h>

#include <csignal>

#include "platform/saver_rules.h"

namespace {

// A maxFps of 0 counts as no choice: it becomes 60 for a window given by id or as the root, and
// stays 0 when no window is given. Any other value in the table comes back unchanged, so 120 and
// 1000 are not cut down to 60.
TEST(GivenWindowRules, GivenWindowCapsAtSixtyUnlessMaxFpsSaysOtherwise) {
  const struct {
    GivenWindow given;
    int maxFps, cap;
  } cases[] = {
      {GivenWindow::None, 0, 0},       {GivenWindow::None, 30, 30}, {GivenWindow::Id, 0, 60},
      {GivenWindow::Root, 0, 60},      {GivenWindow::Id, 120, 120}, {GivenWindow::Root, 1, 1},
      {GivenWindow::Root, 1000, 1000},
  };
  for (const auto& c : cases) {
    // Fresh options for each row, so nothing carries over and only these two fields differ from
    // the defaults.
    StartOptions start;
    start.given = c.given;
    start.maxFps = c.maxFps;
    EXPECT_EQ(frameCapFor(start), c.cap) << static_cast<int>(c.given) << " " << c.maxFps;
  }
}

// An unset or empty variable falls back to the root. Otherwise the whole text must be a nonzero
// id, in hex or decimal (0x60000C and 6291468 are the same number); text that fails is Unusable
// and does not fall back.
TEST(GivenWindowRules, RootPicksTheDaemonsWindowElseTheRoot) {
  // Differs from the ids in the table, so a fallback cannot pass for a parsed value.
  constexpr unsigned long kRoot = 0x1e3;
  const struct {
    const char* variable;
    WindowPick pick;
    unsigned long id;
  } cases[] = {
      {nullptr, WindowPick::Found, kRoot},
      {"", WindowPick::Found, kRoot},
      {"0x60000C", WindowPick::Found, 0x60000C},
      {"6291468", WindowPick::Found, 6291468},
      {"0x60000Cz", WindowPick::Unusable, 0},
      {"window", WindowPick::Unusable, 0},
      {"0", WindowPick::Unusable, 0},
      {"-1", WindowPick::Unusable, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variable == nullptr ? "unset" : c.variable);
    const PickedWindow p = pickRootWindow(c.variable, kRoot);
    EXPECT_EQ(p.pick, c.pick);
    // The id means something only when a window was found; the 0 in the Unusable rows is a filler
    // that is not compared.
    if (c.pick == WindowPick::Found) {
      EXPECT_EQ(p.id, c.id);
    }
  }
}

// The 0 row is no signal at all and must not end the run.
TEST(GivenWindowRules, TermIntAndHangUpEndTheRunAndNoOtherSignal) {
  const struct {
    int signal;
    bool ends;
  } cases[] = {
      {SIGTERM, true},  {SIGINT, true},   {SIGHUP, true},   {0, false},       {SIGQUIT, false},
      {SIGUSR1, false}, {SIGPIPE, false}, {SIGALRM, false}, {SIGCHLD, false},
  };
  for (const auto& c : cases) EXPECT_EQ(signalEndsRun(c.signal), c.ends) << c.signal;
}

// Each failing row spoils one trait of a passing row, so a failure points at a single condition.
// The depth limit lies between 15 bits, refused, and 16, accepted.
TEST(GivenWindowRules, OnlyDoubleBufferedRgbaGlWithDepthHoldsTheFrames) {
  const struct {
    VisualTraits traits;
    bool holds;
  } cases[] = {
      {{1, 1, 1, 24}, true},  {{1, 1, 1, 16}, true},  {{1, 1, 1, 15}, false},
      {{1, 1, 0, 24}, false}, {{1, 0, 1, 24}, false}, {{0, 1, 1, 24}, false},
      {{1, 1, 1, 0}, false},
  };
  for (const auto& c : cases) {
    const VisualTraits& t = c.traits;
    EXPECT_EQ(visualHoldsFrames(t), c.holds)
        << t.useGl << t.rgba << t.doubleBuffer << " depth " << t.depthBits;
  }
}

}  // namespace
