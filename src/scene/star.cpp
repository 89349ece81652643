// The stars' positions and colours: all the random work of a field, done
// once, at build time, by rejection sampling.
#include "scene/star.h"

#include <cmath>

#include "scene/star_field.h"
#include "settings/random.h"

namespace {
constexpr double kCubeShellMargin = 0.01;
constexpr double kVividShare = 0.1;
constexpr double kVividBase = 0.3, kVividRange = 0.7;
constexpr double kPaleBase = 0.7, kPaleRange = 0.3;

// x, then y, then z, each uniform in [-outerRadius, outerRadius).
void drawCandidate(double span, float outerRadius, double& x, double& y, double& z) {
  x = random(span) - outerRadius;
  y = random(span) - outerRadius;
  z = random(span) - outerRadius;
}
}  // namespace

Star makeStar(const StarField& field, double span) {
  Star star{};
  double x = 0, y = 0, z = 0;
  if (field.shape == 1) {
    const double limit = field.innerRadius + kCubeShellMargin;
    while (std::fabs(x) < limit && std::fabs(y) < limit && std::fabs(z) < limit) {
      drawCandidate(span, field.outerRadius, x, y, z);
    }
  } else {
    double distance = -0.1;
    while (distance < field.innerRadius || distance > field.outerRadius) {
      drawCandidate(span, field.outerRadius, x, y, z);
      distance = std::sqrt(x * x + y * y + z * z);
    }
  }
  star.x = x;
  star.y = y;
  star.z = z;

  const bool vivid = random(1.0) < kVividShare;
  const double base = vivid ? kVividBase : kPaleBase;
  const double range = vivid ? kVividRange : kPaleRange;
  star.blue = static_cast<float>(base + random(range));
  star.green = static_cast<float>(base + random(range));
  star.red = static_cast<float>(base + random(range));
  return star;
}
