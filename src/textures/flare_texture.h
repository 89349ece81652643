#pragma once
// The animated flare: a bright core with twenty slowly turning rays,
// rebuilt and re-uploaded into the existing 128 x 128 texture on each call.
#include <GL/gl.h>

void animateFlareTexture(GLuint textureName);
