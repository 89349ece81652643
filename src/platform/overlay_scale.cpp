// The overlay scale's choice, pure: what the desktop reports is read by
// platform/desktop_scale.cpp.
#include "platform/overlay_scale.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/overlay_fit.h"

namespace {
constexpr double kBaseDpi = 96.0;
constexpr double kMmPerInch = 25.4;
constexpr char kXftDpiName[] = "Xft.dpi:";

int requestedScale = 0;

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
}  // namespace

int scaleFromWholeNumber(const char* text) {
  if (text == nullptr || text[0] < '1' || text[0] > '0' + kMaxOverlayScale) return 0;
  if (text[1] != '\0') return 0;
  return text[0] - '0';
}

int scaleFromDpi(double dpi) {
  if (!std::isfinite(dpi) || dpi <= 0) return 0;
  // Nearest whole number with a half going down: 144 dpi is 1, not 2.
  const double s = std::ceil(dpi / kBaseDpi - 0.5);
  if (s < 1) return 0;
  if (s > kMaxOverlayScale) return kMaxOverlayScale;
  return static_cast<int>(s);
}

double xftDpi(const char* resources) {
  if (resources == nullptr) return 0;
  const size_t nameLength = sizeof kXftDpiName - 1;
  // Resources are one "name:\tvalue" a line; a later line overrides.
  double found = 0;
  for (const char* line = resources; *line != '\0';) {
    const char* end = std::strchr(line, '\n');
    if (end == nullptr) end = line + std::strlen(line);
    if (std::strncmp(line, kXftDpiName, nameLength) == 0) {
      const char* value = line + nameLength;
      while (value < end && isBlank(*value)) ++value;
      char* parsedEnd = nullptr;
      const double dpi = std::strtod(value, &parsedEnd);
      const char* rest = parsedEnd;
      while (rest < end && isBlank(*rest)) ++rest;
      found = (parsedEnd != value && rest == end && dpi > 0) ? dpi : 0;
    }
    line = *end == '\0' ? end : end + 1;
  }
  return found;
}

double screenDpi(int widthPx, int heightPx, int widthMm, int heightMm) {
  if (widthPx <= 0 || heightPx <= 0 || widthMm <= 0 || heightMm <= 0) return 0;
  const double across = widthPx * kMmPerInch / widthMm;
  const double down = heightPx * kMmPerInch / heightMm;
  return (across + down) / 2;
}

int desktopScale(const ScaleInputs& in) {
  if (in.requested >= 1 && in.requested <= kMaxOverlayScale) return in.requested;
  if (const int s = scaleFromWholeNumber(in.gdkScale)) return s;
  if (const int s = scaleFromDpi(xftDpi(in.resources))) return s;
  if (const int s = scaleFromDpi(
          screenDpi(in.screenWidth, in.screenHeight, in.screenWidthMm, in.screenHeightMm))) {
    return s;
  }
  return 1;
}

int chooseOverlayScale(const ScaleInputs& in) {
  return fitScaleToWindow(desktopScale(in), in.windowWidth, in.windowHeight);
}

void setRequestedOverlayScale(int scale) {
  requestedScale = scale;
}
int requestedOverlayScale() {
  return requestedScale;
}
