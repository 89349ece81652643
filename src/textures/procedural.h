#pragma once
// Procedural textures: 128 x 128 grey images with alpha equal to the grey.
#include <GL/gl.h>

enum ProceduralKind { SoftSpot = 0, Blobs = 6 };

// Generates the image of the kind and uploads it as a new texture.
GLuint makeProceduralTexture(int kind);
