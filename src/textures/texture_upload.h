#pragma once
// The one way a new texture object is made, shared by the BMP loader and
// the procedural textures.
#include <GL/gl.h>

#include <cstdint>

// Generates a name, binds it, sets unpack alignment 1 and GL_MODULATE,
// linear filters (GL_LINEAR_MIPMAP_NEAREST minification with mipmaps),
// uploads rgba (size x size texels) as level 0 and, with buildMipmaps,
// the whole chain through GLU. Wrap modes stay at the default, repeat.
GLuint uploadTexture(const uint8_t* rgba, int size, int buildMipmaps);
