// Drifter channels: a random walk of velocities, read through a sine.
//
// Phases are wrapped into [0, 2*pi) after every step. Every consumer reads a
// phase through a whole-number multiple of it (oscillator frequencies 2, 20,
// 5 and 9, the light angle 25 * phase), so the wrap changes nothing they see
// beyond rounding, while an unwrapped float phase grows until its spacing is
// coarser than a frame's motion and the animation starts to jump.
#include "settings/drifter.h"

#include <cmath>

#include "settings/random.h"

namespace {
constexpr double kTwoPi = 6.283185307179586;

// A step that is not finite (a speed grown to infinity) leaves the phase
// where it was rather than turning it into NaN for good.
float wrapPhase(float phase, double step) {
  const double sum = static_cast<double>(phase) + step;
  if (!std::isfinite(sum)) return phase;
  double p = std::fmod(sum, kTwoPi);
  if (p < 0) p += kTwoPi;
  float wrapped = static_cast<float>(p);
  // Rounding to float can land exactly on 2*pi; keep the half-open range.
  if (wrapped >= static_cast<float>(kTwoPi)) wrapped = 0.0f;
  return wrapped;
}
}  // namespace

void Drifter::initChannels(int n) {
  channelCount = n > kMaxChannels ? kMaxChannels : n;
  for (int i = 0; i < channelCount; ++i) {
    phases[i] = static_cast<float>(random(360));
    targetVelocities[i] = static_cast<float>(random(0.01) + 0.03);
    velocities[i] = targetVelocities[i];
    seekingFlags[i] = 1;
    heldFlags[i] = 0;
  }
}

void Drifter::advance(float deltaSeconds, float speed) {
  const float d = deltaSeconds;
  for (int i = 0; i < channelCount; ++i) {
    if (heldFlags[i] == 0) {
      if (random(1.0) < d) seekingFlags[i] = random(1.0) < 0.33 ? 1 : 0;
      if (random(1.0) < d * 0.01) {
        const float m = static_cast<float>(random(0.01) + 0.03);
        targetVelocities[i] = random(1.0) < 0.3 ? m : -m;
      }
      if (seekingFlags[i] == 1) {
        velocities[i] += (targetVelocities[i] - velocities[i]) * 0.1f * d;
      } else {
        velocities[i] *= (1 - d * 0.1f);
      }
    }
    phases[i] = wrapPhase(phases[i], static_cast<double>(d) * velocities[i] * speed);
  }
}

float Drifter::oscillator(int channel, float frequency, float scale, float offset) const {
  const double phase = phases[channel];
  return static_cast<float>((std::sin(static_cast<double>(frequency) * phase) * 0.5 + 0.5) *
                                static_cast<double>(scale) +
                            static_cast<double>(offset));
}
