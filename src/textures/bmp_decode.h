#pragma once
// The BMP decoder behind loadBmpTexture: a pure function from a file's bytes
// to RGBA texels, so it can be tested and fuzzed without a context.
#include <cstddef>
#include <cstdint>

constexpr int kBmpDataOffset = 54;  // 14-byte file header + 40-byte information header
constexpr int kMaxBmpSize = 256;    // the loader's scratch buffer holds 256 x 256 texels
constexpr size_t kMaxBmpFileBytes =
    kBmpDataOffset + static_cast<size_t>(kMaxBmpSize) * kMaxBmpSize * 3;

// Bytes of the file the decoder looks at for a size x size picture.
constexpr size_t bmpBytesNeeded(int size) {
  return kBmpDataOffset + static_cast<size_t>(size) * static_cast<size_t>(size) * 3;
}

// Decodes a size x size 24-bit bitmap from file (fileLength bytes, header
// included) into rgba, which must hold size * size * 4 bytes. No header
// field is read: the pixels start at byte 54, rows bottom-up, blue, green,
// red, no padding; the file's first row becomes texel row 0. A texel whose
// three bytes are not all in the file is transparent black (0, 0, 0, 0).
// alphaValue < 0: alpha is the average of the three bytes; otherwise alpha
// is 0 where red, green and blue are all below keyThreshold and the low 8
// bits of alphaValue elsewhere.
// size <= 0 decodes nothing.
void decodeBmp(const uint8_t* file, size_t fileLength, int alphaValue, int keyThreshold, int size,
               uint8_t* rgba);
