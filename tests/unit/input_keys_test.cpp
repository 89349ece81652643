// The key table without a window: what each key does to the look, the
// controls and the session, and what it leaves in its outcome for app to
// carry out (the message line's text and how it is shown, a reset). What a
// key asks of the window, the cursor and the f key's switch, goes to a
// recording window; what the message line then draws is the gl level's.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/frame_state.h"
#include "input/keyboard.h"
#include "input/parameter_keys.h"
#include "platform/look_file.h"
#include "scene/camera.h"
#include "scene/petal_count.h"
#include "settings/controls.h"
#include "settings/look.h"
#include "unit/recording_window.h"

namespace {

// Every record a key may write, at its start values.
void startRecords() {
  look = Look{};
  controls = Controls{};
  session = Session{};
  windowState = WindowState{};
  frameClock = FrameClock{};
  camera = Camera{};
  camera.fov = static_cast<float>(look.fovDegrees);
}

using InputKeys = RecordedWindowTest<startRecords>;

std::string cursorRequest(int glutCursor) {
  return "cursor " + std::to_string(glutCursor);
}

// What the keys may change, as bytes: the records hold only 4-byte ints and
// floats, so there is no padding to tell two equal states apart.
struct State {
  Look look;
  Controls controls;
  Session session;
  WindowState window;
  float fov;
};
State state() {
  return {look, controls, session, windowState, camera.fov};
}
bool sameState(const State& a, const State& b) {
  return std::memcmp(&a.look, &b.look, sizeof a.look) == 0 &&
         std::memcmp(&a.controls, &b.controls, sizeof a.controls) == 0 &&
         std::memcmp(&a.session, &b.session, sizeof a.session) == 0 &&
         std::memcmp(&a.window, &b.window, sizeof a.window) == 0 && a.fov == b.fov;
}

// One row: a key, the value it acts on with its value before and after, the
// message it leaves (nullptr: none) and how it is shown, whether it asks for
// the one-time clear, and the cursor it asks the window for (-1: none).
struct KeyRow {
  unsigned char key;
  const char* what;
  int* intValue;
  float* floatValue;
  double before;
  double after;
  const char* message;
  MessageShow show;
  bool clears;
  int cursor;
};

constexpr MessageShow kDraw = MessageShow::Draw;
constexpr MessageShow kKeep = MessageShow::Keep;
constexpr MessageShow kNone = MessageShow::Unchanged;

KeyRow intRow(unsigned char key, const char* what, int* value, int before, int after,
              const char* message, MessageShow show = kDraw, bool clears = false, int cursor = -1) {
  return {key,
          what,
          value,
          nullptr,
          static_cast<double>(before),
          static_cast<double>(after),
          message,
          message != nullptr ? show : kNone,
          clears,
          cursor};
}
KeyRow floatRow(unsigned char key, const char* what, float* value, float before, float after,
                const char* message) {
  return {key, what, nullptr, value, before, after, message, kDraw, false, -1};
}

// While the rows run the window is meant full screen and the panel is
// closed, as at the start, so the cursor rule says none unless the panel
// opens.
std::vector<KeyRow> keyRows() {
  Look& l = look;
  Controls& c = controls;
  const int none = GLUT_CURSOR_NONE;
  const int arrow = GLUT_CURSOR_LEFT_ARROW;
  return {
      intRow(' ', "blanking", &l.blanking, 1, 0, nullptr),
      intRow(' ', "blanking", &l.blanking, 0, 1, nullptr),
      floatRow('(', "lightRotateSpeed", &c.lightRotateSpeed, 1, 0.9f, "Light Rotate Speed: 0.90\n"),
      floatRow(')', "lightRotateSpeed", &c.lightRotateSpeed, 1, 1.111111f,
               "Light Rotate Speed: 1.11\n"),
      floatRow('+', "universeMoveSpeed", &l.universeMoveSpeed, 1, 1.111111f,
               "Movement Speed: 1.11\n"),
      floatRow('_', "universeMoveSpeed", &l.universeMoveSpeed, 2, 1.8f, "Movement Speed: 1.80\n"),
      floatRow('-', "universeRotateSpeed", &l.universeRotateSpeed, 1, 0.9f, "Rotate Speed: 0.90\n"),
      // A look's steps stop at the ends of its range, a control's do not.
      floatRow('+', "universeMoveSpeed", &l.universeMoveSpeed, 19, 20, "Movement Speed: 20.00\n"),
      floatRow('=', "universeRotateSpeed", &l.universeRotateSpeed, 20, 20, "Rotate Speed: 20.00\n"),
      floatRow(']', "objectSize", &l.objectSize, 4.9f, 5, "Object Size: 5.00\n"),
      floatRow('[', "objectSize", &l.objectSize, 0.1f, 0.1f, "Object Size: 0.10\n"),
      floatRow('}', "cameraZ", &l.cameraZ, 4.98f, 5, "CameraZ: 5.00\n"),
      floatRow('{', "cameraZ", &l.cameraZ, -5, -5, "CameraZ: -5.00\n"),
      floatRow(')', "lightRotateSpeed", &c.lightRotateSpeed, 30, 33.33333f,
               "Light Rotate Speed: 33.33\n"),
      floatRow('=', "universeRotateSpeed", &l.universeRotateSpeed, 1, 1.111111f,
               "Rotate Speed: 1.11\n"),
      floatRow(',', "fov", &camera.fov, 90, 91, "FOV:  91 Degrees\n"),
      floatRow(',', "fov", &camera.fov, 178, 178, "FOV: 178 Degrees\n"),
      floatRow('.', "fov", &camera.fov, 90, 89, "FOV:  89 Degrees\n"),
      floatRow('.', "fov", &camera.fov, 5, 5, "FOV:   5 Degrees\n"),
      intRow('/', "helpShown", &session.helpShown, 0, 1, nullptr),
      intRow('?', "helpShown", &session.helpShown, 1, 0, nullptr),
      intRow('<', "tessellation", &l.tessellation, 10, 9, "Tesselation: 9\n"),
      intRow('<', "tessellation", &l.tessellation, 3, 3, "Tesselation: 3\n"),
      intRow('>', "tessellation", &l.tessellation, 10, 11, "Tesselation: 11\n"),
      intRow('>', "tessellation", &l.tessellation, 100, 100, "Tesselation: 100\n"),
      intRow('c', "fpsClockOn", &c.fpsClockOn, 0, 1, "Frame/Second Clock On"),
      intRow('c', "fpsClockOn", &c.fpsClockOn, 1, 0, "Frame/Second Clock Off"),
      intRow('d', "fogOn", &l.fogOn, 0, 1, "DepthCue Fog On"),
      intRow('d', "fogOn", &l.fogOn, 1, 0, "DepthCue Fog Off"),
      intRow('i', "imageIndex", &c.imageIndex, 5, 0, "No Image Options", kKeep),
      intRow('i', "imageIndex", &c.imageIndex, -1, 0, "No Image Options", kKeep),
      intRow('i', "imageIndex", &c.imageIndex, -2, -1, nullptr),
      intRow('l', "letterbox", &l.letterbox, 0, 1, "Letterbox: 1", kDraw, true),
      intRow('o', "optionIndex", &c.optionIndex, 0, 0, "No Options", kKeep),
      intRow('o', "optionIndex", &c.optionIndex, 2, 0, "No Options", kKeep),
      intRow('o', "optionIndex", &c.optionIndex, -3, -2, nullptr),
      intRow('p', "paused", &c.paused, 0, 1, "Pause Motion"),
      intRow('p', "paused", &c.paused, 1, 0, "Continue Motion"),
      intRow('s', "lightingOn", &l.lightingOn, 1, 0, "SpotLights Off"),
      intRow('s', "lightingOn", &l.lightingOn, 0, 1, "SpotLights On"),
      intRow('t', "texturesOn", &l.texturesOn, 1, 0, "Textures Off"),
      intRow('t', "texturesOn", &l.texturesOn, 0, 1, "Textures On"),
      intRow('u', "starsOn", &l.starsOn, 1, 0, "Universe Off"),
      intRow('u', "starsOn", &l.starsOn, 0, 1, "Universe On"),
      intRow('v', "cameraMode", &c.cameraMode, 0, 1, "Camera 2: Manual Mouse/Arrow Key Control",
             kDraw, false, none),
      intRow('v', "cameraMode", &c.cameraMode, 1, 0, "Camera 1: Auto", kDraw, false, none),
      intRow('w', "polygonMode", &l.polygonMode, 0, 1, "PolyMode 2/3: Lines"),
      intRow('w', "polygonMode", &l.polygonMode, 1, 2, "PolyMode 3/3: Points"),
      intRow('w', "polygonMode", &l.polygonMode, 2, 0, "PolyMode 1/3: Polygons"),
      floatRow('[', "objectSize", &l.objectSize, 1, 0.95f, "Object Size: 0.95\n"),
      floatRow(']', "objectSize", &l.objectSize, 1, 1.055555f, "Object Size: 1.06\n"),
      floatRow('{', "cameraZ", &l.cameraZ, 0.5f, 0.45f, "CameraZ: 0.45\n"),
      floatRow('}', "cameraZ", &l.cameraZ, 0.5f, 0.55f, "CameraZ: 0.55\n"),
      intRow('0', "imageIndex", &c.imageIndex, 5, 0, "No Image Options", kKeep),
      intRow('1', "imageIndex", &c.imageIndex, 0, 1, "Image 1/1: ", kKeep),
      intRow('2', "imageIndex", &c.imageIndex, 0, 2, nullptr),
      intRow('5', "imageIndex", &c.imageIndex, 0, 5, nullptr),
      intRow('9', "imageIndex", &c.imageIndex, 0, 9, nullptr),
      intRow('`', "panelOpen", &session.panelOpen, 0, 1, nullptr, kNone, false, arrow),
      intRow('`', "panelOpen", &session.panelOpen, 1, 0, nullptr, kNone, false, none),
      intRow('B', "blendDstIndex", &l.blendDstIndex, 6, 7, "B: 7"),
      intRow('B', "blendDstIndex", &l.blendDstIndex, 7, 0, "B: 0"),
      intRow('b', "blendSrcIndex", &l.blendSrcIndex, 7, 8, "b: 8"),
      intRow('b', "blendSrcIndex", &l.blendSrcIndex, 8, 0, "b: 0"),
      intRow('n', "petalTextureIndex", &l.petalTextureIndex, 4, 5, "n: 5"),
      intRow('n', "petalTextureIndex", &l.petalTextureIndex, 8, 0, "n: 0"),
  };
}

// The keys whose rows have tests of their own below: exit, full screen,
// reset, keep and picture.
constexpr const char* kKeysTestedApart = "\x1bQqFfRrKkGg";

std::string describe(const KeyRow& row, unsigned char key) {
  return std::string("key '") + static_cast<char>(key) + "' " + row.what + " from " +
         std::to_string(row.before);
}

// Runs one row with the given key code (the row's own or its other case).
void runRow(const KeyRow& row, unsigned char key) {
  SCOPED_TRACE(describe(row, key));
  startRecords();
  RecordingWindow::install();
  if (row.intValue) *row.intValue = static_cast<int>(row.before);
  if (row.floatValue) *row.floatValue = static_cast<float>(row.before);
  session.clearNextFrame = 1;

  const Outcome out = pressKey(key);

  if (row.intValue) {
    EXPECT_EQ(*row.intValue, static_cast<int>(row.after));
  }
  if (row.floatValue) {
    EXPECT_EQ(*row.floatValue, static_cast<float>(row.after));
  }
  EXPECT_EQ(out.show, row.show);
  EXPECT_STREQ(out.message, row.message != nullptr ? row.message : "");
  EXPECT_FALSE(out.resetAsked);
  EXPECT_EQ(session.clearNextFrame, row.clears ? 1 : 0);
  const std::vector<std::string> asked = RecordingWindow::current().requests;
  if (row.cursor >= 0) {
    EXPECT_EQ(asked, std::vector<std::string>{cursorRequest(row.cursor)});
  } else {
    EXPECT_TRUE(asked.empty()) << asked.front();
  }
}

}  // namespace

