#pragma once
// The texture table: every texture name, in creation order, from start-up
// to shutdown. Slot numbers never shift: a file that cannot be opened still
// takes its slot, with name 0.
#include <GL/gl.h>

struct TextureTable {
  static constexpr int kMaxTextures = 20;
  GLuint textureNames[kMaxTextures];  // unfilled entries hold 0
  int textureCount;                   // entries filled
  GLuint flareTexture;                // slot 3, animated by animateFlareTexture
};

extern TextureTable textureTable;

// Stores name at textureNames[textureCount] and counts it.
void appendTexture(GLuint name);

// Loads a size x size 24-bit bitmap into a new 2-D texture; 0 when the file
// cannot be opened (anything but a regular file counts as that) or holds
// not one texel of picture. Texels past a short file's end are transparent. alphaValue
// < 0: luminance alpha; otherwise colour-key alpha (texels darker than
// keyThreshold in all channels get 0). buildMipmaps adds the mipmap chain.
// size is clamped to 1 to 256, the scratch buffer's capacity.
GLuint loadBmpTexture(const char* fileName, int alphaValue, int keyThreshold, int buildMipmaps,
                      int size);

// Slots 1 to 4: blobs, two soft spots (the second is the flare's) and
// petal.bmp. The start-up builds the star fields and hands the flare its
// texture right after (app/startup.h).
void createTextures();
