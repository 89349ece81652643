#include "textures/procedural.h"

// Will generate a soft spot or blob image and upload it.
GLuint makeProceduralTexture(int) { return 0; }
