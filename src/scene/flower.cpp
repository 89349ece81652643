#include "scene/flower.h"

const GLenum sourceBlendFactors[9] = {GL_ZERO,
                                      GL_ONE,
                                      GL_SRC_ALPHA,
                                      GL_ONE_MINUS_SRC_ALPHA,
                                      GL_DST_ALPHA,
                                      GL_ONE_MINUS_DST_ALPHA,
                                      GL_DST_COLOR,
                                      GL_ONE_MINUS_DST_COLOR,
                                      GL_SRC_ALPHA_SATURATE};
const GLenum destinationBlendFactors[8] = {GL_ZERO,          GL_ONE,
                                           GL_SRC_ALPHA,     GL_ONE_MINUS_SRC_ALPHA,
                                           GL_DST_ALPHA,     GL_ONE_MINUS_DST_ALPHA,
                                           GL_SRC_COLOR,     GL_ONE_MINUS_SRC_COLOR};

int blendSrcIndex = 0;
int blendDstIndex = 0;
float shininess = 0;

// Will draw the flare, the stem, the thorns and the petal spiral.
void drawFlower() {}
// Will emit one petal surface as triangle strips.
void buildPetal(float, float, float) {}
// Will set the blend function from the two tables.
void applyPetalBlend(int, int) {}
