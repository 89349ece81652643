// The BMP decoder. A texel is decoded only when its three bytes are all in
// the file; one that is not (a short or empty file) is transparent black,
// so missing data never shows as white: a font cut short draws nothing
// where its glyphs are missing, in either alpha mode.
//
// Self-contained (no OpenGL, nothing else of the system) so the fuzz
// target can compile it alone with coverage instrumentation.
#include "textures/bmp_decode.h"

void decodeBmp(const uint8_t* file, size_t fileLength, int alphaValue, int keyThreshold, int size,
               uint8_t* rgba) {
  if (size <= 0) return;
  const size_t count = static_cast<size_t>(size) * static_cast<size_t>(size);
  for (size_t texel = 0; texel < count; ++texel) {
    const size_t at = kBmpDataOffset + texel * 3;
    uint8_t* out = rgba + texel * 4;
    if (at >= fileLength || fileLength - at < 3) {
      out[0] = out[1] = out[2] = out[3] = 0;
      continue;
    }
    const int b0 = file[at];      // blue
    const int b1 = file[at + 1];  // green
    const int b2 = file[at + 2];  // red
    out[0] = static_cast<uint8_t>(b2);
    out[1] = static_cast<uint8_t>(b1);
    out[2] = static_cast<uint8_t>(b0);
    if (alphaValue < 0) {
      out[3] = static_cast<uint8_t>((b2 + b1 + b0) / 3);
    } else if (b2 < keyThreshold && b1 < keyThreshold && b0 < keyThreshold) {
      out[3] = 0;
    } else {
      out[3] = static_cast<uint8_t>(alphaValue);
    }
  }
}
