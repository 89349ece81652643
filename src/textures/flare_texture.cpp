#include "textures/flare_texture.h"

// Will rebuild the core and rays and replace the texture's image.
void animateFlareTexture(GLuint) {}
