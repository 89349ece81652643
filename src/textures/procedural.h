#pragma once
// Procedural textures: 128 x 128 grey images with alpha equal to the grey.
#include <GL/gl.h>

#include "textures/procedural_image.h"

// Generates the image of the kind and uploads it as a new texture. A kind
// other than SoftSpot and Blobs gives a black, fully transparent image.
GLuint makeProceduralTexture(int kind);
