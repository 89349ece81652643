#pragma once
// The procedural textures' images, 128 x 128 grey with alpha equal to the
// grey, computed apart from OpenGL so that they are checked without a
// context.
#include <cstdint>

enum ProceduralKind { SoftSpot = 0, Blobs = 6 };

constexpr int kProceduralSize = 128;
constexpr int kProceduralTexels = kProceduralSize * kProceduralSize;

// The images, filled into a caller's buffer of 128 x 128 RGBA texels
// (texel (x, y) at (y * 128 + x) * 4).
// A white disc of radius 64 around texel (64, 64), falling off as 1 - (r/64)^2.
void fillSoftSpot(uint8_t* rgba);
// Sixteen cones of radius 32 at random centres, scaled so the brightest sum
// is 255; draws 32 random numbers. sums is scratch for 128 x 128 floats.
void fillBlobs(uint8_t* rgba, float* sums);