TEST_F(InputKeys, EveryKeyRowChangesItsValueAndLeavesItsMessage) {
  for (const KeyRow& row : keyRows()) runRow(row, row.key);
}

TEST_F(InputKeys, UpperCaseLettersActLikeLowerCase) {
  for (const KeyRow& row : keyRows()) {
    if (!std::islower(row.key) || row.key == 'b' || row.key == 'n') continue;
    runRow(row, static_cast<unsigned char>(std::toupper(row.key)));
  }
}

// Each row of the table has one, and only one, place for each of its keys,
// and the rows above or a test below press every one of them: a row added to
// the table without a case here fails.
TEST_F(InputKeys, EveryRowOfTheTableIsPressedHere) {
  const std::vector<KeyRow> rows = keyRows();
  for (int i = 0; i < kKeyCommandCount; ++i) {
    const KeyCommand& command = kKeyCommands[i];
    SCOPED_TRACE(testing::Message() << "row " << i << " keys \"" << command.keys << "\"");
    ASSERT_NE(command.keys[0], '\0');
    bool pressed = false;
    for (const char* k = command.keys; *k != '\0'; ++k) {
      const unsigned char key = static_cast<unsigned char>(*k);
      EXPECT_EQ(keyCommandFor(key), &command) << "key " << static_cast<int>(key);
      if (std::strchr(kKeysTestedApart, key) != nullptr) pressed = true;
      for (const KeyRow& row : rows) pressed = pressed || row.key == key;
    }
    EXPECT_TRUE(pressed) << "a row no case presses";
  }
}

