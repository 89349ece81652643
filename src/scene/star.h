#pragma once
// One star of a field, drawn from the shared generator apart from OpenGL,
// so that a field's stars are checked without a context.

class StarField;

// One star as build() compiles it: position in scene units, colour 0 to 1.
struct Star {
  double x, y, z;
  float red, green, blue;
};

// Draws the next star of the field from the shared generator: the position
// by rejection inside the cube of half-edge outerRadius (span is its edge),
// then the colour. The order of the draws is fixed, so a field built from
// the same generator state always holds the same stars.
Star makeStar(const StarField& field, double span);
