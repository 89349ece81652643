// The texture table, the BMP loader and the start-up creation sequence.
//
// The loader must survive whatever sits under the file name: it opens
// without blocking and accepts only a regular file (a directory, a FIFO or a
// device counts as a file that cannot be opened, so a FIFO cannot hang
// start-up), reads at most the bytes a size x size picture needs into a
// fixed buffer, and leaves the rest to the pure decoder, which makes every
// texel the file does not wholly hold transparent black. A file without a
// single texel gives no texture at all. A size above the scratch buffer's 256 is clamped to
// 256 (and one below 1 to 1) instead of overrunning it.
#include "textures/texture_table.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "textures/bmp_decode.h"
#include "textures/procedural.h"
#include "textures/texture_upload.h"

TextureTable textureTable = {};

namespace {
// Scratch areas of loadBmpTexture, used only during a call.
uint8_t fileBytes[kMaxBmpFileBytes];
uint8_t texels[kMaxBmpSize * kMaxBmpSize * 4];

// Reads up to capacity bytes from the start of fd; returns how many it got.
// A read error ends the data like the end of the file does.
size_t readPrefix(int fd, uint8_t* buffer, size_t capacity) {
  size_t got = 0;
  while (got < capacity) {
    const ssize_t n = read(fd, buffer + got, capacity - got);
    if (n > 0) {
      got += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  return got;
}
}  // namespace

void appendTexture(GLuint name) {
  if (textureTable.textureCount >= TextureTable::kMaxTextures) return;
  textureTable.textureNames[textureTable.textureCount++] = name;
}

GLuint loadBmpTexture(const char* fileName, int alphaValue, int keyThreshold, int buildMipmaps,
                      int size) {
  if (size > kMaxBmpSize) size = kMaxBmpSize;
  if (size < 1) size = 1;

  const int fd = open(fileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return 0;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return 0;
  }
  const size_t length = readPrefix(fd, fileBytes, bmpBytesNeeded(size));
  close(fd);
  // Not one texel of picture (an empty file, a header alone): no texture,
  // as for a file that is not there.
  if (length < kBmpDataOffset + 3) return 0;

  decodeBmp(fileBytes, length, alphaValue, keyThreshold, size, texels);
  return uploadTexture(texels, size, buildMipmaps);
}

void createTextures() {
  appendTexture(makeProceduralTexture(Blobs));
  appendTexture(makeProceduralTexture(SoftSpot));
  textureTable.flareTexture = makeProceduralTexture(SoftSpot);
  appendTexture(textureTable.flareTexture);
  appendTexture(loadBmpTexture("petal.bmp", -1, 0, 1, 256));
}
