#pragma once
// Drifter: up to ten wandering phases whose velocities take a slow random
// walk, now gliding toward a random target, now decaying toward standstill.
// Consumers read a phase only through oscillator(), a sine of a whole-number
// multiple of it, which is why advance() may wrap phases into [0, 2*pi).

class Drifter {
 public:
  static constexpr int kMaxChannels = 10;

  Drifter() = default;
  virtual ~Drifter() {}

  // Starts min(n, 10) channels afresh with random phases and velocities.
  void initChannels(int n);
  // One random-walk step of every channel in use; phases end in [0, 2*pi).
  void advance(float deltaSeconds, float speed);
  // (sin(frequency * phase) * 0.5 + 0.5) * scale + offset.
  float oscillator(int channel, float frequency, float scale, float offset) const;

  float phases[kMaxChannels] = {};
  float velocities[kMaxChannels] = {};
  float targetVelocities[kMaxChannels] = {};
  int seekingFlags[kMaxChannels] = {};
  int heldFlags[kMaxChannels] = {};
  int channelCount = 0;
};

// Camera heading (channel 1); advanced only while not paused.
extern Drifter rotateDrifter;
// Camera offsets x, y, z (channels 0 to 2); advanced only while not paused.
extern Drifter moveDrifter;
// Light orbit and spiral (channel 0, held), petal colour (channel 2).
extern Drifter mainDrifter;
