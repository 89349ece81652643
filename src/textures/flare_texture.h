#pragma once
// The animated flare: a bright core with twenty slowly turning rays,
// rebuilt and re-uploaded into the existing 128 x 128 texture on each call.
#include <GL/gl.h>

#include "textures/flare_image.h"

// Rebuilds the image and replaces the whole level-0 image of textureName
// (which must exist with a 128 x 128 RGBA level 0) with it. Draws the ray
// tables from the random generator on its first call.
void animateFlareTexture(GLuint textureName);
