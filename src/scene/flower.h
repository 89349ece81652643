#pragma once
// The flower: stem, three thorns and the spiral of translucent petals,
// rebuilt in immediate mode every frame from the main drifter.
#include <GL/gl.h>

extern const GLenum sourceBlendFactors[9];       // rows of blendSrcIndex
extern const GLenum destinationBlendFactors[8];  // rows of blendDstIndex

extern int blendSrcIndex;  // 0 to 8, reset 7
extern int blendDstIndex;  // 0 to 7, reset 6
extern float shininess;    // petal material shininess, reset 50

// Draws the flare, then stem, thorns and petals; leaves the petal blend on.
void drawFlower();
// Emits one petal surface of size a, spread in degrees and curl.
void buildPetal(float size, float spreadDegrees, float curl);
// glBlendFunc from the two tables.
void applyPetalBlend(int sourceIndex, int destinationIndex);
