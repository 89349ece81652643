#pragma once
// Writing uncompressed 24-bit Windows bitmaps: the 14-byte file header, the
// 40-byte information header, no palette, pixel data at byte 54, rows
// bottom-up. Shared by the asset generators and by the tests that build
// bitmaps of their own.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace bmpfile {

// One picture as the generators draw it: rows top-down, 3 bytes a pixel in
// red, green, blue order.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // width * height * 3

  RgbImage(int w, int h) : width(w), height(h), rgb(static_cast<size_t>(w) * h * 3, 0) {}
  uint8_t* at(int x, int y) { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
  const uint8_t* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
  void setGrey(int x, int y, uint8_t v) {
    uint8_t* p = at(x, y);
    p[0] = p[1] = p[2] = v;
  }
};

inline void putLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The file's bytes. Rows are padded to 4 bytes as the format requires; for
// widths that are multiples of 4 there is no padding.
inline std::vector<uint8_t> encodeBmp24(const RgbImage& image) {
  const uint32_t rowBytes = (static_cast<uint32_t>(image.width) * 3 + 3) & ~3u;
  const uint32_t dataBytes = rowBytes * static_cast<uint32_t>(image.height);
  std::vector<uint8_t> out;
  out.reserve(54 + dataBytes);
  out.push_back('B');
  out.push_back('M');
  putLe(out, 54 + dataBytes, 4);  // file size
  putLe(out, 0, 4);               // reserved
  putLe(out, 54, 4);              // pixel data offset
  putLe(out, 40, 4);              // information header size
  putLe(out, static_cast<uint32_t>(image.width), 4);
  putLe(out, static_cast<uint32_t>(image.height), 4);  // positive: bottom-up
  putLe(out, 1, 2);                                    // planes
  putLe(out, 24, 2);                                   // bits per pixel
  putLe(out, 0, 4);                                    // no compression
  putLe(out, dataBytes, 4);
  putLe(out, 2835, 4);  // 72 dpi
  putLe(out, 2835, 4);
  putLe(out, 0, 4);  // palette colours
  putLe(out, 0, 4);  // important colours
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = image.at(x, y);
      out.push_back(p[2]);
      out.push_back(p[1]);
      out.push_back(p[0]);
    }
    for (uint32_t pad = static_cast<uint32_t>(image.width) * 3; pad < rowBytes; ++pad) {
      out.push_back(0);
    }
  }
  return out;
}

inline bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  // An empty vector's data() may be null, which fwrite must not get.
  const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace bmpfile
