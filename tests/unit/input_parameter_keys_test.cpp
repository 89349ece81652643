// The function, arrow and page keys without a window: one parameter each,
// scaled and reported in the outcome; fog and blanking with their limits and
// the flags they switch.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstring>

#include "core/frame_state.h"
#include "input/parameter_keys.h"
#include "settings/controls.h"
#include "settings/look.h"
#include "unit/recording_window.h"

namespace {

// Assigns default-constructed values into the four global records, so their addresses stay the
// same. That lets a table row keep a pointer to a field while the loop resets the records between
// rows. It serves as the fixture's template argument and is also called inside loops, where one
// test covers several keys.
void startRecords() {
  look = Look{};
  controls = Controls{};
  session = Session{};
  frameClock = FrameClock{};
}

using InputParameterKeys = RecordedWindowTest<startRecords>;

// Presses a key and expects its report drawn at once.
void pressExpecting(int key, const char* message) {
  // The press both changes the global records and returns its outcome. Only the outcome is checked
  // here, so callers must check the changed field themselves.
  const Outcome out = pressSpecialKey(key);
  EXPECT_EQ(out.show, MessageShow::Draw);
  EXPECT_STREQ(out.message, message);
  EXPECT_FALSE(out.resetAsked);
}

}  // namespace

// Each row points at the field its key should change. Starting from 1 makes the expected value the
// step factor itself: 0.9 down, 1.111111 up.
TEST_F(InputParameterKeys, EverySteppingKeyScalesItsParameterFromOne) {
  Look& l = look;
  Controls& c = controls;
  const struct {
    int key;
    const char* name;
    float* value;
    float expected;
    const char* message;
  } rows[] = {
      {GLUT_KEY_F1, "F1", &c.f1f2Value, 0.9f, "F1/F2: 0.90\n"},
      {GLUT_KEY_F2, "F2", &c.f1f2Value, 1.111111f, "F1/F2: 1.11\n"},
      {GLUT_KEY_F3, "F3", &c.f3f4Value, 0.9f, "F3/F4: 0.90\n"},
      {GLUT_KEY_F4, "F4", &c.f3f4Value, 1.111111f, "F3/F4: 1.11\n"},
      {GLUT_KEY_F5, "F5", &c.f5f6Value, 0.9f, "F5/F6: 0.90\n"},
      {GLUT_KEY_F6, "F6", &c.f5f6Value, 1.111111f, "F5/F6: 1.11\n"},
      {GLUT_KEY_F7, "F7", &c.f7f8Value, 0.9f, "F7/F8: 0.90\n"},
      {GLUT_KEY_F8, "F8", &c.f7f8Value, 1.111111f, "F7/F8: 1.11\n"},
      {GLUT_KEY_LEFT, "Left", &c.arrowX, 0.9f, "ArrowX: 0.90\n"},
      {GLUT_KEY_RIGHT, "Right", &c.arrowX, 1.111111f, "ArrowX: 1.11\n"},
      {GLUT_KEY_UP, "Up", &l.arrowY, 1.111111f, "ArrowY: 1.11\n"},
      {GLUT_KEY_DOWN, "Down", &l.arrowY, 0.9f, "ArrowY: 0.90\n"},
      {GLUT_KEY_PAGE_UP, "Page Up", &l.mainSpeed, 1.111111f, "Main Speed: 1.11\n"},
      {GLUT_KEY_PAGE_DOWN, "Page Down", &l.mainSpeed, 0.9f, "Main Speed: 0.90\n"},
      {GLUT_KEY_HOME, "Home", &l.petalFactor, 1.111111f, "Home/End: 1.11\n"},
      {GLUT_KEY_END, "End", &l.petalFactor, 0.9f, "Home/End: 0.90\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Must come before the value is set to 1, because the reset would overwrite it.
    startRecords();
    *row.value = 1;
    // A nonzero mark, so that a key which cleared the flag would be noticed.
    session.clearNextFrame = 1;
    pressExpecting(row.key, row.message);
    // An exact float comparison. The message rounds to two decimals and would hide a small drift
    // in the factor.
    EXPECT_EQ(*row.value, row.expected);
    EXPECT_EQ(session.clearNextFrame, 1) << "special keys leave the pending clear alone";
  }
  EXPECT_TRUE(RecordingWindow::current().requests.empty());
}

// The two factors are not exact inverses: 0.9 * 1.111111 = 0.9999999. Left then Right goes down
// first, Home then End goes up first, and both end just below 1.
TEST_F(InputParameterKeys, OppositeArrowsDoNotQuiteCancel) {
  pressSpecialKey(GLUT_KEY_LEFT);
  pressSpecialKey(GLUT_KEY_RIGHT);
  // The cast rounds the literal to the nearest float. Compared as a double, it would not equal the
  // stored value.
  EXPECT_EQ(controls.arrowX, static_cast<float>(0.9999999));
  pressSpecialKey(GLUT_KEY_HOME);
  pressSpecialKey(GLUT_KEY_END);
  EXPECT_LT(look.petalFactor, 1.0f);
}

// The distance starts at 2, so F9 gives 2 * 0.95 = 1.9 and F10 gives about 2.10526.
TEST_F(InputParameterKeys, FogKeysFromTheStartReportAndTurnFogOn) {
  const struct {
    int key;
    float distance;
    const char* message;
  } rows[] = {{GLUT_KEY_F9, 1.9f, "Fog: 1.90\n"}, {GLUT_KEY_F10, 2.10526f, "Fog: 2.11\n"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.message);
    startRecords();
    // Without this precondition, finding fog on after the press would not show that the key
    // switched it.
    ASSERT_EQ(look.fogOn, 0);
    pressExpecting(row.key, row.message);
    EXPECT_EQ(look.fogDistance, row.distance);
    EXPECT_EQ(look.fogOn, 1);
  }
}

TEST_F(InputParameterKeys, FogKeysStopAtTheirLimits) {
  const struct {
    int key;
    int pressToLimit;  // counted from the start value 2
    float limit;
    const char* message;
  } rows[] = {{GLUT_KEY_F9, 104, 0.01f, "Fog: 0.01\n"}, {GLUT_KEY_F10, 14, 4.0f, "Fog: 4.00\n"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.message);
    look.fogDistance = 2;
    // Runs one press fewer than the count, leaving the press that reaches the limit to the checked
    // call below.
    for (int press = 1; press < row.pressToLimit; ++press) pressSpecialKey(row.key);
    EXPECT_NE(look.fogDistance, row.limit) << "one press before the limit";
    EXPECT_GT(look.fogDistance, 0.01f);
    EXPECT_LT(look.fogDistance, 4.0f);
    pressExpecting(row.key, row.message);
    EXPECT_EQ(look.fogDistance, row.limit);
    // Another press at the limit must neither move the value past it nor bounce it back.
    pressSpecialKey(row.key);
    EXPECT_EQ(look.fogDistance, row.limit);
  }
}

// The field holds a fraction and the message shows it times 100: 0.5 steps up to about 0.5263 and
// down to 0.475.
TEST_F(InputParameterKeys, BlankingKeysFromOneHalf) {
  // Both flag values are tried, since a single one could not tell "left alone" from "set to that
  // value".
  for (int blanking : {0, 1}) {
    look.blanking = blanking;
    look.blankingPercentage = 0.5f;
    pressExpecting(GLUT_KEY_F12, "Blanking Percentage: 52.63\n");
    EXPECT_EQ(look.blanking, blanking) << "F12 below 1 leaves blanking as it was";
  }
  look.blanking = 1;
  look.blankingPercentage = 0.5f;
  pressExpecting(GLUT_KEY_F11, "Blanking Percentage: 47.50\n");
  EXPECT_EQ(look.blanking, 0);
}

// The presses build on each other, so their order matters. 1 falls to 0.95, which steps back up to
// only 0.9999985. That prints as 100.00 but is still below 1, so blanking stays 0. The next press
// would overshoot, is held at exactly 1, and sets blanking again.
TEST_F(InputParameterKeys, BlankingKeysFromOneTurnTrailsOnAndOnlyOneBackOff) {
  look.blankingPercentage = 1;
  look.blanking = 1;
  pressExpecting(GLUT_KEY_F11, "Blanking Percentage: 95.00\n");
  EXPECT_EQ(look.blankingPercentage, 0.95f);
  EXPECT_EQ(look.blanking, 0);

  pressExpecting(GLUT_KEY_F12, "Blanking Percentage: 100.00\n");
  EXPECT_EQ(look.blankingPercentage, static_cast<float>(0.9999985));
  EXPECT_EQ(look.blanking, 0);

  // Same text as the press before; only the two fields tell the presses apart.
  pressExpecting(GLUT_KEY_F12, "Blanking Percentage: 100.00\n");
  EXPECT_EQ(look.blankingPercentage, 1.0f);
  EXPECT_EQ(look.blanking, 1);
}

// 0.01 * 0.95 = 0.0095 is below the lower limit, so the value is held at 0.01. Zero stays zero
// when scaled, so only the limit can lift it.
TEST_F(InputParameterKeys, F11AtTheLowestFadeStaysThere) {
  look.blankingPercentage = 0.01f;
  pressExpecting(GLUT_KEY_F11, "Blanking Percentage: 1.00\n");
  EXPECT_EQ(look.blankingPercentage, 0.01f);
  EXPECT_EQ(look.blanking, 0);
  // Below the range (no option, file or control gives that) it is lifted.
  look.blankingPercentage = 0;
  pressExpecting(GLUT_KEY_F11, "Blanking Percentage: 1.00\n");
  EXPECT_EQ(look.blankingPercentage, 0.01f);
}

// A look's step key stops at its member's range, the options' and the
// panel's, at both ends; a control's value steps on.
TEST_F(InputParameterKeys, LookStepsStopAtTheEndsOfTheirRange) {
  Look& l = look;
  const struct {
    int key;
    const char* name;
    float* value;
    float from, expected;
    const char* message;
  } rows[] = {
      {GLUT_KEY_UP, "Up", &l.arrowY, 2.9f, 3.0f, "ArrowY: 3.00\n"},
      {GLUT_KEY_UP, "Up at the end", &l.arrowY, 3.0f, 3.0f, "ArrowY: 3.00\n"},
      {GLUT_KEY_DOWN, "Down", &l.arrowY, 0.105f, 0.1f, "ArrowY: 0.10\n"},
      {GLUT_KEY_PAGE_UP, "Page Up", &l.mainSpeed, 3.9f, 4.0f, "Main Speed: 4.00\n"},
      {GLUT_KEY_PAGE_DOWN, "Page Down", &l.mainSpeed, 0.1f, 0.1f, "Main Speed: 0.10\n"},
      {GLUT_KEY_HOME, "Home", &l.petalFactor, 4.8f, 5.0f, "Home/End: 5.00\n"},
      {GLUT_KEY_END, "End", &l.petalFactor, 0.05f, 0.05f, "Home/End: 0.05\n"},
      {GLUT_KEY_RIGHT, "Right, a control", &controls.arrowX, 3.0f, 3.333333f, "ArrowX: 3.33\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    startRecords();
    *row.value = row.from;
    pressExpecting(row.key, row.message);
    // Allows a few units in the last place, unlike the exact comparisons used for the steps from
    // 1.
    EXPECT_FLOAT_EQ(*row.value, row.expected);
  }
}

// The records hold only 4-byte ints and floats: no padding, so equal bytes
// are equal records.
TEST_F(InputParameterKeys, UnlistedKeysDoNothing) {
  session.clearNextFrame = 1;
  // Copies of the whole records, so a change to any field shows in the byte comparison, including
  // fields no other test here looks at.
  const Look lookBefore = look;
  const Controls controlsBefore = controls;
  const Session sessionBefore = session;
  for (int key : {GLUT_KEY_INSERT, 0, 13, 99, 108, 112, 113, 114, 0x7F}) {
    SCOPED_TRACE(key);
    const Outcome out = pressSpecialKey(key);
    EXPECT_EQ(out.show, MessageShow::Unchanged);
    EXPECT_STREQ(out.message, "");
    EXPECT_FALSE(out.resetAsked);
  }
  EXPECT_EQ(std::memcmp(&lookBefore, &look, sizeof look), 0);
  EXPECT_EQ(std::memcmp(&controlsBefore, &controls, sizeof controls), 0);
  EXPECT_EQ(std::memcmp(&sessionBefore, &session, sizeof session), 0);
  EXPECT_TRUE(RecordingWindow::current().requests.empty());
}
