// The decisions of a run in a given window: its frame period, the window
// --root picks, the signals that end a run, the visuals that hold frames,
// the X errors that end it, when it is seen, and where its window stacks.
#include <gtest/gtest.h>

#include <csignal>

#include "platform/saver_rules.h"

namespace {

// The period between frame starts: --max-fps wins over -delay, which wins
// over the given window's default; a window of Orvel's own has none.
TEST(GivenWindowRules, GivenWindowWaitsTheStockDelayUnlessMaxFpsOrDelaySaysOtherwise) {
  const struct {
    GivenWindow given;
    int maxFps, delayUs;
    int64_t periodUs;
  } cases[] = {
      {GivenWindow::Own, 0, -1, 0},
      {GivenWindow::Own, 30, -1, 33334},
      {GivenWindow::Id, 0, -1, 30000},
      {GivenWindow::Root, 0, -1, 30000},
      {GivenWindow::Id, 120, -1, 8334},
      {GivenWindow::Root, 1, -1, 1000000},
      {GivenWindow::Root, 1000, -1, 1000},
      {GivenWindow::Own, 0, 20000, 20000},
      {GivenWindow::Root, 0, 100000, 100000},
      // 0 is the stock sliders' low end: no cap, even in a given window.
      {GivenWindow::Root, 0, 0, 0},
      {GivenWindow::Own, 0, 0, 0},
      {GivenWindow::Root, 0, 10000000, 10000000},
      {GivenWindow::Root, 50, 100000, 20000},
      {GivenWindow::Own, 50, 0, 20000},
  };
  for (const auto& c : cases) {
    StartOptions start;
    start.given = c.given;
    start.maxFps = c.maxFps;
    start.delayUs = c.delayUs;
    EXPECT_EQ(framePeriodFor(start), c.periodUs)
        << static_cast<int>(c.given) << " " << c.maxFps << " " << c.delayUs;
  }
  EXPECT_EQ(kGivenWindowDelayUs, 30000) << "the stock hacks' usual -delay";
}

TEST(GivenWindowRules, RootPicksTheDaemonsWindowElseTheRoot) {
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
    if (c.pick == WindowPick::Found) {
      EXPECT_EQ(p.id, c.id);
    }
  }
}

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

TEST(GivenWindowRules, OnlyDoubleBufferedRgbaGlWithDepthAndNoAlphaPlanesHoldsTheFrames) {
  const struct {
    VisualTraits traits;
    bool holds;
  } cases[] = {
      {{1, 1, 1, 24, 24, 24}, true},
      {{1, 1, 1, 16, 24, 24}, true},
      {{1, 1, 1, 15, 24, 24}, false},
      {{1, 1, 0, 24, 24, 24}, false},
      {{1, 0, 1, 24, 24, 24}, false},
      {{0, 1, 1, 24, 24, 24}, false},
      {{1, 1, 1, 0, 24, 24}, false},
      {{1, 1, 1, 24, 16, 16}, true},
      // An ARGB visual: its eight planes beyond the colour are alpha.
      {{1, 1, 1, 24, 32, 24}, false},
      {{1, 1, 1, 16, 32, 24}, false},
      {{1, 1, 1, 24, 30, 30}, true},
  };
  for (const auto& c : cases) {
    const VisualTraits& t = c.traits;
    EXPECT_EQ(visualHoldsFrames(t), c.holds)
        << t.useGl << t.rgba << t.doubleBuffer << " depth " << t.depthBits << " window depth "
        << t.windowDepth << " colour bits " << t.colourBits;
  }
}

TEST(GivenWindowRules, ASetUpStepFailsAloudUnlessTheGivenWindowWentMeanwhile) {
  const struct {
    bool error, stillThere;
    StepOutcome outcome;
  } cases[] = {
      {false, true, StepOutcome::Done},
      {false, false, StepOutcome::Gone},
      {true, true, StepOutcome::Failed},
      {true, false, StepOutcome::Gone},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(judgeSetUpStep(c.error, c.stillThere), c.outcome)
        << "error " << c.error << " still there " << c.stillThere;
  }
}

TEST(GivenWindowRules, OnlyNoSuchWindowOnTheGivenWindowOrOrvelsMeansGone) {
  constexpr unsigned long kGiven = 0x400001, kDrawn = 0x800002, kOther = 0x600003;
  constexpr int kGlxBase = 158;
  constexpr int kBadMatch = 8, kBadAlloc = 11, kBadValue = 2;
  const struct {
    int code;
    unsigned long resource;
    bool gone;
  } cases[] = {
      {kBadWindowCode, kGiven, true},
      {kBadWindowCode, kDrawn, true},
      {kBadDrawableCode, kGiven, true},
      {kBadDrawableCode, kDrawn, true},
      {kGlxBase + kGlxBadDrawableOffset, kDrawn, true},
      {kGlxBase + kGlxBadDrawableOffset, kGiven, true},
      // Another window, another error, another GLX error: a fault.
      {kBadWindowCode, kOther, false},
      {kBadDrawableCode, 0, false},
      {kBadMatch, kDrawn, false},
      {kBadAlloc, kDrawn, false},
      {kBadValue, kGiven, false},
      {kGlxBase, kDrawn, false},
      {kGlxBase + kGlxBadDrawableOffset + 1, kDrawn, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "code " << c.code << " on 0x" << std::hex << c.resource);
    EXPECT_EQ(errorMeansGone({c.code, c.resource}, kGlxBase, kGiven, kDrawn), c.gone);
    // A gone window ends the run quietly with status 0; a fault is told,
    // with status 1.
    const LoopErrorEnd end = loopErrorEnd({c.code, c.resource}, kGlxBase, kGiven, kDrawn);
    EXPECT_EQ(end.status, c.gone ? 0 : 1);
    EXPECT_EQ(end.reported, !c.gone);
  }
  // Without the extension (base 0) no code is GLX's: 2 is BadValue then.
  EXPECT_FALSE(errorMeansGone({kGlxBadDrawableOffset, kDrawn}, 0, kGiven, kDrawn));
}

TEST(GivenWindowRules, FramesOnlyWhileOrvelsWindowIsViewableAndNotFullyCovered) {
  EXPECT_TRUE(givenWindowSeen(true, false));
  EXPECT_FALSE(givenWindowSeen(true, true));
  EXPECT_FALSE(givenWindowSeen(false, false));
  EXPECT_FALSE(givenWindowSeen(false, true));
}

TEST(GivenWindowRules, AChildOfTheRootIsAnUnmanagedTopLevelKeptUnderEveryOther) {
  const ChildPlacement ofRoot = placeChild(true);
  EXPECT_TRUE(ofRoot.overrideRedirect);
  EXPECT_TRUE(ofRoot.keepLowest);
  const ChildPlacement inOwner = placeChild(false);
  EXPECT_FALSE(inOwner.overrideRedirect);
  EXPECT_FALSE(inOwner.keepLowest);

  constexpr unsigned long kChild = 0x800002, kOther = 0x600003;
  const struct {
    unsigned long restacked;
    bool toBottom, lower;
  } cases[] = {
      {kChild, true, false},   // ours at the bottom: where it belongs
      {kChild, false, true},   // ours raised over a sibling
      {kOther, true, true},    // another put under ours
      {kOther, false, false},  // another raised or moved: ours stays lowest
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lowerAgain(kChild, c.restacked, c.toBottom), c.lower)
        << (c.restacked == kChild ? "ours" : "another") << " to the bottom " << c.toBottom;
  }
}

}  // namespace
