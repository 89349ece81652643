#pragma once
// The flare's image, step by step, computed apart from OpenGL so that a
// step can be replayed and checked without a context.
#include <cstdint>

constexpr int kFlareImageSize = 128;  // texels on a side
constexpr int kFlareRays = 20;
constexpr int kFlareRayLength = 63;  // texels drawn on each side of the centre
constexpr int kFlareFalloffSteps = 64;

// The rays' state, which persists for the whole run once drawn.
struct FlareRays {
  float rayAngle[kFlareRays];            // radians
  float raySpeed[kFlareRays];            // radians per call, -0.05 to 0.05
  float rayGain[kFlareRays];             // 0.5 to 1.0
  float rayFalloff[kFlareFalloffSteps];  // (256 - 4 n) / 256
  int initialised;                       // set once the tables are drawn
};

// Written only by animateFlareTexture; tests read it to replay a call.
extern FlareRays flareRays;

// Draws the ray tables: angle, speed and gain per ray, k = 0 to 19 in that
// order (60 random numbers), then the falloff table; sets initialised.
void drawFlareRays(FlareRays& rays);
// The image of one call into a 128 x 128 RGBA buffer: core, then every ray
// turned by its speed, then the rays. Changes rays.rayAngle.
void buildFlareImage(FlareRays& rays, uint8_t* rgba);
