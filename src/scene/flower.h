#pragma once
// The flower: stem, three thorns and the spiral of translucent petals,
// rebuilt every frame from the main drifter; the petals from client vertex
// arrays (why: flower.cpp), the rest in immediate mode.
#include <GL/gl.h>

#include "scene/petal.h"

extern const GLenum sourceBlendFactors[9];       // rows of blendSrcIndex
extern const GLenum destinationBlendFactors[8];  // rows of blendDstIndex

// Petals drawn at most. The spiral has 20 per unit of petalFactor, which
// the Home key raises without limit; past this many a frame's work would
// grow without bound (and the count overflow an int), while the petals
// added would lie beyond the star fields.
constexpr int kMaxPetals = 200;

// Draws the flare, then stem, thorns and petals; leaves the petal blend on.
void drawFlower();
// Emits one petal surface of size a, spread in degrees and curl: computes
// it into static arrays and draws them with drawPetalStrips.
void buildPetal(float size, float spreadDegrees, float curl);
// drawFlower's petal emitter: the same petal as buildPetal's, from the
// strips kept for this petal of the spiral, computed again only when its
// tessellation, size, spread or curl differ from those they were computed
// with (flower.cpp says why).
void keptPetal(float size, float spreadDegrees, float curl);
// Draws a petal laid out by fillPetalStrips (scene/petal.h) at the given
// tessellation: one glDrawArrays per strip from the interleaved client
// arrays, enabled for the petal and disabled again after it.
void drawPetalStrips(const PetalVertex* strips, int tessellation);
// glBlendFunc from the two tables.
void applyPetalBlend(int sourceIndex, int destinationIndex);

// drawFlower with another petal emitter in place of keptPetal, so the
// tests and the benchmark can hold petal emitters side by side inside the
// very same flower. drawFlower() is drawFlowerWith(petalBuilderInUse).
using PetalBuilder = void (*)(float size, float spreadDegrees, float curl);
void drawFlowerWith(PetalBuilder petal);
// The petal emitter of drawFlower: keptPetal. Only the benchmark changes
// it, to time whole frames with the immediate-mode petals beside these.
extern PetalBuilder petalBuilderInUse;