TEST_F(InputKeys, UpperBIsItsOwnCommandAndUpperNDoesNothing) {
  look.blendSrcIndex = 3;
  look.blendDstIndex = 2;
  Outcome out = pressKey('B');
  EXPECT_EQ(look.blendSrcIndex, 3);
  EXPECT_EQ(look.blendDstIndex, 3);
  EXPECT_STREQ(out.message, "B: 3");
  out = pressKey('b');
  EXPECT_EQ(look.blendSrcIndex, 4);
  EXPECT_EQ(look.blendDstIndex, 3);
  EXPECT_STREQ(out.message, "b: 4");

  const State before = state();
  out = pressKey('N');
  EXPECT_TRUE(sameState(before, state()));
  EXPECT_EQ(out.show, MessageShow::Unchanged);
}

// k and g only ask: the file and the picture are made above the keys, and
// nothing else moves.
TEST_F(InputKeys, KeepAndPictureAskInBothCases) {
  const struct {
    unsigned char key;
    bool keep, picture;
  } kCases[] = {{'k', true, false}, {'K', true, false}, {'g', false, true}, {'G', false, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.key);
    look.letterbox = 4;
    session.clearNextFrame = 1;
    const State before = state();
    const Outcome out = pressKey(c.key);
    session.clearNextFrame = 1;
    EXPECT_EQ(out.keepLookAsked, c.keep);
    EXPECT_EQ(out.pictureAsked, c.picture);
    EXPECT_FALSE(out.resetAsked);
    EXPECT_EQ(out.show, MessageShow::Unchanged);
    EXPECT_TRUE(sameState(before, state()));
    EXPECT_TRUE(requests().empty());
  }
  const Outcome other = pressKey('l');
  EXPECT_FALSE(other.keepLookAsked || other.pictureAsked);
}

