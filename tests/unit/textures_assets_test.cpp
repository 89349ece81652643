// The committed pictures have the layout the loader and the text renderer
// rely on: the header the loader skips, the size it is told, glyphs inside
// the windows the renderer samples, and a petal whose luminance alpha
// gives one solid outline on black.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "textures/bmp_decode.h"

namespace {

std::vector<uint8_t> readAsset(const char* name) {
  std::ifstream in(std::string(ORVEL_ASSETS_DIR) + "/" + name, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

uint32_t le(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
  return v;
}

// An uncompressed 24-bit bottom-up bitmap of size x size, pixels at 54,
// nothing after them.
void expectPlainBitmap(const std::vector<uint8_t>& file, int size) {
  ASSERT_EQ(file.size(), bmpBytesNeeded(size));
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[1], 'M');
  EXPECT_EQ(le(file, 2, 4), file.size());
  EXPECT_EQ(le(file, 10, 4), 54u);  // pixel data offset
  EXPECT_EQ(le(file, 14, 4), 40u);  // information header size
  EXPECT_EQ(le(file, 18, 4), static_cast<uint32_t>(size));
  EXPECT_EQ(le(file, 22, 4), static_cast<uint32_t>(size));  // positive height: bottom-up
  EXPECT_EQ(le(file, 26, 2), 1u);                           // planes
  EXPECT_EQ(le(file, 28, 2), 24u);                          // bits per pixel
  EXPECT_EQ(le(file, 30, 4), 0u);                           // no compression
  EXPECT_EQ(le(file, 46, 4), 0u);                           // no palette
}

std::vector<uint8_t> decodeLuminance(const std::vector<uint8_t>& file, int size) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  decodeBmp(file.data(), file.size(), -1, 0, size, rgba.data());
  return rgba;
}

// The text renderer's window of a code, in texels of the 128 x 128
// texture, t counted from texture row 0.
struct Window {
  float s0, t0, s1, t1;
};
Window glyphWindow(int code) {
  const unsigned index = static_cast<unsigned char>(code - 32);
  const unsigned column = index % 16, row = index / 16;
  const float s0 = column * 0.0625f + 0.01f;
  const float t0 = 0.875f - row * 0.125f - 0.01f;
  return {s0 * 128, t0 * 128, (s0 + 0.0625f) * 128, (t0 + 0.125f) * 128};
}

}  // namespace

TEST(FontAsset, IsAPlain128By128BitmapOfGreyGlyphsOnBlack) {
  const std::vector<uint8_t> file = readAsset("font1.bmp");
  expectPlainBitmap(file, 128);
  const std::vector<uint8_t> rgba = decodeLuminance(file, 128);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    ASSERT_TRUE(rgba[i] == rgba[i + 1] && rgba[i + 1] == rgba[i + 2]) << "texel " << i / 4;
  }
}

TEST(FontAsset, EveryLitTexelLiesWellInsideItsGlyphsSampledWindow) {
  const std::vector<uint8_t> rgba = decodeLuminance(readAsset("font1.bmp"), 128);
  ASSERT_EQ(rgba.size(), 128u * 128 * 4);
  // Texel (column c, row t) is the cell of row 7 - t / 16 from the top.
  // Linear filtering reads a texel from half a texel beyond its edges: the
  // whole of that footprint must lie inside its own glyph's window, or the
  // glyph is cut at its window's edge or shows in a neighbour's.
  int outside = 0;
  for (int t = 0; t < 128; ++t) {
    for (int c = 0; c < 128; ++c) {
      if (rgba[(t * 128 + c) * 4] == 0) continue;
      const int code = 32 + (7 - t / 16) * 16 + c / 8;
      const Window w = glyphWindow(code);
      const bool inside =
          c - 0.5f >= w.s0 && c + 1.5f <= w.s1 && t - 0.5f >= w.t0 && t + 1.5f <= w.t1;
      if (!inside) {
        ++outside;
        ADD_FAILURE() << "code " << code << ": texel " << c << "," << t << " outside its window";
      }
      if (outside > 10) return;
    }
  }
}

