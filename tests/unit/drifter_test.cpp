#include "settings/drifter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "settings/random.h"

namespace {
constexpr double kTwoPi = 6.283185307179586;

// A half-open range [lo, hi) that one draw of random(1.0) must fall in.
struct DrawRange {
  double lo, hi;
};

// The first seed whose next draws of random(1.0) fall, one by one, in the
// given ranges: a step replayed from it takes exactly the decisions the
// ranges choose, the same on every run.
uint32_t seedWithDraws(std::initializer_list<DrawRange> draws) {
  for (uint32_t seed = 1;; ++seed) {
    seedRandom(seed);
    bool all = true;
    for (const DrawRange& r : draws) {
      const double v = random(1.0);
      all = all && v >= r.lo && v < r.hi;
    }
    if (all) return seed;
  }
}

// A seed whose next two draws of random(1.0) are both at least `atLeast`:
// replaying it before a step makes that step take no decision.
uint32_t seedWithLargeDraws(double atLeast) {
  return seedWithDraws({{atLeast, 1}, {atLeast, 1}});
}
}  // namespace

TEST(Drifter, InitChannelsCapsAtTenAndDrawsPhaseThenTargetPerChannel) {
  Drifter d;
  seedRandom(99);
  d.initChannels(12);
  EXPECT_EQ(d.channelCount, Drifter::kMaxChannels);

  seedRandom(99);
  for (int i = 0; i < Drifter::kMaxChannels; ++i) {
    const float phase = static_cast<float>(random(360));
    const float target = static_cast<float>(random(0.01) + 0.03);
    EXPECT_EQ(d.phases[i], phase) << i;
    EXPECT_EQ(d.targetVelocities[i], target) << i;
    EXPECT_EQ(d.velocities[i], target) << i;
    EXPECT_EQ(d.seekingFlags[i], 1);
    EXPECT_EQ(d.heldFlags[i], 0);
    EXPECT_GE(d.phases[i], 0.0f);
    EXPECT_LT(d.phases[i], 360.0f);
    EXPECT_GE(d.targetVelocities[i], 0.03f);
    EXPECT_LT(d.targetVelocities[i], 0.04f);
  }
  // Exactly two draws per channel.
  const uint32_t after = randomState();
  seedRandom(99);
  for (int i = 0; i < 2 * Drifter::kMaxChannels; ++i) nextRandom();
  EXPECT_EQ(randomState(), after);
}

TEST(Drifter, NoChannelsMeansAdvanceDrawsNothing) {
  Drifter d;
  d.initChannels(0);
  EXPECT_EQ(d.channelCount, 0);
  seedRandom(5);
  d.advance(0.05f, 1.0f);
  EXPECT_EQ(randomState(), 5u);
}

TEST(Drifter, ZeroDeltaTakesNoDecisionButStillDrawsTwicePerFreeChannel) {
  Drifter d;
  seedRandom(3);
  d.initChannels(3);
  d.heldFlags[1] = 1;  // a held channel draws nothing
  const Drifter before = d;
  seedRandom(77);
  d.advance(0.0f, 1.0f);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(d.velocities[i], before.velocities[i]);
    EXPECT_EQ(d.seekingFlags[i], before.seekingFlags[i]);
    EXPECT_EQ(d.targetVelocities[i], before.targetVelocities[i]);
  }
  // Two free channels, two draws each.
  const uint32_t after = randomState();
  seedRandom(77);
  for (int i = 0; i < 4; ++i) nextRandom();
  EXPECT_EQ(after, randomState());
}

TEST(Drifter, DecisionTestsAreStrict) {
  // A draw equal to d must not pass "r < d", so the seeking decision's
  // second draw does not happen. Pick d = k / 32768 for the seed's first draw k.
  seedRandom(1234);
  const int k = nextRandom();
  ASSERT_GT(k, 0);
  const double r2 = nextRandom() / 32768.0;
  const float delta = static_cast<float>(k / 32768.0);
  ASSERT_EQ(static_cast<double>(delta), k / 32768.0) << "delta must be exact";

  Drifter d;
  d.channelCount = 1;
  d.seekingFlags[0] = 0;
  d.velocities[0] = 0.02f;
  d.targetVelocities[0] = 0.03f;
  seedRandom(1234);
  d.advance(delta, 1.0f);
  const uint32_t after = randomState();

  // Two draws (both tests fail), or four if the target test's draw passes.
  const int expectedDraws = r2 < delta * 0.01 ? 4 : 2;
  seedRandom(1234);
  for (int i = 0; i < expectedDraws; ++i) nextRandom();
  EXPECT_EQ(after, randomState());
  EXPECT_EQ(d.seekingFlags[0], 0) << "the seeking decision must not have been taken";
  EXPECT_FLOAT_EQ(d.velocities[0], 0.02f * (1 - delta * 0.1f));
}

