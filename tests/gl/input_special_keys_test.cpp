// The function, arrow and page keys on a real window: one parameter each,
// scaled and reported; fog and blanking with their limits and flags.
#include <GL/freeglut.h>

#include <cstring>
#include <string>

#include "core/frame_state.h"
#include "gl/gl_support.h"
#include "input/mouse.h"
#include "overlay/text_renderer.h"
#include "settings/settings.h"

// Its own suite name, so that the input tests can be picked out.
class InputSpecialKeysGl : public gltest::GlTest {};

namespace {
// Calls the handler directly, without GLUT's event loop, so its effects are there when the call
// returns; the zeros are the mouse position.
void special(int key) {
  onSpecialKey(key, 0, 0);
}

// Returns a std::string so that EXPECT_EQ compares characters and not two pointers.
std::string message() {
  return textRenderer.messageText;
}
}  // namespace

// The factors are 0.9 and 1.111111, so a start value of 1 leaves the factor itself in the
// parameter; the report rounds it to two decimals.
TEST_F(InputSpecialKeysGl, EverySteppingSpecialKeyScalesItsParameterFromOne) {
  Settings& s = settings;
  const struct {
    int key;
    const char* name;
    float* value;
    float expected;
    const char* message;
  } rows[] = {
      {GLUT_KEY_F1, "F1", &s.f1f2Value, 0.9f, "F1/F2: 0.90\n"},
      {GLUT_KEY_F2, "F2", &s.f1f2Value, 1.111111f, "F1/F2: 1.11\n"},
      {GLUT_KEY_F3, "F3", &s.f3f4Value, 0.9f, "F3/F4: 0.90\n"},
      {GLUT_KEY_F4, "F4", &s.f3f4Value, 1.111111f, "F3/F4: 1.11\n"},
      {GLUT_KEY_F5, "F5", &s.f5f6Value, 0.9f, "F5/F6: 0.90\n"},
      {GLUT_KEY_F6, "F6", &s.f5f6Value, 1.111111f, "F5/F6: 1.11\n"},
      {GLUT_KEY_F7, "F7", &s.f7f8Value, 0.9f, "F7/F8: 0.90\n"},
      {GLUT_KEY_F8, "F8", &s.f7f8Value, 1.111111f, "F7/F8: 1.11\n"},
      {GLUT_KEY_LEFT, "Left", &s.arrowX, 0.9f, "ArrowX: 0.90\n"},
      {GLUT_KEY_RIGHT, "Right", &s.arrowX, 1.111111f, "ArrowX: 1.11\n"},
      {GLUT_KEY_UP, "Up", &s.arrowY, 1.111111f, "ArrowY: 1.11\n"},
      {GLUT_KEY_DOWN, "Down", &s.arrowY, 0.9f, "ArrowY: 0.90\n"},
      {GLUT_KEY_PAGE_UP, "Page Up", &s.mainSpeed, 1.111111f, "Main Speed: 1.11\n"},
      {GLUT_KEY_PAGE_DOWN, "Page Down", &s.mainSpeed, 0.9f, "Main Speed: 0.90\n"},
      {GLUT_KEY_HOME, "Home", &s.petalFactor, 1.111111f, "Home/End: 1.11\n"},
      {GLUT_KEY_END, "End", &s.petalFactor, 0.9f, "Home/End: 0.90\n"},
  };
  // Two keys share each field, so every row starts again from 1; otherwise F2 would begin at F1's
  // 0.9 and end near 1.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    *row.value = 1;
    elapsedSeconds = 4;
    // Cleared so that the expiry checked below must come from this key and not from the row
    // before.
    textRenderer.messageExpiry = 0;
    special(row.key);
    EXPECT_EQ(*row.value, row.expected);
    EXPECT_EQ(message(), row.message);
    // The clock's 4 seconds plus the 3 a message shows.
    EXPECT_DOUBLE_EQ(textRenderer.messageExpiry, 7.0);
  }
}

// 1.111111 is slightly less than 1 / 0.9, so a press each way gives 0.9 x 1.111111 = 0.9999999, in
// either order.
TEST_F(InputSpecialKeysGl, OppositeArrowsDoNotQuiteCancel) {
  special(GLUT_KEY_LEFT);
  special(GLUT_KEY_RIGHT);
  EXPECT_EQ(settings.arrowX, static_cast<float>(0.9999999));
  special(GLUT_KEY_HOME);
  special(GLUT_KEY_END);
  EXPECT_LT(settings.petalFactor, 1.0f);
}

TEST_F(InputSpecialKeysGl, F9FromResetReportsAndTurnsFogOn) {
  ASSERT_EQ(settings.fogOn, 0);
  special(GLUT_KEY_F9);
  EXPECT_EQ(settings.fogDistance, 1.9f);
  EXPECT_EQ(message(), "Fog: 1.90\n");
  EXPECT_EQ(settings.fogOn, 1);
}

// The upward factor is about 1.05263: 2 becomes 2.10526, reported as 2.11.
TEST_F(InputSpecialKeysGl, F10FromResetReportsAndTurnsFogOn) {
  special(GLUT_KEY_F10);
  EXPECT_EQ(message(), "Fog: 2.11\n");
  EXPECT_EQ(settings.fogOn, 1);
}

