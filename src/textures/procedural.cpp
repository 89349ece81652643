// Procedural textures: their images (textures/procedural_image) uploaded.
#include "textures/procedural.h"

#include <cstring>

#include "textures/texture_upload.h"

namespace {
// Scratch areas of makeProceduralTexture, used only during a call.
uint8_t image[kProceduralTexels * 4];
float blobSums[kProceduralTexels];
}  // namespace

GLuint makeProceduralTexture(int kind) {
  switch (kind) {
    case SoftSpot:
      fillSoftSpot(image);
      break;
    case Blobs:
      fillBlobs(image, blobSums);
      break;
    default:
      std::memset(image, 0, sizeof image);
      break;
  }
  return uploadTexture(image, kProceduralSize, 0);
}
