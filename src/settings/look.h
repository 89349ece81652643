#pragma once
// The look: what the look options set, what the keys and the panel change,
// and what every reset gives back. One record for all three, so that a
// member added here and given a row in the options table below reaches the
// start, the picture and every reset with no other line: reset assigns the
// start look whole.
//
// Two instances: the running look, which every subsystem reads and the
// keys and the panel write, and the start look, which the command line
// writes before the first reset. --help, the manual page, the README and
// the screensaver's settings file are written from the table or checked
// against it.

// Petals per unit of petalFactor: 20 at the default factor of 1.
constexpr float kPetalsPerFactor = 20.0f;

// The factor that gives exactly `petals` petals: float(petals) / 20, which
// the flower's count turns back into `petals` for every count from 1 on;
// petals * 0.05f does not for every count, as 0.05 has no exact float.
float petalFactorFor(int petals);

// Each member's initialiser is its default. Flags are ints holding 0 or 1.
struct Look {
  int tessellation = 10;             // grid steps of each petal, 3 to 100
  float petalFactor = 1.0f;          // petal count / 20 (Home/End)
  float arrowY = 1.0f;               // petal spread factor (Up/Down)
  float objectSize = 1.0f;           // scale of the flower and the flare
  float mainSpeed = 1.0f;            // speed factor of mainDrifter
  float universeRotateSpeed = 1.0f;  // speed factor of rotateDrifter
  float universeMoveSpeed = 1.0f;    // speed factor of moveDrifter
  int fovDegrees = 90;               // whole-degree copy of the camera's fov
  float cameraZ = 0.5f;              // eye distance from the origin along +z
  int blanking = 1;                  // clear colour every frame; 0 gives trails
  float blankingPercentage = 0.5f;   // trail darkening strength, 0 to 1
  int letterbox = 0;                 // bar height in 5 % steps, 0 to 6
  int fogOn = 0;                     // depth-cue fog
  float fogDistance = 2.0f;          // fog start to fog end, 0.01 to 4
  int starsOn = 1;                   // draw the two star fields
  int texturesOn = 1;                // texture the petals
  int lightingOn = 1;                // light the flower
  int polygonMode = 0;               // 0 filled, 1 lines, 2 points
  float ambientLevel = 0.2f;         // the light's levels (the panel's sliders)
  float diffuseLevel = 0.5f;
  float specularLevel = 0.99f;
  float reflectiveLevel = 0.5f;
  float shininess = 50;       // petal material shininess
  int blendSrcIndex = 7;      // row of sourceBlendFactors, 0 to 8
  int blendDstIndex = 6;      // row of destinationBlendFactors, 0 to 7
  int petalTextureIndex = 4;  // texture slot bound for the petals, 0 to 8
};

// The running look. Before the first reset it holds the defaults.
extern Look look;
// What every reset gives: the defaults, or what the command line chose.
// Written by the entry before the first reset.
extern Look startLook;

enum class LookKind {
  Whole,    // a whole number: "4" or "4.0", never "4.5"
  Count,    // a whole number kept as a factor: the member holds N / perUnit
  Decimal,  // a decimal as a settings dialog writes it: "0.5", "1.25", "-3"
  Switch,   // no value: the option, or its "--no-" form
  Word,     // one of a few words
};

// One look option: its names, the member it sets and its range.
struct LookOption {
  const char* option;     // "--tessellation"; for a switch the form that sets onValue
  const char* offOption;  // a switch's "--no-" form, else nullptr
  const char* valueName;  // "N", "X", "MODE"; nullptr for a switch
  LookKind kind;
  int Look::*whole;      // Whole, Switch and Word
  float Look::*decimal;  // Decimal and Count
  // The range, in the type the value is read in: a bound is taken exactly.
  int wholeLowest, wholeHighest;  // Whole and Count; for a Word 0 to the words less one
  float lowest, highest;          // Decimal
  float perUnit;                  // Count: N of the option to one unit of the member
  int onValue;                    // Switch: what the option writes (its off form the other)
  const char* const* words;       // Word: the value of word i is i
  const char* text;               // what it sets, for --help
};

namespace lookrows {
constexpr const char* kPolygonWords[] = {"fill", "lines", "points", nullptr};
constexpr int kPolygonWordCount = 3;

constexpr LookOption whole(const char* option, int Look::*member, int lowest, int highest,
                           const char* text) {
  return {option, nullptr, "N", LookKind::Whole, member, nullptr, lowest, highest, 0,
          0,      0,       0,   nullptr,         text};
}
constexpr LookOption count(const char* option, float Look::*member, int lowest, int highest,
                           float perUnit, const char* text) {
  return {option,  nullptr, "N", LookKind::Count, nullptr, member,  lowest,
          highest, 0,       0,   perUnit,         0,       nullptr, text};
}
constexpr LookOption decimal(const char* option, float Look::*member, float lowest, float highest,
                             const char* text) {
  return {option,  nullptr, "X", LookKind::Decimal, nullptr, member, 0, 0, lowest,
          highest, 0,       0,   nullptr,           text};
}
constexpr LookOption onOff(const char* option, const char* offOption, int Look::*member,
                           int onValue, const char* text) {
  return {option, offOption, nullptr, LookKind::Switch, member,  nullptr, 0, 1,
          0,      0,         0,       onValue,          nullptr, text};
}

}  // namespace lookrows