TEST(Drifter, DecisionsFollowTheirDrawsOneTimeInThreeSeekingThreeInTenForward) {
  // One free channel, one step of 0.1 s: the seeking decision happens when
  // the first draw is below 0.1 and seeks when the next is below 0.33; a new
  // target comes when the following draw is below 0.001, forward when its
  // sign draw is below 0.3. The ranges sit on both sides of each bound.
  constexpr float kDelta = 0.1f;
  const DrawRange decide{0, 0.09}, keep{0.11, 1}, noTarget{0.0011, 1}, newTarget{0, 0.0009};
  const DrawRange any{0, 1};
  struct Case {
    const char* label;
    std::initializer_list<DrawRange> draws;
    int seekingBefore, seekingAfter;
    int targetSign;  // 0: the target stays as it was
  };
  const Case cases[] = {
      {"seeks just below a third", {decide, {0.32, 0.33}, noTarget}, 0, 1, 0},
      {"seeks well below a third", {decide, {0, 0.1}, noTarget}, 0, 1, 0},
      {"decays just above a third", {decide, {0.33, 0.34}, noTarget}, 1, 0, 0},
      {"decays in the middle", {decide, {0.5, 0.89}, noTarget}, 1, 0, 0},
      {"decays near the top", {decide, {0.9, 1}, noTarget}, 1, 0, 0},
      {"no decision keeps decaying", {keep, noTarget}, 0, 0, 0},
      {"no decision keeps seeking", {keep, noTarget}, 1, 1, 0},
      {"forward just below three tenths", {keep, newTarget, any, {0.29, 0.3}}, 1, 1, 1},
      {"forward well below three tenths", {keep, newTarget, any, {0, 0.1}}, 1, 1, 1},
      {"backward just above three tenths", {keep, newTarget, any, {0.3, 0.31}}, 1, 1, -1},
      {"backward near the top", {keep, newTarget, any, {0.8, 1}}, 1, 1, -1},
      {"both decisions in one step", {decide, {0.5, 0.89}, newTarget, any, {0.29, 0.3}}, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const uint32_t seed = seedWithDraws(c.draws);
    // The magnitude a new target takes: the draw after the target test.
    seedRandom(seed);
    const bool decided = random(1.0) < kDelta;
    if (decided) random(1.0);
    random(1.0);
    const float magnitude = static_cast<float>(random(0.01) + 0.03);

    Drifter d;
    d.channelCount = 1;
    d.seekingFlags[0] = c.seekingBefore;
    d.velocities[0] = 0.02f;
    d.targetVelocities[0] = -0.035f;  // neither sign of any new target's magnitude
    seedRandom(seed);
    d.advance(kDelta, 1.0f);
    EXPECT_EQ(d.seekingFlags[0], c.seekingAfter);
    if (c.targetSign == 0) {
      EXPECT_EQ(d.targetVelocities[0], -0.035f);
    } else {
      EXPECT_EQ(d.targetVelocities[0], c.targetSign * magnitude);
    }
  }
}

TEST(Drifter, HeldChannelKeepsItsVelocityAndAdvancesExactly) {
  Drifter d;
  d.channelCount = 1;
  d.heldFlags[0] = 1;
  d.velocities[0] = 0.01f;
  d.phases[0] = 1.0f;
  seedRandom(42);
  for (int i = 0; i < 100; ++i) d.advance(0.02f, 2.0f);
  EXPECT_EQ(randomState(), 42u) << "a held channel draws nothing";
  EXPECT_EQ(d.velocities[0], 0.01f);
  EXPECT_NEAR(d.phases[0], 1.04, 1e-5);
}

TEST(Drifter, SeekingVelocityGlidesToItsTarget) {
  Drifter d;
  d.channelCount = 1;
  d.seekingFlags[0] = 1;
  d.velocities[0] = 0.0f;
  d.targetVelocities[0] = 0.04f;
  const uint32_t quiet = seedWithLargeDraws(0.5);
  seedRandom(quiet);
  d.advance(0.1f, 1.0f);
  EXPECT_NEAR(d.velocities[0], 0.04 * 0.1 * 0.1, 1e-9);
}

TEST(Drifter, DecayingVelocityHalvesInAboutSevenSeconds) {
  Drifter d;
  d.channelCount = 1;
  d.seekingFlags[0] = 0;
  d.velocities[0] = 0.04f;
  const float step = 0.02f;
  const uint32_t quiet = seedWithLargeDraws(0.5);
  int steps = 0;
  while (d.velocities[0] > 0.02f && steps < 100000) {
    seedRandom(quiet);  // no decision flips the channel back to seeking
    d.advance(step, 1.0f);
    ++steps;
  }
  ASSERT_EQ(d.seekingFlags[0], 0);
  EXPECT_NEAR(steps * step, std::log(0.5) / std::log(1 - 0.1 * step) * step, step);
  EXPECT_NEAR(steps * step, 6.93, 0.05);
}

TEST(Drifter, OscillatorStaysWithinItsRange) {
  struct Case {
    float frequency, scale, offset;
  };
  const Case cases[] = {{2, 400, -200}, {20, 0.2f, -0.1f}, {5, 3, 0.5f}, {9, 0.99f, 0}};
  Drifter d;
  d.channelCount = 1;
  for (const Case& c : cases) {
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i <= 20000; ++i) {
      d.phases[0] = static_cast<float>(i * kTwoPi / 20000);
      const float v = d.oscillator(0, c.frequency, c.scale, c.offset);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    EXPECT_GE(lo, c.offset);
    EXPECT_LE(hi, c.offset + c.scale);
    EXPECT_NEAR(lo, c.offset, c.scale * 1e-4);  // reaches both ends
    EXPECT_NEAR(hi, c.offset + c.scale, c.scale * 1e-4);
  }
  d.phases[0] = 0.25f;
  EXPECT_FLOAT_EQ(d.oscillator(0, 2, 400, -200), (std::sin(0.5) * 0.5 + 0.5) * 400 - 200);
}

TEST(Drifter, PhasesAreWrappedWithoutChangingWhatConsumersSee) {
  Drifter d;
  d.channelCount = 1;
  d.heldFlags[0] = 1;
  d.velocities[0] = 0.04f;
  d.phases[0] = 6.2f;
  double unwrapped = 6.2f;
  for (int i = 0; i < 50; ++i) {
    d.advance(0.1f, 20.0f);
    unwrapped += 0.1f * 0.04f * 20.0f;
    ASSERT_GE(d.phases[0], 0.0f);
    ASSERT_LT(d.phases[0], static_cast<float>(kTwoPi));
  }
  for (float frequency : {2.0f, 20.0f, 5.0f, 9.0f, 25.0f}) {
    EXPECT_NEAR(std::sin(frequency * d.phases[0]), std::sin(frequency * unwrapped), 2e-4)
        << frequency;
  }
}

TEST(Drifter, StaysSmoothAfterThirtyDaysAtSpeedTwenty) {
  // 30 days at 10 frames a second (the largest delta the frame driver lets
  // through) with the light's held channel at speed 20.
  const float delta = 0.1f;
  const double seconds = 30.0 * 24 * 3600;
  const long frames = static_cast<long>(seconds / delta);
  Drifter d;
  d.channelCount = 1;
  d.heldFlags[0] = 1;
  d.velocities[0] = 0.04f;
  float naive = 0;  // what an unwrapped float phase would hold
  for (long i = 0; i < frames; ++i) {
    d.advance(delta, 20.0f);
    naive += delta * 0.04f * 20.0f;
  }
  // One frame moves the phase by 0.08; the oscillator of frequency 20 then
  // moves by at most 20 * 0.08 * 0.5 * scale. Check the next frames.
  const float frequency = 20, scale = 0.2f;
  const double perFrameLimit = frequency * 0.08 * 0.5 * scale * 1.01;
  double worstWrapped = 0, worstNaive = 0;
  for (int i = 0; i < 200; ++i) {
    const float before = d.oscillator(0, frequency, scale, -0.1f);
    d.advance(delta, 20.0f);
    worstWrapped = std::max<double>(worstWrapped,
                                    std::fabs(d.oscillator(0, frequency, scale, -0.1f) - before));

    Drifter n;
    n.channelCount = 1;
    n.phases[0] = naive;
    const float nb = n.oscillator(0, frequency, scale, -0.1f);
    naive += delta * 0.04f * 20.0f;
    n.phases[0] = naive;
    worstNaive =
        std::max<double>(worstNaive, std::fabs(n.oscillator(0, frequency, scale, -0.1f) - nb));
  }
  EXPECT_LE(worstWrapped, perFrameLimit);
  EXPECT_GT(worstWrapped, 0.0) << "the oscillator must still move";
  // The unwrapped float phase, by contrast, has lost its resolution: it either
  // jumps by more than a frame's worth or stands still.
  EXPECT_TRUE(worstNaive > perFrameLimit || worstNaive == 0) << worstNaive;
  RecordProperty("worstNaive", std::to_string(worstNaive));
  RecordProperty("worstWrapped", std::to_string(worstWrapped));
}
