// The table of start settings and the reading of their values. A value is
// read in the type of its row and compared with bounds of that type, so
// that a bound written on the command line ("0.01") is inside its range.
#include "app/start_settings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

StartLook startLook;

namespace {

constexpr const char* kPolygonWords[] = {"fill", "lines", "points", nullptr};
constexpr int kPolygonWordCount = 3;

constexpr StartSetting whole(const char* option, int StartLook::*member, int lowest, int highest,
                             const char* text) {
  return {option, nullptr, "N", StartKind::Whole, member, nullptr, lowest, highest,
          0,      0,       0,   nullptr,          text};
}
constexpr StartSetting decimal(const char* option, float StartLook::*member, float lowest,
                               float highest, const char* text) {
  return {option, nullptr, "X", StartKind::Decimal, nullptr, member, 0, 0, lowest, highest,
          0,      nullptr, text};
}
constexpr StartSetting onOff(const char* option, const char* offOption, int StartLook::*member,
                             int onValue, const char* text) {
  return {option, offOption, nullptr, StartKind::Switch, member,  nullptr, 0,
          1,      0,         0,       onValue,           nullptr, text};
}

}  // namespace

const StartSetting kStartSettings[kStartSettingCount] = {
    whole("--tessellation", &StartLook::tessellation, 3, 100, "rows and columns of each petal"),
    whole("--petals", &StartLook::petals, 1, 100, "number of petals"),
    decimal("--spread", &StartLook::arrowY, 0.1f, 3.0f, "petal spread, 50 X degrees each side"),
    decimal("--size", &StartLook::objectSize, 0.1f, 5.0f, "size of the flower"),
    decimal("--speed", &StartLook::mainSpeed, 0.1f, 4.0f, "speed of the flower and the light"),
    decimal("--rotate-speed", &StartLook::universeRotateSpeed, 0.0f, 20.0f,
            "turning speed of the camera"),
    decimal("--move-speed", &StartLook::universeMoveSpeed, 0.0f, 20.0f,
            "movement speed of the camera"),
    whole("--fov", &StartLook::fovDegrees, 5, 178, "field of view in degrees"),
    decimal("--camera-z", &StartLook::cameraZ, -5.0f, 5.0f, "camera distance"),
    onOff("--trails", "--no-trails", &StartLook::blanking, 0, "trails on, off"),
    decimal("--fade", &StartLook::blankingPercentage, 0.01f, 1.0f,
            "darkening of the trails a frame"),
    whole("--letterbox", &StartLook::letterbox, 0, 6, "letterbox bars, 5 % of the height a step"),
    onOff("--fog", "--no-fog", &StartLook::fogOn, 1, "depth-cue fog on, off"),
    decimal("--fog-distance", &StartLook::fogDistance, 0.01f, 4.0f, "fog start to fog end"),
    onOff("--stars", "--no-stars", &StartLook::starsOn, 1, "star fields on, off"),
    onOff("--textures", "--no-textures", &StartLook::texturesOn, 1, "petal texture on, off"),
    onOff("--lighting", "--no-lighting", &StartLook::lightingOn, 1, "light on, off"),
    {"--polygon-mode", nullptr, "MODE", StartKind::Word, &StartLook::polygonMode, nullptr, 0,
     kPolygonWordCount - 1, 0, 0, 0, kPolygonWords, "how polygons are drawn"},
    decimal("--ambient", &StartLook::ambientLevel, 0.0f, 1.0f, "ambient level of the light"),
    decimal("--diffuse", &StartLook::diffuseLevel, 0.0f, 1.0f, "diffuse level of the light"),
    decimal("--specular", &StartLook::specularLevel, 0.0f, 1.0f, "specular level of the light"),
    decimal("--reflective", &StartLook::reflectiveLevel, 0.0f, 1.0f,
            "specular reflection of the flower"),
    decimal("--shininess", &StartLook::shininess, 0.0f, 128.0f, "shininess of the petals"),
    whole("--blend-src", &StartLook::blendSrcIndex, 0, 8, "source factor of the petal blend"),
    whole("--blend-dst", &StartLook::blendDstIndex, 0, 7, "destination factor of the blend"),
    whole("--petal-texture", &StartLook::petalTextureIndex, 0, 8, "texture slot of the petals"),
};

