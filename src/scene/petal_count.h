#pragma once
// The petal count of the spiral, apart from the drawing so that the count
// a factor gives can be checked without GL (the factor a count needs is
// settings/look.h's petalFactorFor).

// How many petals the flower draws: every whole e >= 0 with
// e < 20 x petalFactor, compared in float as the flower has always done,
// and at most kMaxPetals (scene/flower.h). None for 0, below 0 or NaN.
int petalCount(float petalFactor);