// The NUL byte among them: every row's list of keys ends in one, so a lookup
// by strchr alone would find it in the first row.
TEST_F(InputKeys, KeysWithoutARowOnlyWithdrawThePendingClear) {
  const int keys[] = {'x', 'X', 'a', 'A',  'e', 'h', 'j', 'm', 'y',
                      'z', '~', '!', '\t', 127, 200, 255, 0};
  for (int code : keys) {
    const unsigned char key = static_cast<unsigned char>(code);
    SCOPED_TRACE(static_cast<int>(key));
    EXPECT_EQ(keyCommandFor(key), nullptr);
    session.clearNextFrame = 1;
    const State before = state();
    const Outcome out = pressKey(key);
    EXPECT_EQ(session.clearNextFrame, 0);
    session.clearNextFrame = 1;
    EXPECT_TRUE(sameState(before, state()));
    EXPECT_EQ(out.show, MessageShow::Unchanged);
    EXPECT_STREQ(out.message, "");
    EXPECT_FALSE(out.resetAsked);
  }
  EXPECT_TRUE(requests().empty());
}

TEST_F(InputKeys, DigitTwoThenIShowsNoImageOptions) {
  Outcome out = pressKey('2');
  EXPECT_EQ(controls.imageIndex, 2);
  EXPECT_EQ(out.show, MessageShow::Unchanged);
  out = pressKey('i');
  EXPECT_EQ(controls.imageIndex, 0);
  EXPECT_EQ(out.show, MessageShow::Keep);
  EXPECT_STREQ(out.message, "No Image Options");
}

