#pragma once
// The petal count of the spiral, apart from the drawing so that the count
// a factor gives, and the factor a count needs, can be checked without GL.

// Petals per unit of petalFactor: 20 at the reset factor of 1.
constexpr float kPetalsPerFactor = 20.0f;

// How many petals the flower draws: every whole e >= 0 with
// e < 20 x petalFactor, compared in float as the flower has always done,
// and at most kMaxPetals (scene/flower.h). None for 0, below 0 or NaN.
int petalCount(float petalFactor);

// The factor that gives exactly `petals` petals (1 to kMaxPetals) under
// petalCount. float(petals) / 20 does; petals * 0.05f does not for every
// count, as 0.05 has no exact float and the rounding can add a petal.
float petalFactorFor(int petals);
