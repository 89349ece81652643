// The shared linear congruential generator. Its state starts at 1, so what
// is drawn before the first seeding (textures, star fields) is the same on
// every run.
#include "settings/random.h"

namespace {
uint32_t state = 1;
}

void seedRandom(uint32_t seed) {
  state = seed;
}

int nextRandom() {
  state = state * 214013u + 2531011u;  // wraps modulo 2^32 by unsigned arithmetic
  return static_cast<int>((state >> 16) & 0x7FFF);
}

double random(double range) {
  return nextRandom() / 32768.0 * range;
}

uint32_t randomState() {
  return state;
}
