// Fuzz target for the BMP decoder. The first three bytes choose the call
// (picture size 1 to 256, alpha mode and value, key threshold); the rest
// is the file. Buffers are sized exactly, so the sanitizers catch any read
// or write past them, and the decoder's promises about present and missing
// bytes are checked on every input.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "textures/bmp_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t length) {
  const uint8_t p0 = length > 0 ? data[0] : 0;
  const uint8_t p1 = length > 1 ? data[1] : 0;
  const uint8_t p2 = length > 2 ? data[2] : 0;
  const int size = 1 + p0;
  const int alphaValue = static_cast<int8_t>(p1) * 5;  // -640 to 635: both modes, high bits
  const int keyThreshold = p2 * 2 - 10;                // -10 to 500
  const size_t skip = length < 3 ? length : 3;
  const std::vector<uint8_t> file(data + skip, data + length);

  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  decodeBmp(file.data(), file.size(), alphaValue, keyThreshold, size, rgba.data());

  for (size_t texel = 0; texel < static_cast<size_t>(size) * size; ++texel) {
    const size_t at = kBmpDataOffset + texel * 3;
    const uint8_t* out = &rgba[texel * 4];
    if (at + 2 < file.size()) {
      // Whole texel present: red, green, blue are the bytes in reverse.
      if (out[0] != file[at + 2] || out[1] != file[at + 1] || out[2] != file[at]) std::abort();
      if (alphaValue < 0 && out[3] != (file[at] + file[at + 1] + file[at + 2]) / 3) std::abort();
    } else if (out[0] != 0 || out[1] != 0 || out[2] != 0 || out[3] != 0) {
      // Not wholly in the file: transparent black, never white.
      std::abort();
    }
  }
  return 0;
}