TEST(FontAsset, PrintableCodesHaveDistinctBrightGlyphsAndTheRestAreBlank) {
  const std::vector<uint8_t> rgba = decodeLuminance(readAsset("font1.bmp"), 128);
  ASSERT_EQ(rgba.size(), 128u * 128 * 4);
  std::set<std::vector<uint8_t>> glyphs;
  for (int code = 32; code <= 159; ++code) {
    const int index = code - 32;
    const int c0 = (index % 16) * 8, t0 = (7 - index / 16) * 16;
    std::vector<uint8_t> cell;
    int brightest = 0, lit = 0;
    for (int t = t0; t < t0 + 16; ++t) {
      for (int c = c0; c < c0 + 8; ++c) {
        const uint8_t v = rgba[(t * 128 + c) * 4];
        cell.push_back(v);
        brightest = std::max<int>(brightest, v);
        lit += v > 0;
      }
    }
    if (code == 32 || code >= 127) {
      EXPECT_EQ(lit, 0) << "code " << code << " should be blank";  // 138 is the newline's cell
    } else {
      EXPECT_GE(brightest, 230) << "code " << code << " is too faint";
      EXPECT_GE(lit, 2) << "code " << code;
      EXPECT_TRUE(glyphs.insert(cell).second) << "code " << code << " repeats a glyph";
    }
  }
}

TEST(PetalAsset, IsAPlain256By256BitmapOfOneSolidPetalOnBlack) {
  const std::vector<uint8_t> file = readAsset("petal.bmp");
  expectPlainBitmap(file, 256);
  const std::vector<uint8_t> rgba = decodeLuminance(file, 256);
  ASSERT_EQ(rgba.size(), 256u * 256 * 4);
  auto alpha = [&](int c, int t) { return static_cast<int>(rgba[(t * 256 + c) * 4 + 3]); };
  // What the petals' alpha test (greater than 0.1) lets through.
  auto passes = [&](int c, int t) { return alpha(c, t) > 25; };

  for (int i = 0; i < 256; ++i) {
    for (int edge : {0, 1, 254, 255}) {
      EXPECT_EQ(alpha(i, edge), 0) << i << "," << edge;
      EXPECT_EQ(alpha(edge, i), 0) << edge << "," << i;
    }
  }
  EXPECT_GT(alpha(128, 128), 150) << "the middle is bright";

  // One piece, and no holes: the passing texels form one region and the
  // rest (the black around it) another.
  auto regions = [&](bool wanted) {
    std::vector<int> seen(256 * 256, 0);
    int count = 0;
    for (int start = 0; start < 256 * 256; ++start) {
      if (seen[start] || passes(start % 256, start / 256) != wanted) continue;
      ++count;
      std::vector<int> stack{start};
      seen[start] = 1;
      while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        const int c = at % 256, t = at / 256;
        const int next[4][2] = {{c + 1, t}, {c - 1, t}, {c, t + 1}, {c, t - 1}};
        for (const auto& n : next) {
          if (n[0] < 0 || n[0] > 255 || n[1] < 0 || n[1] > 255) continue;
          const int k = n[1] * 256 + n[0];
          if (!seen[k] && passes(n[0], n[1]) == wanted) {
            seen[k] = 1;
            stack.push_back(k);
          }
        }
      }
    }
    return count;
  };
  EXPECT_EQ(regions(true), 1);
  EXPECT_EQ(regions(false), 1);

  // Base at texture row 0 (the petal's lower edge): narrow near the base,
  // wide above the middle, and it covers a good part of the picture.
  auto width = [&](int t) {
    int n = 0;
    for (int c = 0; c < 256; ++c) n += passes(c, t);
    return n;
  };
  EXPECT_LT(width(30) * 2, width(160));
  EXPECT_GT(width(160), 256 / 2);
  int covered = 0;
  for (int t = 0; t < 256; ++t) covered += width(t);
  EXPECT_GT(covered, 256 * 256 / 4);
  EXPECT_LT(covered, 256 * 256 * 3 / 4);
}