// Going down, 2 x 0.95^103 is about 0.0102 and press 104 would pass 0.01; going up, 13 presses
// give about 3.90 and the 14th would pass 4. Both are held at the limit.
TEST_F(InputSpecialKeysGl, FogKeysStopAtTheirLimits) {
  const struct {
    int key;
    int pressToLimit;  // counted from the reset value 2
    float limit;
    const char* message;
  } rows[] = {{GLUT_KEY_F9, 104, 0.01f, "Fog: 0.01\n"}, {GLUT_KEY_F10, 14, 4.0f, "Fog: 4.00\n"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.message);
    settings.fogDistance = 2;
    for (int press = 1; press < row.pressToLimit; ++press) special(row.key);
    EXPECT_NE(settings.fogDistance, row.limit) << "one press before the limit";
    EXPECT_GT(settings.fogDistance, 0.01f);
    EXPECT_LT(settings.fogDistance, 4.0f);
    special(row.key);
    EXPECT_EQ(settings.fogDistance, row.limit);
    EXPECT_EQ(message(), row.message);
    // One more press at the limit must not move the value.
    special(row.key);
    EXPECT_EQ(settings.fogDistance, row.limit);
  }
}

TEST_F(InputSpecialKeysGl, BlankingKeysFromOneHalf) {
  settings.blankingPercentage = 0.5f;
  // Both flag values are tried, since a key that forced either one would pass unnoticed with the
  // other.
  for (int blanking : {0, 1}) {
    settings.blanking = blanking;
    settings.blankingPercentage = 0.5f;
    special(GLUT_KEY_F12);
    EXPECT_EQ(message(), "Blanking Percentage: 52.63\n");
    EXPECT_EQ(settings.blanking, blanking) << "F12 below 1 leaves blanking as it was";
  }
  // Set to 1 first, so that F11 switching it to 0 can be seen.
  settings.blanking = 1;
  settings.blankingPercentage = 0.5f;
  special(GLUT_KEY_F11);
  EXPECT_EQ(message(), "Blanking Percentage: 47.50\n");
  EXPECT_EQ(settings.blanking, 0);
}

// 0.95 x 1.05263 is 0.9999985, which is reported as 100.00 but is still below 1, so blanking stays
// 0. Only the next press, held at exactly 1, sets it; the message cannot tell the two apart.
TEST_F(InputSpecialKeysGl, BlankingKeysFromOneTurnTrailsOnAndOnlyOneBackOff) {
  settings.blankingPercentage = 1;
  settings.blanking = 1;
  special(GLUT_KEY_F11);
  EXPECT_EQ(settings.blankingPercentage, 0.95f);
  EXPECT_EQ(settings.blanking, 0);
  EXPECT_EQ(message(), "Blanking Percentage: 95.00\n");

  special(GLUT_KEY_F12);
  EXPECT_EQ(settings.blankingPercentage, static_cast<float>(0.9999985));
  EXPECT_EQ(settings.blanking, 0);
  EXPECT_EQ(message(), "Blanking Percentage: 100.00\n");

  special(GLUT_KEY_F12);
  EXPECT_EQ(settings.blankingPercentage, 1.0f);
  EXPECT_EQ(settings.blanking, 1);
  EXPECT_EQ(message(), "Blanking Percentage: 100.00\n");
}

// Scaling zero gives zero, yet the key still reports.
TEST_F(InputSpecialKeysGl, F11AtZeroStaysAtZero) {
  settings.blankingPercentage = 0;
  special(GLUT_KEY_F11);
  EXPECT_EQ(settings.blankingPercentage, 0.0f);
  EXPECT_EQ(settings.blanking, 0);
  EXPECT_EQ(message(), "Blanking Percentage: 0.00\n");
}

TEST_F(InputSpecialKeysGl, UnlistedSpecialKeysAndReleasesDoNothing) {
  std::strcpy(textRenderer.messageText, "(no message)");
  textRenderer.messageExpiry = 0;
  clearNextFrame = 1;
  // A byte copy of the whole struct catches a change to any setting without naming the fields.
  unsigned char before[sizeof(Settings)];
  std::memcpy(before, static_cast<const void*>(&settings), sizeof before);
  // 0 and 13 lie just outside F1 to F12, and 99 and 108 just outside the run from Left to End.
  for (int key : {GLUT_KEY_INSERT, 0, 13, 99, 108, 112, 113, 114, 0x7F}) {
    SCOPED_TRACE(key);
    special(key);
  }
  // These keys all act when pressed, so a release handled like a press would show in the checks
  // below.
  for (int key : {GLUT_KEY_F1, GLUT_KEY_F9, GLUT_KEY_F12, GLUT_KEY_UP, GLUT_KEY_HOME}) {
    onSpecialKeyUp(key, 0, 0);
  }
  EXPECT_EQ(std::memcmp(before, static_cast<const void*>(&settings), sizeof before), 0);
  EXPECT_EQ(message(), "(no message)");
  EXPECT_EQ(textRenderer.messageExpiry, 0);
  EXPECT_EQ(clearNextFrame, 1) << "special keys leave the pending clear alone";
}
