#pragma once
// The one random generator of the system: a 32-bit linear congruential
// generator with a single state word. Everything random (drifters, star
// fields, textures, the occasional re-seed) draws from it, so the order of
// draws is part of the behaviour and tests pin it down.
#include <cstdint>

// Sets the state word; the reset and the frame driver seed with elapsedMs.
void seedRandom(uint32_t seed);
// Advances the state and returns an integer from 0 to 32767.
int nextRandom();
// A uniform value in [0, range): nextRandom() / 32768 * range, in double.
// (An overload beside POSIX random(void), which nothing here uses.)
double random(double range);
// The current state word, for tests that replay a sequence.
uint32_t randomState();