TEST_F(InputKeys, FractionalFovStepsByWholeDegreesUpToTheStop) {
  camera.fov = 176.5f;
  const float expected[] = {177.5f, 178.0f, 178.0f, 178.0f};
  const int degrees[] = {177, 178, 178, 178};
  Outcome out;
  for (int i = 0; i < 4; ++i) {
    out = pressKey(',');
    EXPECT_EQ(camera.fov, expected[i]) << "press " << i + 1;
    EXPECT_EQ(look.fovDegrees, degrees[i]) << "press " << i + 1;
  }
  EXPECT_STREQ(out.message, "FOV: 178 Degrees\n");
  // The stop is the look's range: never a degree the options refuse.
  camera.fov = 6.5f;
  out = pressKey('.');
  EXPECT_EQ(camera.fov, 5.5f);
  EXPECT_EQ(look.fovDegrees, 5);
  EXPECT_STREQ(out.message, "FOV:   6 Degrees\n");
  out = pressKey('.');
  EXPECT_EQ(camera.fov, 5.0f);
  EXPECT_EQ(look.fovDegrees, 5);
  EXPECT_STREQ(out.message, "FOV:   5 Degrees\n");
}

TEST_F(InputKeys, MinusThenEqualsLeavesSlightlyLessThanTheStart) {
  look.universeRotateSpeed = 1;
  pressKey('-');
  const Outcome out = pressKey('=');
  EXPECT_EQ(look.universeRotateSpeed, static_cast<float>(0.9999999));
  EXPECT_STREQ(out.message, "Rotate Speed: 1.00\n");
}

TEST_F(InputKeys, LetterboxFourteenPressesFromTheStart) {
  const int expected[] = {1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1, 0, 1, 2};
  for (int i = 0; i < 14; ++i) {
    session.clearNextFrame = 0;
    const Outcome out = pressKey('l');
    EXPECT_EQ(look.letterbox, expected[i]) << "press " << i + 1;
    EXPECT_EQ(out.message, "Letterbox: " + std::to_string(expected[i]));
    EXPECT_EQ(session.clearNextFrame, 1);
  }
}

TEST_F(InputKeys, LetterboxSetByThePanelWhileShrinkingGrowsFromThere) {
  for (int i = 0; i < 8; ++i) pressKey('l');  // 1 ... 6, 5, 4
  ASSERT_EQ(look.letterbox, 4);
  look.letterbox = 3;  // the panel's slider
  const Outcome out = pressKey('l');
  EXPECT_EQ(look.letterbox, 4);
  EXPECT_STREQ(out.message, "Letterbox: 4");
}

// The key only asks: the reset itself composes every subsystem and is app's
// to carry out, so the state is as the earlier keys left it.
TEST_F(InputKeys, ResetKeysAskForTheResetAndTheClear) {
  for (unsigned char key : {'r', 'R'}) {
    SCOPED_TRACE(key);
    startRecords();
    pressKey('t');
    session.clearNextFrame = 0;
    const Outcome out = pressKey(key);
    EXPECT_TRUE(out.resetAsked);
    EXPECT_EQ(out.show, MessageShow::Draw);
    EXPECT_STREQ(out.message, "Reset");
    EXPECT_EQ(session.clearNextFrame, 1);
    EXPECT_EQ(look.texturesOn, 0) << "reset before app carried it out";
  }
}