namespace {}  // namespace

bool readWholeText(const char* text, int& value) {
  const char* c = text;
  const bool negative = *c == '-';
  if (negative) ++c;
  if (*c < '0' || *c > '9') return false;
  long n = 0;
  for (; *c >= '0' && *c <= '9'; ++c) {
    n = n * 10 + (*c - '0');
    if (n > 1000000000L) return false;  // far beyond every range, and far from overflow
  }
  if (*c == '.') {
    for (++c; *c == '0'; ++c) {
    }
  }
  if (*c != '\0') return false;
  value = static_cast<int>(negative ? -n : n);
  return true;
}

namespace {

// A decimal as a dialog writes one: an optional minus, digits, and a point
// with digits on at least one side of it. No exponent, no "nan" or "inf",
// no hexadecimal, nothing after.
bool readDecimal(const char* text, float& value) {
  const char* c = text;
  if (*c == '-') ++c;
  int digits = 0;
  for (; *c >= '0' && *c <= '9'; ++c) ++digits;
  if (*c == '.') {
    for (++c; *c >= '0' && *c <= '9'; ++c) ++digits;
  }
  if (digits == 0 || *c != '\0') return false;
  // The C locale's point: nothing in the program sets a locale.
  value = std::strtof(text, nullptr);
  return true;
}

}  // namespace

void describeDefault(const StartSetting& row, char* buffer, int size) {
  static const StartLook defaults;
  switch (row.kind) {
    case StartKind::Whole:
      std::snprintf(buffer, static_cast<size_t>(size), "%d", defaults.*row.whole);
      return;
    case StartKind::Decimal:
      std::snprintf(buffer, static_cast<size_t>(size), "%g",
                    static_cast<double>(defaults.*row.decimal));
      return;
    case StartKind::Switch:
      std::snprintf(buffer, static_cast<size_t>(size), "%s",
                    defaults.*row.whole == row.onValue ? row.option : row.offOption);
      return;
    case StartKind::Word:
      std::snprintf(buffer, static_cast<size_t>(size), "%s", row.words[defaults.*row.whole]);
      return;
  }
}

void describeRange(const StartSetting& row, char* buffer, int size) {
  const size_t n = static_cast<size_t>(size);
  buffer[0] = '\0';
  switch (row.kind) {
    case StartKind::Whole:
      std::snprintf(buffer, n, "a whole number from %d to %d", row.wholeLowest, row.wholeHighest);
      return;
    case StartKind::Decimal:
      std::snprintf(buffer, n, "a number from %g to %g", static_cast<double>(row.lowest),
                    static_cast<double>(row.highest));
      return;
    case StartKind::Switch:
      return;
    case StartKind::Word: {
      int used = 0;
      for (int i = 0; row.words[i] != nullptr && used < size; ++i) {
        const char* between = i == 0 ? "" : row.words[i + 1] == nullptr ? " or " : ", ";
        used += std::snprintf(buffer + used, n - static_cast<size_t>(used), "%s%s", between,
                              row.words[i]);
      }
      return;
    }
  }
}

bool readStartValue(const StartSetting& row, const char* text, StartLook& look) {
  switch (row.kind) {
    case StartKind::Whole: {
      int value = 0;
      if (!readWholeText(text, value) || value < row.wholeLowest || value > row.wholeHighest) {
        return false;
      }
      look.*row.whole = value;
      return true;
    }
    case StartKind::Decimal: {
      float value = 0;
      // Written as "not inside" so that a NaN could never pass.
      if (!readDecimal(text, value) || !(value >= row.lowest && value <= row.highest)) {
        return false;
      }
      look.*row.decimal = value;
      return true;
    }
    case StartKind::Switch:
      return false;
    case StartKind::Word:
      for (int i = 0; row.words[i] != nullptr; ++i) {
        if (std::strcmp(text, row.words[i]) == 0) {
          look.*row.whole = i;
          return true;
        }
      }
      return false;
  }
  return false;
}
