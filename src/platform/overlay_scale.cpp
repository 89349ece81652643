// The overlay scale's choice, pure: what the desktop reports is read by
// platform/desktop_scale.cpp.
#include "platform/overlay_scale.h"

#include <cmath>
#include <cstdlib>

#include "core/overlay_fit.h"

namespace {
constexpr double kBaseDpi = 96.0;
constexpr double kMmPerInch = 25.4;

int requestedScale = 0;

// The resource manager ends a value at the newline and keeps what is
// before it: a CRLF file leaves the carriage return.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}
}  // namespace

int scaleFromGdkScale(const char* text) {
  if (text == nullptr) return 0;
  // atol's reading, without its overflow: strtol stops at the same place.
  const long s = std::strtol(text, nullptr, 10);
  if (s <= 1) return 1;
  return s >= kMaxOverlayScale ? kMaxOverlayScale : static_cast<int>(s);
}

int scaleFromDpi(double dpi) {
  if (!std::isfinite(dpi) || dpi <= 0) return 0;
  // Nearest whole number with a half going down: 144 dpi is 1, not 2.
  const double s = std::ceil(dpi / kBaseDpi - 0.5);
  if (s < 1) return 0;
  if (s > kMaxOverlayScale) return kMaxOverlayScale;
  return static_cast<int>(s);
}

double dpiFromResourceValue(const char* value) {
  if (value == nullptr) return 0;
  while (isBlank(*value)) ++value;
  char* end = nullptr;
  const double dpi = std::strtod(value, &end);
  if (end == value) return 0;
  while (isBlank(*end)) ++end;
  return *end == '\0' && dpi > 0 ? dpi : 0;
}

double screenDpi(int widthPx, int heightPx, int widthMm, int heightMm) {
  if (widthPx <= 0 || heightPx <= 0 || widthMm <= 0 || heightMm <= 0) return 0;
  const double across = widthPx * kMmPerInch / widthMm;
  const double down = heightPx * kMmPerInch / heightMm;
  return (across + down) / 2;
}

int desktopScale(const ScaleInputs& in) {
  if (in.requested >= 1 && in.requested <= kMaxOverlayScale) return in.requested;
  if (const int s = scaleFromGdkScale(in.gdkScale)) return s;
  if (const int s = scaleFromDpi(dpiFromResourceValue(in.xftDpi))) return s;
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