// A start time of 0 is a time like any other: a first key at the very start,
// or a second one five seconds in.
TEST_F(InputKeys, ExitKeysStartTheFadeAndASecondPutsItsStartFiveSecondsBack) {
  const struct {
    const char* name;
    float first, second;  // second < 0: one key only
    float startTime;
  } cases[] = {
      {"one key", 20.0f, -1, 20.0f},
      {"second key", 20.0f, 20.5f, 15.5f},
      {"one key at the start", 0, -1, 0},
      {"second key five seconds in", 3.0f, 5.0f, 0},
      {"second key after one at the start", 0, 0.5f, -4.5f},
  };
  for (const auto& c : cases) {
    for (int code : {27, int{'q'}, int{'Q'}}) {
      const unsigned char key = static_cast<unsigned char>(code);
      SCOPED_TRACE(testing::Message() << c.name << ", key " << code);
      startRecords();
      frameClock.elapsedSeconds = c.first;
      session.helpShown = 1;
      session.clearNextFrame = 1;
      Outcome out = pressKey(key);
      EXPECT_EQ(controls.exiting, 1);
      EXPECT_EQ(session.helpShown, 0);
      EXPECT_EQ(session.clearNextFrame, 0);
      if (c.second >= 0) {
        frameClock.elapsedSeconds = c.second;
        out = pressKey(key);
        EXPECT_EQ(controls.exiting, 1);
      }
      EXPECT_EQ(controls.exitStartTime, c.startTime);
      EXPECT_EQ(out.show, MessageShow::Unchanged);
      EXPECT_FALSE(out.resetAsked);
    }
  }
  EXPECT_TRUE(requests().empty());
}

// The window's part: the switch asked for, then the cursor the rule gives
// for the new state. Only the way into full screen asks for the clear.
TEST_F(InputKeys, FullScreenKeySwitchesTheWindowAndTheCursor) {
  const struct {
    const char* name;
    int fullScreen, panelOpen;
    int fullScreenAfter, clears;
    std::vector<std::string> asked;
  } cases[] = {
      {"into full screen", 0, 0, 1, 1, {"switchFullScreen", cursorRequest(GLUT_CURSOR_NONE)}},
      {"out of it", 1, 0, 0, 0, {"windowed", cursorRequest(GLUT_CURSOR_LEFT_ARROW)}},
      {"in, panel open", 0, 1, 1, 1, {"switchFullScreen", cursorRequest(GLUT_CURSOR_LEFT_ARROW)}},
  };
  for (const auto& c : cases) {
    for (unsigned char key : {'f', 'F'}) {
      SCOPED_TRACE(testing::Message() << c.name << ", key " << key);
      startRecords();
      RecordingWindow::install();
      windowState.fullScreen = c.fullScreen;
      session.panelOpen = c.panelOpen;
      session.clearNextFrame = 1;
      const Outcome out = pressKey(key);
      EXPECT_EQ(windowState.fullScreen, c.fullScreenAfter);
      EXPECT_EQ(session.clearNextFrame, c.clears);
      EXPECT_EQ(requests(), c.asked);
      EXPECT_EQ(out.show, MessageShow::Unchanged);
      EXPECT_FALSE(out.resetAsked);
    }
  }
}

TEST_F(InputKeys, CameraKeyHidesTheCursorInAWindow) {
  windowState.fullScreen = 0;
  pressKey('v');
  EXPECT_EQ(controls.cameraMode, 1);
  pressKey('v');
  EXPECT_EQ(controls.cameraMode, 0);
  EXPECT_EQ(requests(), (std::vector<std::string>{cursorRequest(GLUT_CURSOR_NONE),
                                                  cursorRequest(GLUT_CURSOR_LEFT_ARROW)}));
}

