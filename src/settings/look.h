#pragma once
// The start look: the values every reset gives the looks, and the one
// table of the options that choose them. The command line writes the
// start look before the first reset; every reset (the start, the r key,
// the panel's Reset) then gives these values in place of the defaults.
// --help, the manual page, the README and the screensaver's settings file
// are written from this table or checked against it.

// One value per option; each member's initialiser is the default, the
// value reset has always given. Members are named after what they set.
struct StartLook {
  int tessellation = 10;
  int petals = 20;  // petalFactor = petalFactorFor(petals)
  float arrowY = 1.0f;
  float objectSize = 1.0f;
  float mainSpeed = 1.0f;
  float universeRotateSpeed = 1.0f;
  float universeMoveSpeed = 1.0f;
  int fovDegrees = 90;
  float cameraZ = 0.5f;
  int blanking = 1;  // 0 gives trails
  float blankingPercentage = 0.5f;
  int letterbox = 0;
  int fogOn = 0;
  float fogDistance = 2.0f;
  int starsOn = 1;
  int texturesOn = 1;
  int lightingOn = 1;
  int polygonMode = 0;  // 0 fill, 1 lines, 2 points
  float ambientLevel = 0.2f;
  float diffuseLevel = 0.5f;
  float specularLevel = 0.99f;
  float reflectiveLevel = 0.5f;
  float shininess = 50;
  int blendSrcIndex = 7;
  int blendDstIndex = 6;
  int petalTextureIndex = 4;
};

// Written by the entry from the command line before the first reset; the
// defaults unless an option was given.
extern StartLook startLook;

enum class StartKind {
  Whole,    // a whole number: "4" or "4.0", never "4.5"
  Decimal,  // a decimal as a settings dialog writes it: "0.5", "1.25", "-3"
  Switch,   // no value: the option, or its "--no-" form
  Word,     // one of a few words
};

struct StartSetting {
  const char* option;     // "--tessellation"; for a switch the form that sets onValue
  const char* offOption;  // a switch's "--no-" form, else nullptr
  const char* valueName;  // "N", "X", "MODE"; nullptr for a switch
  StartKind kind;
  int StartLook::*whole;      // Whole, Switch and Word
  float StartLook::*decimal;  // Decimal
  // The range, in the type the value is read in: a bound is taken exactly.
  int wholeLowest, wholeHighest;  // Whole; for a Word 0 to the words less one
  float lowest, highest;          // Decimal
  int onValue;                    // Switch: what the option writes (its off form the other)
  const char* const* words;       // Word: the value of word i is i
  const char* text;               // what it sets, for --help
};

constexpr int kStartSettingCount = 26;
extern const StartSetting kStartSettings[kStartSettingCount];

// A row's default, as --help and the documents show it ("10", "0.5",
// "fill", "--no-trails"), into buffer.
void describeDefault(const StartSetting& row, char* buffer, int size);
// A row's range in words ("a whole number from 3 to 100", "fill, lines or
// points"), into buffer; empty for a switch.
void describeRange(const StartSetting& row, char* buffer, int size);

// A whole number as digits with at most a fraction of zeros ("4", "4.0"),
// a minus before or not; anything else ("4.5", "+4", " 4", "1e2"), or a
// value beyond a billion either way, is none. Every whole-number option
// reads its value so.
bool readWholeText(const char* text, int& value);

// Reads a value for the row into look. False for a malformed value or one
// out of the range; look is then left as it was.
bool readStartValue(const StartSetting& row, const char* text, StartLook& look);
