// The animated flare texture: the image of each step (textures/flare_image)
// uploaded over the texture's level 0.
#include "textures/flare_texture.h"

#include <GL/gl.h>

namespace {
// The image of the step, uploaded at once.
uint8_t image[kFlareImageSize * kFlareImageSize * 4];
}  // namespace

void animateFlareTexture(GLuint textureName) {
  if (!flareRays.initialised) drawFlareRays(flareRays);
  buildFlareImage(flareRays, image);
  glBindTexture(GL_TEXTURE_2D, textureName);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kFlareImageSize, kFlareImageSize, GL_RGBA,
                  GL_UNSIGNED_BYTE, image);
}
