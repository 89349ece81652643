// The overlay scale's choice: which source decides, how a density becomes a
// whole number, what is skipped as garbage, and how the window's height
// lowers the result.
#include <gtest/gtest.h>

#include "platform/overlay_scale.h"

namespace {

// A 3840 x 2160 screen: its millimetre sizes give the density.
ScaleInputs screenAt(int widthMm, int heightMm, int windowWidth = 3840, int windowHeight = 2160) {
  ScaleInputs in;
  in.screenWidth = 3840;
  in.screenHeight = 2160;
  in.screenWidthMm = widthMm;
  in.screenHeightMm = heightMm;
  in.windowWidth = windowWidth;
  in.windowHeight = windowHeight;
  return in;
}

// A request of 1 to 4 comes first, then GDK_SCALE, then Xft.dpi, then the screen's density. The
// result is then lowered until the window has at least 600 pixels per step each way, but not below
// 1: 4 in a 2160 high window becomes 3, since 2160 / 600 is 3.6, and a height of 1199 gives 1.
TEST(OverlayScale, FirstValidSourceDecidesThenTheWindowLowersIt) {
  // 508 x 286 mm is 192 dpi (what Xvfb -dpi 192 reports); 1016 x 572 is 96.
  struct Case {
    const char* what;
    // 0 stands for no request. Values outside 1 to 4 are passed over, not clamped: 5 falls through
    // to the screen's density and gives 2.
    int requested;
    // Null is unset and leaves the choice to the next source; an empty string counts as set and
    // gives 1, even with Xft.dpi at 192.
    const char* gdkScale;
    // A value that is not a positive number is skipped: "large" on a 508 x 286 mm screen still
    // gives 2 from the density.
    const char* xftDpi;  // the resource's value
    int widthMm, heightMm;
    int windowWidth, windowHeight;
    int scale;
  } cases[] = {
      {"nothing set, 96 dpi screen", 0, nullptr, nullptr, 1016, 572, 3840, 2160, 1},
      {"screen density 192", 0, nullptr, nullptr, 508, 286, 3840, 2160, 2},
      {"Xft.dpi before the screen", 0, nullptr, "96", 508, 286, 3840, 2160, 1},
      {"Xft.dpi 192 on a 96 dpi screen", 0, nullptr, "192", 1016, 572, 3840, 2160, 2},
      {"GDK_SCALE before Xft.dpi", 0, "1", "192", 508, 286, 3840, 2160, 1},
      {"GDK_SCALE 3", 0, "3", nullptr, 1016, 572, 3840, 2160, 3},
      {"GDK_SCALE 4, the largest", 0, "4", "96", 1016, 572, 3840, 2400, 4},
      {"request before GDK_SCALE", 2, "1", "96", 1016, 572, 3840, 2160, 2},
      {"request 1 beats a dense screen", 1, nullptr, nullptr, 508, 286, 3840, 2160, 1},
      {"request 4 in a 2400 high window", 4, nullptr, nullptr, 1016, 572, 3840, 2400, 4},
      {"request 4 lowered to fit 2160", 4, nullptr, nullptr, 1016, 572, 3840, 2160, 3},
      {"request 3 lowered to fit 1799", 3, nullptr, nullptr, 1016, 572, 3840, 1799, 2},
      {"window 1200 high keeps 2", 0, "2", nullptr, 1016, 572, 3840, 1200, 2},
      {"window 1199 high gets 1", 0, "2", nullptr, 1016, 572, 3840, 1199, 1},
      {"the 600 x 600 window", 0, "4", nullptr, 508, 286, 600, 600, 1},
      {"a minimised window", 0, "2", nullptr, 508, 286, 3840, 0, 1},
      // GDK_SCALE set at all decides, as in GTK 3: its leading whole number,
      // 0 as 1, then clamped to 1..4.
      {"GDK_SCALE 0", 0, "0", nullptr, 508, 286, 3840, 2160, 1},
      {"GDK_SCALE 5", 0, "5", "96", 1016, 572, 3840, 2400, 4},
      {"GDK_SCALE 2.5", 0, "2.5", nullptr, 1016, 572, 3840, 2160, 2},
      {"GDK_SCALE empty", 0, "", "192", 508, 286, 3840, 2160, 1},
      {"GDK_SCALE words", 0, "big", "192", 1016, 572, 3840, 2160, 1},
      {"GDK_SCALE 22", 0, "22", nullptr, 1016, 572, 3840, 2400, 4},
      {"request 5 ignored", 5, nullptr, nullptr, 508, 286, 3840, 2160, 2},
      {"request -1 ignored", -1, "3", nullptr, 1016, 572, 3840, 2160, 3},
      {"Xft.dpi garbage", 0, nullptr, "large", 508, 286, 3840, 2160, 2},
      {"Xft.dpi trailing garbage", 0, nullptr, "96x", 508, 286, 3840, 2160, 2},
      {"Xft.dpi 0", 0, nullptr, "0", 508, 286, 3840, 2160, 2},
      // A density above 4 is clamped to 4, then fitted like any other.
      {"Xft.dpi 480 in a 2400 high window", 0, nullptr, "480", 1016, 572, 3840, 2400, 4},
      {"Xft.dpi 480 fitted to 2160", 0, nullptr, "480", 1016, 572, 3840, 2160, 3},
      {"Xft.dpi absurd", 0, nullptr, "9600", 508, 286, 3840, 2400, 4},
      {"a screen of 600 dpi", 0, nullptr, nullptr, 162, 91, 3840, 2400, 4},
      // The width counts as the height does.
      {"960 x 2100 at 192 dpi", 0, nullptr, "192", 508, 286, 960, 2100, 1},
      {"1200 wide keeps 2", 0, "2", nullptr, 1016, 572, 1200, 2160, 2},
      {"1199 wide gets 1", 0, "2", nullptr, 1016, 572, 1199, 2160, 1},
      {"request 4 lowered by 2399 wide", 4, nullptr, nullptr, 1016, 572, 2399, 2400, 3},
      {"1800 x 1800 at request 4", 4, nullptr, nullptr, 1016, 572, 1800, 1800, 3},
      {"Xft.dpi negative", 0, nullptr, "-192", 1016, 572, 3840, 2160, 1},
      {"screen 0 mm wide", 0, nullptr, nullptr, 0, 286, 3840, 2160, 1},
      {"screen 0 mm high", 0, nullptr, nullptr, 508, 0, 3840, 2160, 1},
      {"screen 1 mm: a density, clamped", 0, nullptr, nullptr, 1, 1, 3840, 2160, 3},
      {"1 mm screen, Xft.dpi decides", 0, nullptr, "192", 1, 1, 3840, 2160, 2},
  };
  for (const Case& c : cases) {
    ScaleInputs in = screenAt(c.widthMm, c.heightMm, c.windowWidth, c.windowHeight);
    in.requested = c.requested;
    in.gdkScale = c.gdkScale;
    in.xftDpi = c.xftDpi;
    EXPECT_EQ(chooseOverlayScale(in), c.scale) << c.what;
  }
}

// The scale is dpi / 96 to the nearest whole number, a half going down: 144 is 1.5 and gives 1,
// 144.1 gives 2, 240 is 2.5 and gives 2. 433 would round to 5 and is clamped to 4, while 47 is
// about 0.49 and gives 0.
TEST(OverlayScale, DensityIsNearestWholeNumberWithHalvesRoundingDown) {
  struct Case {
    double dpi;
    int scale;
  } cases[] = {
      {72, 1},
      {96, 1},
      {120, 1},
      {143.9, 1},
      {144, 1},
      {144.1, 2},
      {168, 2},
      {192, 2},
      {240, 2},
      {288, 3},
      {336, 3},
      {384, 4},
      {432, 4},
      // Above 4 it is clamped to 4; below 1 it is not a usable value.
      {433, 4},
      {480, 4},
      {100000, 4},
      {47, 0},
      {0, 0},
      {-96, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(scaleFromDpi(c.dpi), c.scale) << c.dpi;
}

// Leading blanks are skipped, a sign is taken and reading stops at the first character that is no
// digit, so 2.0 and 02 are both 2. With no number, or one below 1, the answer is 1. The very long
// values must end at the limits 4 and 1, not wrap round.
TEST(OverlayScale, GdkScaleIsReadAsGtk3ReadsItThenClamped) {
  struct Case {
    const char* value;
    int scale;
  } cases[] = {
      {"1", 1},
      {"2", 2},
      {"3", 3},
      {"4", 4},
      {"2.0", 2},
      {" 2", 2},
      {"\t3", 3},
      {"02", 2},
      {"+3", 3},
      {"3x", 3},
      {"2 ", 2},
      {"5", 4},
      {"99999999999999999999999", 4},
      {"0", 1},
      {"", 1},
      {"big", 1},
      {".5", 1},
      {"-2", 1},
      {"-99999999999999999999999", 1},
      {nullptr, 0},  // unset: the next source decides
  };
  for (const Case& c : cases) {
    // Streaming a null char pointer is undefined, so the unset case prints a word instead.
    EXPECT_EQ(scaleFromGdkScale(c.value), c.scale) << (c.value ? c.value : "(unset)");
  }
}

// Stricter than GDK_SCALE: apart from blanks the whole value must be the number, so 96x gives 0
// where 3x above gives 3. Exponents are read, 1e2 as 100. 0 stands for no usable value, which zero
// and negative numbers also give.
TEST(OverlayScale, XftDpiValueIsANumberWithBlanksAroundIt) {
  struct Case {
    const char* value;
    double dpi;
  } cases[] =
      {
          {"192", 192}, {"144", 144},   {"120.5  ", 120.5},
          {"  96", 96}, {"192\r", 192},  // a CRLF line's value
          {"1e2", 100}, {"192 dpi", 0}, {"96x", 0},
          {"large", 0}, {"0", 0},       {"-192", 0},
          {"", 0},      {nullptr, 0},
      };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(dpiFromResourceValue(c.value), c.dpi) << (c.value ? c.value : "(null)");
  }
}

// Each axis gives pixels / mm * 25.4 and the result is their mean: 1000 pixels over 254 mm are 100
// dpi, over 127 mm 200, so the answer is 150.
TEST(OverlayScale, ScreenDensityAveragesBothAxes) {
  EXPECT_NEAR(screenDpi(3840, 2160, 508, 286), 191.9, 0.1);
  EXPECT_NEAR(screenDpi(1024, 768, 271, 203), 96.0, 0.1);
  EXPECT_NEAR(screenDpi(1000, 1000, 254, 127), 150.0, 1e-9);
  // A size that is zero or negative on one axis gives 0 for the whole screen; the other axis does
  // not decide alone.
  EXPECT_EQ(screenDpi(3840, 2160, 0, 286), 0);
  EXPECT_EQ(screenDpi(3840, 2160, 508, -1), 0);
  EXPECT_EQ(screenDpi(0, 2160, 508, 286), 0);
}

}  // namespace
