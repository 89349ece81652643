// Generates font1.bmp: a 128 x 128 picture of 16 x 8 cells of 8 x 16
// texels, row 0 at the top holding codes 32 to 47, down to row 7 with codes
// 144 to 159. Glyphs are rendered from DejaVu Sans Mono through FreeType as
// antialiased grey, light on black.
//
// The text renderer samples each cell through a window shifted 0.01 in s
// and t (1.28 texels) to the right and downward, with linear filtering. So
// that no glyph is cut at its own window's edge or bleeds into a
// neighbour's, every glyph stays inside the box of columns 2 to 7 and rows
// 2 to 15 of its cell: the two columns and rows the window loses (and that
// the neighbour's window reaches into) stay black.
//
// Codes 127 to 159 have no glyph and stay blank: bytes below 32 (the
// newline among them) are drawn from these cells, and an empty cell is what
// a control character should look like.
//
// usage: make_font OUTPUT.bmp [FONT.ttf]
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bmp_file.h"

namespace {

constexpr int kSize = 128;
constexpr int kCellW = 8;
constexpr int kCellH = 16;
constexpr int kColumns = 16;
constexpr int kFirstCode = 32;
constexpr int kLastGlyph = 126;
// The box inside a cell that glyphs may use.
constexpr int kBoxLeft = 2;
constexpr int kBoxRight = 8;  // exclusive
constexpr int kBoxTop = 2;
constexpr int kBoxBottom = 16;  // exclusive
// Baseline, as the cell row just below the body of capitals: three rows
// below it for descenders, eleven above for capitals and accents.
constexpr int kBaseline = 13;
// Pixel sizes handed to FreeType: a full-height face narrowed so that the
// monospaced advance equals the box width.
constexpr int kPixelWidth = 10;
constexpr int kPixelHeight = 14;
// Antialiased edges of a small face look thin once the renderer scales
// them; a gain on the coverage keeps strokes solid.
constexpr float kGain = 1.35f;
// Strokes thickened by a fraction of a pixel (26.6 fixed point), more
// across than up, so that stems survive the magnification and the slant.
constexpr FT_Pos kEmboldenX = 20;
constexpr FT_Pos kEmboldenY = 8;

const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// Loads code's outline at the given size (26.6 pixels), thickens it and
// renders it as antialiased grey into face->glyph.
bool renderGlyph(FT_Face face, int code, FT_F26Dot6 width, FT_F26Dot6 height, FT_GlyphSlot& slot) {
  if (FT_Set_Char_Size(face, width, height, 72, 72) != 0) return false;
  if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL) !=
      0) {
    return false;
  }
  slot = face->glyph;
  FT_Outline_EmboldenXY(&slot->outline, kEmboldenX, kEmboldenY);
  return FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.bmp [FONT.ttf]\n", argv[0]);
    return 2;
  }
  const char* fontPath = argc > 2 ? argv[2] : kDefaultFont;

  FT_Library library;
  FT_Face face;
  if (FT_Init_FreeType(&library) != 0) {
    std::fprintf(stderr, "make_font: cannot initialise FreeType\n");
    return 1;
  }
  if (FT_New_Face(library, fontPath, 0, &face) != 0) {
    std::fprintf(stderr, "make_font: cannot open %s\n", fontPath);
    return 1;
  }
  bmpfile::RgbImage image(kSize, kSize);
  int narrowed = 0, shifted = 0, clipped = 0;
  for (int code = kFirstCode; code <= kLastGlyph; ++code) {
    // A glyph wider or taller than the box is rendered again, a quarter
    // pixel narrower or shorter at a time, until it fits: nothing is cut.
    FT_F26Dot6 width = kPixelWidth * 64, height = kPixelHeight * 64;
    FT_GlyphSlot slot = nullptr;
    for (;;) {
      if (!renderGlyph(face, code, width, height, slot)) {
        std::fprintf(stderr, "make_font: cannot render code %d\n", code);
        return 1;
      }
      const bool tooWide = static_cast<int>(slot->bitmap.width) > kBoxRight - kBoxLeft;
      const bool tooTall = static_cast<int>(slot->bitmap.rows) > kBoxBottom - kBoxTop;
      if (!tooWide && !tooTall) break;
      if (tooWide) width -= 16;
      if (tooTall) height -= 16;
      if (width < 4 * 64 || height < 8 * 64) {
        std::fprintf(stderr, "make_font: code %d does not fit its box\n", code);
        return 1;
      }
    }
    if (width != kPixelWidth * 64 || height != kPixelHeight * 64) ++narrowed;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int w = static_cast<int>(bitmap.width);
    const int h = static_cast<int>(bitmap.rows);
    if (w == 0 || h == 0) continue;  // the space

    // The pen starts at the box's left edge, the advance centred in the
    // box; a glyph that still sticks out is moved back inside it.
    const int advance = static_cast<int>((slot->advance.x + 32) >> 6);
    int left = kBoxLeft + (kBoxRight - kBoxLeft - advance) / 2 + slot->bitmap_left;
    int top = kBaseline - slot->bitmap_top;
    const int fitLeft = std::clamp(left, kBoxLeft, std::max(kBoxLeft, kBoxRight - w));
    const int fitTop = std::clamp(top, kBoxTop, std::max(kBoxTop, kBoxBottom - h));
    if (fitLeft != left || fitTop != top) ++shifted;
    left = fitLeft;
    top = fitTop;

    const int index = code - kFirstCode;
    const int cellX = (index % kColumns) * kCellW;
    const int cellY = (index / kColumns) * kCellH;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const int coverage = bitmap.buffer[y * bitmap.pitch + x];
        if (coverage == 0) continue;
        const int cx = left + x, cy = top + y;
        if (cx < kBoxLeft || cx >= kBoxRight || cy < kBoxTop || cy >= kBoxBottom) {
          ++clipped;  // cannot happen once the glyph fits; checked below
          continue;
        }
        const float v = std::min(255.0f, std::round(coverage * kGain));
        image.setGrey(cellX + cx, cellY + cy, static_cast<uint8_t>(v));
      }
    }
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  if (clipped != 0) {
    std::fprintf(stderr, "make_font: %d texels fell outside their box\n", clipped);
    return 1;
  }

  if (!bmpfile::writeFile(argv[1], bmpfile::encodeBmp24(image))) {
    std::fprintf(stderr, "make_font: cannot write %s\n", argv[1]);
    return 1;
  }
  std::printf("make_font: wrote %s (%d glyphs narrowed, %d moved to fit their box)\n", argv[1],
              narrowed, shifted);
  return 0;
}
