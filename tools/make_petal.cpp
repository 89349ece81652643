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
// units of half the picture: a V-shaped base widening to its full width at
// 0.6 of the height, then closing in a half ellipse to a rounded tip, with
// a slight wave along the rim.
double halfWidth(double p) {
  if (p <= 0 || p >= 1) return 0;
  constexpr double kWidest = 0.64;
  const double shape = p < kWidest ? std::pow(std::sin(kPi / 2 * p / kWidest), 1.25)
                                   : std::sqrt(1 - std::pow((p - kWidest) / (1 - kWidest), 2));
  return 0.86 * shape * (1 + 0.006 * std::sin(p * 29.0));
}

// A thin line: 1 on its centre, falling off over halfWidthPx pixels.
double line(double distancePx, double halfWidthPx) {
  const double d = distancePx / halfWidthPx;
  return std::exp(-d * d);
}

// Brightness (0 to 1) of one point. u runs across from -1 to 1, p up from
// 0 (base) to 1 (tip).
double petalAt(double u, double p) {
  const double w = halfWidth(p);
  if (w <= 0) return 0;
  // The petal leans a little: its midline bends to the right toward the tip.
  const double mid = 0.05 * p * p;
  const double across = (u - mid) / w;  // -1 to 1 inside the outline
  const double a = std::fabs(across);
  if (a >= 1) return 0;
  // A shallow notch in the middle of the tip.
  const double notch = 0.035 * std::exp(-(u - mid) * (u - mid) / 0.012);
  if (p > 1 - notch) return 0;
  const double tipFade = 1 - smoothstep(1 - notch - 0.025, 1 - notch, p);
  const double pixelsPerAcross = w * kSize / 2;  // pixels per unit of across

  // Tissue: brightest along the middle, dimmer toward the rim, with soft
  // lengthwise streaks and a brighter band just inside the rim.
  const double streaks = 0.5 + 0.5 * std::sin(across * 37.0 + std::sin(p * 9.0) * 2.0);
  double tissue = 0.62 + 0.14 * (1 - a * a) + 0.05 * streaks;
  tissue += 0.10 * smoothstep(0.82, 0.94, a) * (1 - smoothstep(0.94, 1.0, a));
  tissue *= 0.80 + 0.20 * smoothstep(0.0, 0.3, p);  // a darker heart at the base

  // Veins fan out from the base and follow the outline (lines of constant
  // across), fading before the rim and where they crowd near the tip; a
  // finer set runs between them. The midrib is the brightest and widest.
  constexpr double kVeins = 7.0;  // main veins on each side of the midrib
  const double fade = (1 - smoothstep(0.70, 0.95, a)) * (1 - smoothstep(0.80, 0.97, p));
  // Each vein wanders a little sideways along its length.
  const double slot = across * kVeins + 0.18 * std::sin(p * 11.0 + across * 5.0);
  const double mainDistance = std::fabs(slot - std::round(slot)) / kVeins * pixelsPerAcross;
  const double fineSlot = slot + 0.5;
  const double fineDistance = std::fabs(fineSlot - std::round(fineSlot)) / kVeins * pixelsPerAcross;
  double veins = std::max(0.85 * line(mainDistance, 1.1), 0.35 * line(fineDistance, 0.8)) * fade;
  veins = std::max(veins, line(std::fabs(across) * pixelsPerAcross, 1.8 - 0.8 * p) *
                              (1 - smoothstep(0.85, 0.98, p)));

  double v = tissue + (1.0 - tissue) * veins;
  // The rim and the base fade softly, so the luminance alpha does too.
  v *= 1 - smoothstep(0.95, 1.0, a);
  v *= smoothstep(0.0, 0.04, p) * tipFade;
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
