// The glyphs' geometry. The texture window is shifted 0.01 right and 0.01
// down from the cell (about 1.3 texels), so the glyph art sits a little up
// and to the left of its quad; the font generator draws the glyphs to suit.
// Pen and baseline are 16-bit and the advance loses its fraction at every
// character, so spacing is in whole pixels: 8 at size 18, 9 at 20, 13 at
// 30, 27 at 60.
#include "overlay/glyph.h"

namespace {
constexpr int kGridColumns = 16;
constexpr float kCellWidth = 0.0625f;  // 8 of 128 texels
constexpr float kCellHeight = 0.125f;  // 16 of 128 texels
constexpr float kTopRowT = 0.875f;     // bottom of row 0, the top row
constexpr float kWindowShift = 0.01f;  // right and down from the cell
constexpr float kWidthPerSize = 0.5f;
}  // namespace

GlyphCell glyphCell(unsigned char ch) {
  const uint8_t index = static_cast<uint8_t>(ch - 32);
  const int column = index % kGridColumns;
  const int row = index / kGridColumns;
  GlyphCell c;
  c.s0 = column * kCellWidth + kWindowShift;
  c.s1 = c.s0 + kCellWidth;
  c.t0 = kTopRowT - row * kCellHeight - kWindowShift;
  c.t1 = c.t0 + kCellHeight;
  return c;
}

GlyphQuad glyphQuad(unsigned char ch, int16_t pen, int16_t baseline, float size, float slant) {
  const float w = size * kWidthPerSize;
  const float p = pen;
  const float b = baseline;
  GlyphQuad q;
  q.x[0] = p;
  q.y[0] = b;
  q.x[1] = p + w;
  q.y[1] = b;
  q.x[2] = p + w + slant;
  q.y[2] = b + size;
  q.x[3] = p + slant;
  q.y[3] = b + size;
  q.cell = glyphCell(ch);
  return q;
}

int16_t advancePen(int16_t pen, float advance) {
  // Through int first: a float outside the 16-bit range converted straight
  // to int16_t is undefined, while int to int16_t wraps as 16-bit sums do.
  return static_cast<int16_t>(static_cast<int>(pen + advance));
}