// Every look option. A member of Look given a row here is an option, with
// its --help line, its checks and its default, and reaches the picture at
// the start and after every reset with no other line.
inline constexpr LookOption kLookOptions[] = {
    lookrows::whole("--tessellation", &Look::tessellation, 3, 100,
                    "rows and columns of each petal"),
    lookrows::count("--petals", &Look::petalFactor, 1, 100, kPetalsPerFactor, "number of petals"),
    lookrows::decimal("--spread", &Look::arrowY, 0.1f, 3.0f,
                      "petal spread, 50 X degrees each side"),
    lookrows::decimal("--size", &Look::objectSize, 0.1f, 5.0f, "size of the flower"),
    lookrows::decimal("--speed", &Look::mainSpeed, 0.1f, 4.0f, "speed of the flower and the light"),
    lookrows::decimal("--rotate-speed", &Look::universeRotateSpeed, 0.0f, 20.0f,
                      "turning speed of the camera"),
    lookrows::decimal("--move-speed", &Look::universeMoveSpeed, 0.0f, 20.0f,
                      "movement speed of the camera"),
    lookrows::whole("--fov", &Look::fovDegrees, 5, 178, "field of view in degrees"),
    lookrows::decimal("--camera-z", &Look::cameraZ, -5.0f, 5.0f, "camera distance"),
    lookrows::onOff("--trails", "--no-trails", &Look::blanking, 0, "trails on, off"),
    lookrows::decimal("--fade", &Look::blankingPercentage, 0.01f, 1.0f,
                      "darkening of the trails a frame"),
    lookrows::whole("--letterbox", &Look::letterbox, 0, 6,
                    "letterbox bars, 5 % of the height a step"),
    lookrows::onOff("--fog", "--no-fog", &Look::fogOn, 1, "depth-cue fog on, off"),
    lookrows::decimal("--fog-distance", &Look::fogDistance, 0.01f, 4.0f, "fog start to fog end"),
    lookrows::onOff("--stars", "--no-stars", &Look::starsOn, 1, "star fields on, off"),
    lookrows::onOff("--textures", "--no-textures", &Look::texturesOn, 1, "petal texture on, off"),
    lookrows::onOff("--lighting", "--no-lighting", &Look::lightingOn, 1, "light on, off"),
    {"--polygon-mode", nullptr, "MODE", LookKind::Word, &Look::polygonMode, nullptr, 0,
     lookrows::kPolygonWordCount - 1, 0, 0, 0, 0, lookrows::kPolygonWords,
     "how polygons are drawn"},
    lookrows::decimal("--ambient", &Look::ambientLevel, 0.0f, 1.0f, "ambient level of the light"),
    lookrows::decimal("--diffuse", &Look::diffuseLevel, 0.0f, 1.0f, "diffuse level of the light"),
    lookrows::decimal("--specular", &Look::specularLevel, 0.0f, 1.0f,
                      "specular level of the light"),
    lookrows::decimal("--reflective", &Look::reflectiveLevel, 0.0f, 1.0f,
                      "specular reflection of the flower"),
    lookrows::decimal("--shininess", &Look::shininess, 0.0f, 128.0f, "shininess of the petals"),
    lookrows::whole("--blend-src", &Look::blendSrcIndex, 0, 8, "source factor of the petal blend"),
    lookrows::whole("--blend-dst", &Look::blendDstIndex, 0, 7, "destination factor of the blend"),
    lookrows::whole("--petal-texture", &Look::petalTextureIndex, 0, 8,
                    "texture slot of the petals"),
};
inline constexpr int kLookOptionCount =
    static_cast<int>(sizeof kLookOptions / sizeof kLookOptions[0]);

// A row's default, as --help and the documents show it ("10", "0.5",
// "fill", "--no-trails"), into buffer.
void describeDefault(const LookOption& row, char* buffer, int size);
// A row's range in words ("a whole number from 3 to 100", "fill, lines or
// points"), into buffer; empty for a switch.
void describeRange(const LookOption& row, char* buffer, int size);

// A whole number as digits with at most a fraction of zeros ("4", "4.0"),
// a minus before or not; anything else ("4.5", "+4", " 4", "1e2"), or a
// value beyond a billion either way, is none. Every whole-number option
// reads its value so.
bool readWholeText(const char* text, int& value);

// The one range of a member with a row, in the member's own units (for
// the petals' factor 1/20 to 100/20): the options and the file read inside
// it, and the keys stop at its ends, as the panel's controls do, so that
// every look on the screen can be kept and read back as it is.
struct LookRange {
  float lowest, highest;
};
// The range of `member`, a member of `of` (by its address); false for
// anything else (a control, a member without a row).
bool lookRangeOf(const Look& of, const void* member, LookRange& range);
// Holds `member`, a member of `of`, inside its range; anything else is
// left as it is.
void holdInLookRange(const Look& of, float& member);
void holdInLookRange(const Look& of, int& member);

// The whole number a Count row's member stands for: the count the picture
// shows, the smallest at or above the member times perUnit, so that what
// is kept is what is on the screen even after a key's fractional step.
int lookCount(const LookOption& row, const Look& from);

// Reads a value for the row into `into`. False for a malformed value or
// one out of the range; `into` is then left as it was.
bool readLookValue(const LookOption& row, const char* text, Look& into);
