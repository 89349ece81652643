// The BMP decoder. It reads byte by byte as the loader's file reads would,
// with the value a read past the end returns (-1), so a short or empty
// file decodes to the same texels it always has: the missing channels 255
// and, in luminance mode, alpha 255 where all three bytes are missing.
//
// Self-contained (no OpenGL, nothing else of the system) so the fuzz
// target can compile it alone with coverage instrumentation.
#include "textures/bmp_decode.h"

namespace {
constexpr int kPastEnd = -1;
}

void decodeBmp(const uint8_t* file, size_t fileLength, int alphaValue, int keyThreshold, int size,
               uint8_t* rgba) {
  if (size <= 0) return;
  size_t position = kBmpDataOffset;
  auto next = [&]() -> int {
    const int value = position < fileLength ? file[position] : kPastEnd;
    ++position;
    return value;
  };
  const size_t count = static_cast<size_t>(size) * static_cast<size_t>(size);
  for (size_t texel = 0; texel < count; ++texel) {
    const int b0 = next();  // blue
    const int b1 = next();  // green
    const int b2 = next();  // red
    uint8_t* out = rgba + texel * 4;
    out[0] = static_cast<uint8_t>(b2);
    out[1] = static_cast<uint8_t>(b1);
    out[2] = static_cast<uint8_t>(b0);
    if (alphaValue < 0) {
      out[3] = static_cast<uint8_t>(static_cast<int>((b2 + b1 + b0) / 3.0));
    } else if (b2 < keyThreshold && b1 < keyThreshold && b0 < keyThreshold) {
      out[3] = 0;
    } else {
      out[3] = static_cast<uint8_t>(alphaValue);
    }
  }
}