// A look made with the keys, kept and read back: every member stays inside
// the one range the options, the file and the keys share, the file reads
// back with no warning, and the look it gives is the one on the screen.
namespace {

// Every key that changes the look; a negative entry is a special key.
const int kLookKeys[] = {' ',
                         '+',
                         '_',
                         '-',
                         '=',
                         ',',
                         '.',
                         '<',
                         '>',
                         'd',
                         'l',
                         's',
                         't',
                         'u',
                         'w',
                         '[',
                         ']',
                         '{',
                         '}',
                         'b',
                         'B',
                         'n',
                         -GLUT_KEY_UP,
                         -GLUT_KEY_DOWN,
                         -GLUT_KEY_PAGE_UP,
                         -GLUT_KEY_PAGE_DOWN,
                         -GLUT_KEY_HOME,
                         -GLUT_KEY_END,
                         -GLUT_KEY_F9,
                         -GLUT_KEY_F10,
                         -GLUT_KEY_F11,
                         -GLUT_KEY_F12};

void pressAny(int key) {
  if (key < 0) {
    pressSpecialKey(-key);
  } else {
    pressKey(static_cast<unsigned char>(key));
  }
}

// Where a key leaves a member, as a message of the test.
std::string outsideItsRange(const Look& l) {
  std::string out;
  for (const LookOption& row : kLookOptions) {
    LookRange range{};
    const bool decimal = row.whole == nullptr;
    const void* member = decimal ? static_cast<const void*>(&(l.*row.decimal))
                                 : static_cast<const void*>(&(l.*row.whole));
    if (!lookRangeOf(l, member, range)) {
      out += std::string(row.option) + " has no range; ";
      continue;
    }
    const float value = decimal ? l.*row.decimal : static_cast<float>(l.*row.whole);
    if (!(value >= range.lowest && value <= range.highest)) {
      out += std::string(row.option) + " at " + std::to_string(value) + "; ";
    }
  }
  return out;
}

}  // namespace

TEST_F(InputKeys, RandomKeysGiveALookTheFileKeepsAsItShows) {
  std::mt19937 random(4242);
  std::uniform_int_distribution<size_t> pick(0, sizeof kLookKeys / sizeof kLookKeys[0] - 1);
  // Runs of one key held long, as people do, between single presses.
  std::uniform_int_distribution<int> held(1, 400);
  for (int trial = 0; trial < 60; ++trial) {
    startRecords();
    for (int burst = 0; burst < 40; ++burst) {
      const int key = kLookKeys[pick(random)];
      const int times = burst % 4 == 0 ? held(random) : 1;
      for (int i = 0; i < times; ++i) pressAny(key);
    }
    const Look shown = look;
    SCOPED_TRACE(lookCommandLine(shown));
    ASSERT_EQ(outsideItsRange(shown), "");
    Look read;
    EXPECT_TRUE(readLookText(writeLookText("", shown), "F", read).empty());
    Look fromLine;
    std::string error;
    EXPECT_TRUE(readLookCommandLine(lookCommandLine(shown), fromLine, error)) << error;
    // The petals as the flower counts them; every other member exactly.
    EXPECT_EQ(petalCount(read.petalFactor), petalCount(shown.petalFactor));
    EXPECT_EQ(petalCount(fromLine.petalFactor), petalCount(shown.petalFactor));
    for (const LookOption& row : kLookOptions) {
      if (row.kind == LookKind::Count) continue;
      if (row.whole != nullptr) {
        EXPECT_EQ(read.*row.whole, shown.*row.whole) << row.option;
        EXPECT_EQ(fromLine.*row.whole, shown.*row.whole) << row.option;
      } else {
        EXPECT_EQ(read.*row.decimal, shown.*row.decimal) << row.option;
        EXPECT_EQ(fromLine.*row.decimal, shown.*row.decimal) << row.option;
      }
    }
  }
}

// Home from the start is a fractional factor: 1.111111 shows 23 petals
// (the first count not below 22.2), and 23 is what is kept.
TEST_F(InputKeys, PetalsAreKeptAsTheFlowerCountsThem) {
  pressSpecialKey(GLUT_KEY_HOME);
  ASSERT_EQ(petalCount(look.petalFactor), 23);
  EXPECT_EQ(writeLookText("", look), "petals = 23\n");
  EXPECT_EQ(lookCommandLine(look), "orvel --petals 23");
  pressSpecialKey(GLUT_KEY_END);  // 0.9999999: still 20 on the screen
  ASSERT_EQ(petalCount(look.petalFactor), 20);
  EXPECT_EQ(lookCommandLine(look), "orvel");
  for (int i = 0; i < 100; ++i) pressSpecialKey(GLUT_KEY_HOME);
  EXPECT_EQ(look.petalFactor, 5.0f);
  EXPECT_EQ(lookCommandLine(look), "orvel --petals 100");
  for (int i = 0; i < 100; ++i) pressSpecialKey(GLUT_KEY_END);
  EXPECT_EQ(look.petalFactor, 0.05f);
  EXPECT_EQ(lookCommandLine(look), "orvel --petals 1");
}
