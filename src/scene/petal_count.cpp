/*
 * Finds a factor's petal count by stepping upward.
 */
#include "scene/petal_count.h"

#include "scene/flower.h"
#include "settings/look.h"

int petalCount(float petalFactor) {
  const float limit = kPetalsPerFactor * petalFactor;
  // A limit of 5.2 gives 6.
  int e = 0;
  while (e < kMaxPetals && static_cast<float>(e) < limit) ++e;
  return e;
}
