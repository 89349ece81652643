// The BMP decoder: channel order, orientation, both alpha modes, and files
// that are short, empty, longer than needed or carry a header it ignores.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "../../tools/bmp_file.h"
#include "textures/bmp_decode.h"

namespace {

struct Rgb {
  uint8_t r, g, b;
};

// The bytes of a size x size bitmap file of one colour.
std::vector<uint8_t> solidBmp(int size, Rgb colour) {
  bmpfile::RgbImage image(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      uint8_t* p = image.at(x, y);
      p[0] = colour.r;
      p[1] = colour.g;
      p[2] = colour.b;
    }
  }
  return bmpfile::encodeBmp24(image);
}

std::vector<uint8_t> decode(const std::vector<uint8_t>& file, int alphaValue, int keyThreshold,
                            int size) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 0xAB);
  decodeBmp(file.data(), file.size(), alphaValue, keyThreshold, size, rgba.data());
  return rgba;
}

struct Texel {
  int r, g, b, a;
  bool operator==(const Texel& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
std::ostream& operator<<(std::ostream& os, const Texel& t) {
  return os << "(" << t.r << "," << t.g << "," << t.b << "," << t.a << ")";
}
Texel texel(const std::vector<uint8_t>& rgba, size_t index) {
  return {rgba[index * 4], rgba[index * 4 + 1], rgba[index * 4 + 2], rgba[index * 4 + 3]};
}

}  // namespace

TEST(BmpDecode, OneColourPicturesInLuminanceMode) {
  struct Case {
    Rgb colour;
    Texel expected;
  };
  const Case cases[] = {
      {{255, 255, 255}, {255, 255, 255, 255}},
      {{0, 0, 0}, {0, 0, 0, 0}},
      {{10, 20, 31}, {10, 20, 31, 20}},  // 61 / 3 truncated
      {{1, 1, 0}, {1, 1, 0, 0}},         // 2 / 3 truncated
      {{200, 100, 0}, {200, 100, 0, 100}},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> rgba = decode(solidBmp(128, c.colour), -1, 0, 128);
    for (size_t i = 0; i < 128 * 128; ++i) {
      ASSERT_EQ(texel(rgba, i), c.expected) << "texel " << i << " of colour " << int(c.colour.r)
                                            << "," << int(c.colour.g) << "," << int(c.colour.b);
    }
  }
}

TEST(BmpDecode, ColourKeyCutsOnlyTexelsDarkerInAllThreeChannels) {
  struct Case {
    Rgb colour;
    int alphaValue;
    int threshold;
    int expectedAlpha;
  };
  const Case cases[] = {
      {{15, 15, 15}, 200, 16, 0},   {{15, 15, 16}, 200, 16, 200}, {{16, 15, 15}, 200, 16, 200},
      {{15, 16, 15}, 200, 16, 200}, {{0, 0, 0}, 200, 0, 200},  // nothing is below 0
      {{50, 60, 70}, 456, 16, 200},                            // the low 8 bits of alphaValue
      {{50, 60, 70}, 0, 16, 0},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> rgba = decode(solidBmp(4, c.colour), c.alphaValue, c.threshold, 4);
    const Texel expected{c.colour.r, c.colour.g, c.colour.b, c.expectedAlpha};
    for (size_t i = 0; i < 16; ++i) {
      EXPECT_EQ(texel(rgba, i), expected)
          << "alphaValue " << c.alphaValue << " threshold " << c.threshold;
    }
  }
}

TEST(BmpDecode, FirstRowOfTheFileIsTexelRowZeroAndRowsHaveNoPadding) {
  // size 6: rows of 18 bytes, not a multiple of 4, so a decoder that
  // skipped padding would drift. Each pixel encodes its own position.
  const int size = 6;
  std::vector<uint8_t> file(bmpBytesNeeded(size), 0);
  for (int i = 0; i < size; ++i) {
    for (int j = 0; j < size; ++j) {
      uint8_t* p = &file[kBmpDataOffset + (i * size + j) * 3];
      p[0] = static_cast<uint8_t>(j);        // blue
      p[1] = static_cast<uint8_t>(i);        // green
      p[2] = static_cast<uint8_t>(100 + j);  // red
    }
  }
  const std::vector<uint8_t> rgba = decode(file, -1, 0, size);
  for (int i = 0; i < size; ++i) {
    for (int j = 0; j < size; ++j) {
      const Texel expected{100 + j, i, j, (100 + j + i + j) / 3};
      EXPECT_EQ(texel(rgba, i * size + j), expected) << "row " << i << " column " << j;
    }
  }

  // Through the encoder: the bottom row of the picture becomes row 0.
  bmpfile::RgbImage image(4, 4);
  image.at(1, 3)[0] = 255;  // bottom row, column 1: red
  image.at(2, 0)[1] = 255;  // top row, column 2: green
  const std::vector<uint8_t> upright = decode(bmpfile::encodeBmp24(image), -1, 0, 4);
  EXPECT_EQ(texel(upright, 0 * 4 + 1), (Texel{255, 0, 0, 85}));
  EXPECT_EQ(texel(upright, 3 * 4 + 2), (Texel{0, 255, 0, 85}));
}

TEST(BmpDecode, HeaderIsNeverReadAndExtraBytesAreIgnored) {
  std::vector<uint8_t> file = solidBmp(8, {30, 60, 90});
  const std::vector<uint8_t> reference = decode(file, -1, 0, 8);
  for (int i = 0; i < kBmpDataOffset; ++i) file[i] = 0xFF;  // nonsense header
  file.insert(file.end(), 1000, 0x77);                      // trailing junk
  EXPECT_EQ(decode(file, -1, 0, 8), reference);
  // A smaller size reads only the first rows' worth of bytes.
  const std::vector<uint8_t> small = decode(file, -1, 0, 2);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(texel(small, i), (Texel{30, 60, 90, 60}));
}

TEST(BmpDecode, ATexelNotWhollyInTheFileIsTransparentBlack) {
  // Every pixel is red 40, green 50, blue 60: bytes 60, 50, 40 in the file.
  const int size = 4;
  const std::vector<uint8_t> full = solidBmp(size, {40, 50, 60});
  const Texel present{40, 50, 60, 50};
  const Texel missing{0, 0, 0, 0};
  struct Case {
    size_t length;
    int wholeTexels;  // texels whose three bytes are all in the file
  };
  const Case cases[] = {
      {0, 0},
      {10, 0},
      {kBmpDataOffset, 0},
      {kBmpDataOffset + 1, 0},  // one byte of the first texel
      {kBmpDataOffset + 2, 0},  // two of its three
      {kBmpDataOffset + 3, 1},
      {kBmpDataOffset + 3 * 5, 5},
      {kBmpDataOffset + 3 * 5 + 2, 5},
      {bmpBytesNeeded(size) - 1, 15},
      {bmpBytesNeeded(size), 16},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> file(full.begin(), full.begin() + static_cast<long>(c.length));
    for (const int alphaValue : {-1, 200}) {
      const std::vector<uint8_t> rgba = decode(file, alphaValue, 0, size);
      for (int i = 0; i < size * size; ++i) {
        const Texel whole = alphaValue < 0 ? present : Texel{40, 50, 60, 200};
        EXPECT_EQ(texel(rgba, i), i < c.wholeTexels ? whole : missing)
            << "length " << c.length << " alpha " << alphaValue << " texel " << i;
      }
    }
  }
  // A file whose pixel bytes are all 0xFF is white where it has them, and
  // only there: the missing half of the picture is not.
  const std::vector<uint8_t> white = solidBmp(2, {255, 255, 255});
  const std::vector<uint8_t> half(white.begin(), white.begin() + kBmpDataOffset + 6);
  const std::vector<uint8_t> rgba = decode(half, -1, 0, 2);
  EXPECT_EQ(texel(rgba, 0), (Texel{255, 255, 255, 255}));
  EXPECT_EQ(texel(rgba, 1), (Texel{255, 255, 255, 255}));
  EXPECT_EQ(texel(rgba, 2), missing);
  EXPECT_EQ(texel(rgba, 3), missing);
}

TEST(BmpDecode, WritesExactlySizeSquaredTexels) {
  // The decoder must stop at its buffer's end whatever the file holds.
  const std::vector<uint8_t> file = solidBmp(8, {1, 2, 3});
  std::vector<uint8_t> rgba(3 * 3 * 4 + 16, 0xCD);
  decodeBmp(file.data(), file.size(), -1, 0, 3, rgba.data());
  for (size_t i = 3 * 3 * 4; i < rgba.size(); ++i) EXPECT_EQ(rgba[i], 0xCD) << i;
  decodeBmp(file.data(), file.size(), -1, 0, 0, rgba.data());
  decodeBmp(file.data(), file.size(), -1, 0, -5, rgba.data());
  EXPECT_EQ(rgba[0], 1);  // red of texel 0, unchanged by the empty sizes
}
