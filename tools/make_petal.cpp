// Generates petal.bmp: a 256 x 256 picture of one bright, veined petal on
// black, base at the bottom and tip at the top (the petals map texture row
// 0, the file's first and lowest row, to their lower edge). The loader
// takes alpha from luminance and the petals draw with an alpha test, so the
// black around the petal cuts its outline and the darker tissue between the
// veins lets more of what is behind show through.
//
// Everything is computed from formulas (no randomness), with 4 x 4
// supersampling per pixel so the outline and the veins are antialiased.
//
// usage: make_petal OUTPUT.bmp
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bmp_file.h"

namespace {

constexpr int kSize = 256;
constexpr int kSamples = 4;
constexpr double kPi = 3.14159265358979323846;

double smoothstep(double edge0, double edge1, double x) {
  const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// Half-width of the petal at height p (0 at the base, 1 at the tip), in
// units of half the picture: narrow at the base, widest a little above the
// middle, a rounded tip.
double halfWidth(double p) {
  if (p <= 0 || p >= 1) return 0;
  return 0.97 * std::pow(p, 0.55) * std::pow(1 - std::pow(p, 3.0), 0.42);
}

// A thin line of the given half-width centred at distance 0.
double line(double distance, double halfWidthPx) {
  const double d = std::fabs(distance) / halfWidthPx;
  return std::exp(-d * d);
}

// Brightness (0 to 1) of one point. u runs across from -1 to 1, p up from
// 0 (base) to 1 (tip).
double petalAt(double u, double p) {
  const double pixel = 2.0 / kSize;  // one pixel in u units
  // The petal leans a little: its midline bends to the right toward the tip.
  const double mid = 0.06 * p * p;
  const double w = halfWidth(p);
  if (w <= 0) return 0;
  const double across = (u - mid) / w;  // -1 to 1 inside the outline
  const double a = std::fabs(across);
  if (a >= 1) return 0;

  // Tissue: brightest along the middle, dimmer toward the rim, with a
  // brighter band just inside the rim and soft lengthwise streaks.
  const double streaks = 0.5 + 0.5 * std::sin(across * 23.0 + std::sin(p * 7.0) * 1.7);
  double tissue = 0.66 + 0.12 * (1 - a * a) + 0.06 * streaks;
  tissue += 0.10 * smoothstep(0.80, 0.93, a) * (1 - smoothstep(0.93, 1.0, a));
  tissue *= 0.78 + 0.22 * smoothstep(0.0, 0.25, p);  // darker toward the base

  // Midrib, tapering toward the tip.
  const double midribWidth = (2.2 - 1.4 * p) * pixel;
  double veins = line((u - mid), midribWidth) * (1 - smoothstep(0.85, 0.98, p));

  // Side veins leave the midrib and sweep outward and up, fading out before
  // the rim; they are evenly spaced in q = p - bend * a^1.4.
  const double q = p - 0.30 * std::pow(a, 1.4);
  constexpr double kVeins = 9.0;
  const double phase = q * kVeins;
  const double nearest = std::round(phase);
  const double distance = (phase - nearest) / kVeins;  // in p units
  if (nearest >= 1 && nearest < kVeins) {
    const double fade = 1 - smoothstep(0.55, 0.92, a);
    veins = std::max(veins, 0.85 * fade * line(distance * 2.0, 1.3 * pixel));
  }
  // Fine veinlets between the main ones, fainter.
  const double fine = std::sin((p - 0.22 * std::pow(a, 1.2)) * kVeins * 3.0 * 2 * kPi);
  veins = std::max(veins, 0.25 * (1 - smoothstep(0.4, 0.95, a)) * std::pow(0.5 + 0.5 * fine, 8));

  double v = tissue + (1.0 - tissue) * veins;
  // The rim: a soft falloff so the luminance alpha fades the outline.
  v *= 1 - smoothstep(0.94, 1.0, a);
  // Base and tip fade the same way.
  v *= smoothstep(0.0, 0.05, p) * (1 - smoothstep(0.97, 1.0, p));
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.bmp\n", argv[0]);
    return 2;
  }
  bmpfile::RgbImage image(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      double sum = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const double px = x + (sx + 0.5) / kSamples;
          const double py = y + (sy + 0.5) / kSamples;
          const double u = px / kSize * 2 - 1;
          const double p = 1 - py / kSize;  // y runs down the picture
          // A small margin keeps the petal off the picture's border.
          sum += petalAt(u / 0.96, (p - 0.02) / 0.96);
        }
      }
      const double v = sum / (kSamples * kSamples);
      image.setGrey(x, y, static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)));
    }
  }
  if (!bmpfile::writeFile(argv[1], bmpfile::encodeBmp24(image))) {
    std::fprintf(stderr, "make_petal: cannot write %s\n", argv[1]);
    return 1;
  }
  std::printf("make_petal: wrote %s\n", argv[1]);
  return 0;
}
