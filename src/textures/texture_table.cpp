#include "textures/texture_table.h"

TextureTable textureTable = {};
GLuint flareTexture = 0;
int petalTextureIndex = 0;

void appendTexture(GLuint name) {
  if (textureTable.textureCount >= TextureTable::kMaxTextures) return;
  textureTable.textureNames[textureTable.textureCount++] = name;
}

// Will read a 24-bit bitmap and upload it as a texture.
GLuint loadBmpTexture(const char*, int, int, int, int) { return 0; }
// Will create slots 1 to 4, the star fields and the flare sprite's texture.
void createTextures() {}
