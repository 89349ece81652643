#pragma once
// The glyphs' geometry: which cell of the 16 x 8 font grid a byte shows,
// the slanted quad it is drawn on, and the pen's advance. Plain functions
// over plain values, so the layout is checked without a context.
#include <cstdint>

// Texture window of one byte's cell in the font grid. Bytes outside 32 to
// 159 land in rows 8 to 15, below t = 0, and show through the repeat wrap
// the cell 8 rows up (a byte 200 the cell of 72, a newline that of 138).
struct GlyphCell {
  float s0, s1, t0, t1;
};
GlyphCell glyphCell(unsigned char ch);

// One character's quad: corners in drawing order (bottom left, bottom
// right, top right, top left; the top edge shifted right by the slant) in
// overlay pixels, with the texture window.
struct GlyphQuad {
  float x[4];
  float y[4];
  GlyphCell cell;
};
GlyphQuad glyphQuad(unsigned char ch, int16_t pen, int16_t baseline, float size, float slant);

// The pen after one character: the fraction of the advance is dropped at
// every step, in 16-bit arithmetic.
int16_t advancePen(int16_t pen, float advance);
