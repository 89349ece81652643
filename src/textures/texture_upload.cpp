/*
 * Turns square RGBA pixels into a new texture object, which is still bound when its name is
 * returned.
 */
#include "textures/texture_upload.h"

#include <GL/glu.h>

GLuint uploadTexture(const uint8_t* rgba, int size, int buildMipmaps) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  // The pixels come packed, row after row, whatever the size.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  // GL's default minification filter expects mipmaps, so a texture with level 0 alone would be
  // incomplete without this.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  buildMipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // GLU builds every level from rgba, level 0 included.
  if (buildMipmaps) {
    gluBuild2DMipmaps(GL_TEXTURE_2D, 4, size, size, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  }
  return name;
}
