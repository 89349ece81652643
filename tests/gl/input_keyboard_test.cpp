// The character keys on a real window: what each key changes, the message it
// leaves on the message line (the text after formatting, as the renderer
// stores it), the one-time colour clear it withdraws or sets, and the
// cursor and window requests it makes.
#include <GL/freeglut.h>

#include <cctype>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/frame.h"
#include "core/frame_state.h"
#include "gl/gl_support.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "overlay/text_renderer.h"
#include "scene/camera.h"
#include "scene/flower.h"
#include "settings/settings.h"
#include "textures/texture_table.h"

// Its own suite name, so that the input tests can be picked out.
class InputKeysGl : public gltest::GlTest {};

namespace {
constexpr const char* kNoMessage = "(no message)";

// Marks the message line so that a key that shows nothing leaves it as is.
void markMessageLine() {
  std::strcpy(textRenderer.messageText, kNoMessage);
  textRenderer.messageExpiry = 0;
}

void press(unsigned char key) {
  onKeyboard(key, 0, 0);
}

// One row: a key, the value it acts on with its value before and after, the
// message it shows (nullptr: none) and whether it asks for a colour clear.
struct KeyRow {
  unsigned char key;
  const char* what;
  int* intValue;
  float* floatValue;
  double before;
  double after;
  const char* message;
  bool clears;
};

Settings& s = settings;

KeyRow intRow(unsigned char key, const char* what, int* value, int before, int after,
              const char* message, bool clears = false) {
  return {key,     what,  value, nullptr, static_cast<double>(before), static_cast<double>(after),
          message, clears};
}
KeyRow floatRow(unsigned char key, const char* what, float* value, float before, float after,
                const char* message) {
  return {key, what, nullptr, value, before, after, message, false};
}

std::vector<KeyRow> keyRows() {
  return {
      intRow(' ', "blanking", &s.blanking, 1, 0, nullptr),
      intRow(' ', "blanking", &s.blanking, 0, 1, nullptr),
      floatRow('(', "lightRotateSpeed", &s.lightRotateSpeed, 1, 0.9f, "Light Rotate Speed: 0.90\n"),
      floatRow(')', "lightRotateSpeed", &s.lightRotateSpeed, 1, 1.111111f,
               "Light Rotate Speed: 1.11\n"),
      floatRow('+', "universeMoveSpeed", &s.universeMoveSpeed, 1, 1.111111f,
               "Movement Speed: 1.11\n"),
      floatRow('_', "universeMoveSpeed", &s.universeMoveSpeed, 2, 1.8f, "Movement Speed: 1.80\n"),
      floatRow('-', "universeRotateSpeed", &s.universeRotateSpeed, 1, 0.9f, "Rotate Speed: 0.90\n"),
      floatRow('=', "universeRotateSpeed", &s.universeRotateSpeed, 1, 1.111111f,
               "Rotate Speed: 1.11\n"),
      floatRow(',', "fov", &camera.fov, 90, 91, "FOV:  91 Degrees\n"),
      floatRow(',', "fov", &camera.fov, 179, 179, "FOV: 179 Degrees\n"),
      floatRow('.', "fov", &camera.fov, 90, 89, "FOV:  89 Degrees\n"),
      floatRow('.', "fov", &camera.fov, 1, 1, "FOV:   1 Degrees\n"),
      intRow('/', "helpShown", &helpShown, 0, 1, nullptr),
      intRow('?', "helpShown", &helpShown, 1, 0, nullptr),
      intRow('<', "tessellation", &s.tessellation, 10, 9, "Tesselation: 9\n"),
      intRow('<', "tessellation", &s.tessellation, 3, 3, "Tesselation: 3\n"),
      intRow('>', "tessellation", &s.tessellation, 10, 11, "Tesselation: 11\n"),
      intRow('>', "tessellation", &s.tessellation, 100, 100, "Tesselation: 100\n"),
      intRow('c', "fpsClockOn", &s.fpsClockOn, 0, 1, "Frame/Second Clock On"),
      intRow('c', "fpsClockOn", &s.fpsClockOn, 1, 0, "Frame/Second Clock Off"),
      intRow('d', "fogOn", &s.fogOn, 0, 1, "DepthCue Fog On"),
      intRow('d', "fogOn", &s.fogOn, 1, 0, "DepthCue Fog Off"),
      intRow('i', "imageIndex", &s.imageIndex, 5, 0, "No Image Options"),
      intRow('i', "imageIndex", &s.imageIndex, -1, 0, "No Image Options"),
      intRow('i', "imageIndex", &s.imageIndex, -2, -1, nullptr),
      intRow('l', "letterbox", &s.letterbox, 0, 1, "Letterbox: 1", true),
      intRow('o', "optionIndex", &s.optionIndex, 0, 0, "No Options"),
      intRow('o', "optionIndex", &s.optionIndex, -3, -2, nullptr),
      intRow('p', "paused", &paused, 0, 1, "Pause Motion"),
      intRow('p', "paused", &paused, 1, 0, "Continue Motion"),
      intRow('s', "lightingOn", &s.lightingOn, 1, 0, "SpotLights Off"),
      intRow('s', "lightingOn", &s.lightingOn, 0, 1, "SpotLights On"),
      intRow('t', "texturesOn", &s.texturesOn, 1, 0, "Textures Off"),
      intRow('t', "texturesOn", &s.texturesOn, 0, 1, "Textures On"),
      intRow('u', "starsOn", &s.starsOn, 1, 0, "Universe Off"),
      intRow('u', "starsOn", &s.starsOn, 0, 1, "Universe On"),
      intRow('v', "cameraMode", &s.cameraMode, 0, 1, "Camera 2: Manual Mouse/Arrow Key Control"),
      intRow('v', "cameraMode", &s.cameraMode, 1, 0, "Camera 1: Auto"),
      intRow('w', "polygonMode", &s.polygonMode, 0, 1, "PolyMode 2/3: Lines"),
      intRow('w', "polygonMode", &s.polygonMode, 1, 2, "PolyMode 3/3: Points"),
      intRow('w', "polygonMode", &s.polygonMode, 2, 0, "PolyMode 1/3: Polygons"),
      floatRow('[', "objectSize", &s.objectSize, 1, 0.95f, "Object Size: 0.95\n"),
      floatRow(']', "objectSize", &s.objectSize, 1, 1.055555f, "Object Size: 1.06\n"),
      floatRow('{', "cameraZ", &s.cameraZ, 0.5f, 0.45f, "CameraZ: 0.45\n"),
      floatRow('}', "cameraZ", &s.cameraZ, 0.5f, 0.55f, "CameraZ: 0.55\n"),
      // The second table.
      intRow('0', "imageIndex", &s.imageIndex, 5, 0, "No Image Options"),
      intRow('1', "imageIndex", &s.imageIndex, 0, 1, "Image 1/1: "),
      intRow('2', "imageIndex", &s.imageIndex, 0, 2, nullptr),
      intRow('9', "imageIndex", &s.imageIndex, 0, 9, nullptr),
      intRow('`', "panelOpen", &panelOpen, 0, 1, nullptr),
      intRow('`', "panelOpen", &panelOpen, 1, 0, nullptr),
      intRow('B', "blendDstIndex", &blendDstIndex, 6, 7, "B: 7"),
      intRow('B', "blendDstIndex", &blendDstIndex, 7, 0, "B: 0"),
      intRow('b', "blendSrcIndex", &blendSrcIndex, 7, 8, "b: 8"),
      intRow('b', "blendSrcIndex", &blendSrcIndex, 8, 0, "b: 0"),
      intRow('n', "petalTextureIndex", &petalTextureIndex, 4, 5, "n: 5"),
      intRow('n', "petalTextureIndex", &petalTextureIndex, 8, 0, "n: 0"),
  };
}

std::string describe(const KeyRow& row, unsigned char key) {
  return std::string("key '") + static_cast<char>(key) + "' " + row.what + " from " +
         std::to_string(row.before);
}

// Runs one row with the given key code (the row's own or its other case).
void runRow(const KeyRow& row, unsigned char key) {
  SCOPED_TRACE(describe(row, key));
  if (row.intValue) *row.intValue = static_cast<int>(row.before);
  if (row.floatValue) *row.floatValue = static_cast<float>(row.before);
  markMessageLine();
  clearNextFrame = 1;
  elapsedSeconds = 10;

  press(key);

  if (row.intValue) {
    EXPECT_EQ(*row.intValue, static_cast<int>(row.after));
  }
  if (row.floatValue) {
    EXPECT_EQ(*row.floatValue, static_cast<float>(row.after));
  }
  if (row.message) {
    EXPECT_STREQ(textRenderer.messageText, row.message);
    EXPECT_DOUBLE_EQ(textRenderer.messageExpiry, 13.0) << "shown for 3 seconds";
  } else {
    EXPECT_STREQ(textRenderer.messageText, kNoMessage);
    EXPECT_EQ(textRenderer.messageExpiry, 0);
  }
  EXPECT_EQ(clearNextFrame, row.clears ? 1 : 0);
}

struct SettingsSnapshot {
  unsigned char bytes[sizeof(Settings)];
  float fov;
  int others[8];
};
SettingsSnapshot snapshot() {
  SettingsSnapshot shot;
  std::memcpy(shot.bytes, static_cast<const void*>(&settings), sizeof(Settings));
  shot.fov = camera.fov;
  const int others[8] = {paused,        helpShown,     panelOpen,         blendSrcIndex,
                         blendDstIndex, letterboxStep, petalTextureIndex, exiting};
  std::memcpy(shot.others, others, sizeof others);
  return shot;
}
bool sameState(const SettingsSnapshot& a, const SettingsSnapshot& b) {
  return std::memcmp(a.bytes, b.bytes, sizeof a.bytes) == 0 && a.fov == b.fov &&
         std::memcmp(a.others, b.others, sizeof a.others) == 0;
}

int cursor() {
  return glutGet(GLUT_WINDOW_CURSOR);
}

bool waitFor(const std::function<bool()>& done, int timeoutMs = 3000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < end) {
    glutMainLoopEvent();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

bool windowIs(int width, int height) {
  return glutGet(GLUT_WINDOW_WIDTH) == width && glutGet(GLUT_WINDOW_HEIGHT) == height &&
         windowWidth == width && windowHeight == height;
}
}  // namespace

TEST_F(InputKeysGl, EveryKeyRowChangesItsValueAndShowsItsMessage) {
  for (const KeyRow& row : keyRows()) runRow(row, row.key);
}

TEST_F(InputKeysGl, UpperCaseLettersActLikeLowerCase) {
  for (const KeyRow& row : keyRows()) {
    if (!std::islower(row.key) || row.key == 'b' || row.key == 'n') continue;
    runRow(row, static_cast<unsigned char>(std::toupper(row.key)));
  }
}

TEST_F(InputKeysGl, UpperBIsItsOwnCommandAndUpperNDoesNothing) {
  blendSrcIndex = 3;
  blendDstIndex = 2;
  press('B');
  EXPECT_EQ(blendSrcIndex, 3);
  EXPECT_EQ(blendDstIndex, 3);
  EXPECT_STREQ(textRenderer.messageText, "B: 3");
  press('b');
  EXPECT_EQ(blendSrcIndex, 4);
  EXPECT_EQ(blendDstIndex, 3);
  EXPECT_STREQ(textRenderer.messageText, "b: 4");

  markMessageLine();
  const SettingsSnapshot before = snapshot();
  press('N');
  EXPECT_TRUE(sameState(before, snapshot()));
  EXPECT_STREQ(textRenderer.messageText, kNoMessage);
}

TEST_F(InputKeysGl, KeysWithoutARowOnlyWithdrawThePendingClear) {
  const int keys[] = {'x', 'X', 'a', 'A', 'e', 'g',  'h', 'j', 'k',
                      'm', 'y', 'z', '~', '!', '\t', 127, 200, 255};
  for (int code : keys) {
    const unsigned char key = static_cast<unsigned char>(code);
    SCOPED_TRACE(static_cast<int>(key));
    markMessageLine();
    clearNextFrame = 1;
    const SettingsSnapshot before = snapshot();
    press(key);
    EXPECT_EQ(clearNextFrame, 0);
    EXPECT_TRUE(sameState(before, snapshot()));
    EXPECT_STREQ(textRenderer.messageText, kNoMessage);
  }
}

TEST_F(InputKeysGl, DigitWithoutAMessageStillWithdrawsTheClear) {
  markMessageLine();
  clearNextFrame = 1;
  press('5');
  EXPECT_EQ(settings.imageIndex, 5);
  EXPECT_EQ(clearNextFrame, 0);
  EXPECT_STREQ(textRenderer.messageText, kNoMessage);
}

TEST_F(InputKeysGl, DigitTwoThenIShowsNoImageOptions) {
  markMessageLine();
  press('2');
  EXPECT_EQ(settings.imageIndex, 2);
  EXPECT_STREQ(textRenderer.messageText, kNoMessage);
  press('i');
  EXPECT_EQ(settings.imageIndex, 0);
  EXPECT_STREQ(textRenderer.messageText, "No Image Options");
}

TEST_F(InputKeysGl, ImageAndOptionMessagesAreSetWithoutDrawing) {
  // setMessage keeps the position of the last drawn message.
  textRenderer.lastX = 77;
  textRenderer.lastY = 66;
  press('1');
  EXPECT_STREQ(textRenderer.messageText, "Image 1/1: ");
  press('o');
  EXPECT_STREQ(textRenderer.messageText, "No Options");
  EXPECT_EQ(textRenderer.lastX, 77);
  EXPECT_EQ(textRenderer.lastY, 66);
  settings.optionIndex = 1;
  showOptionMessage();
  EXPECT_STREQ(textRenderer.messageText, "Option 1/1: ");
  markMessageLine();
  settings.optionIndex = 2;
  showOptionMessage();
  settings.imageIndex = 7;
  showImageMessage();
  EXPECT_STREQ(textRenderer.messageText, kNoMessage);
}

TEST_F(InputKeysGl, TextMessagesAreDrawnAtTheMessagePosition) {
  textRenderer.lastX = textRenderer.lastY = 0;
  press('t');
  EXPECT_EQ(textRenderer.lastX, 10);
  EXPECT_EQ(textRenderer.lastY, 25);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(InputKeysGl, FractionalFovStepsByWholeDegreesUpToTheStop) {
  camera.fov = 177.5f;
  const float expected[] = {178.5f, 179.5f, 179.0f, 179.0f};
  const int degrees[] = {178, 179, 179, 179};
  for (int i = 0; i < 4; ++i) {
    press(',');
    EXPECT_EQ(camera.fov, expected[i]) << "press " << i + 1;
    EXPECT_EQ(settings.fovDegrees, degrees[i]) << "press " << i + 1;
  }
  EXPECT_STREQ(textRenderer.messageText, "FOV: 179 Degrees\n");
  camera.fov = 1.5f;
  press('.');
  EXPECT_EQ(camera.fov, 0.5f);
  EXPECT_EQ(settings.fovDegrees, 0);
  EXPECT_STREQ(textRenderer.messageText, "FOV:   0 Degrees\n");
  press('.');
  EXPECT_EQ(camera.fov, 1.0f);
}

TEST_F(InputKeysGl, MinusThenEqualsLeavesSlightlyLessThanTheStart) {
  settings.universeRotateSpeed = 1;
  press('-');
  press('=');
  EXPECT_EQ(settings.universeRotateSpeed, static_cast<float>(0.9999999));
  EXPECT_STREQ(textRenderer.messageText, "Rotate Speed: 1.00\n");
}

TEST_F(InputKeysGl, LetterboxFourteenPressesAfterAReset) {
  const int expected[] = {1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1, 0, 1, 2};
  for (int i = 0; i < 14; ++i) {
    clearNextFrame = 0;
    press('l');
    EXPECT_EQ(settings.letterbox, expected[i]) << "press " << i + 1;
    EXPECT_EQ(textRenderer.messageText, "Letterbox: " + std::to_string(expected[i]));
    EXPECT_EQ(clearNextFrame, 1);
  }
}

TEST_F(InputKeysGl, LetterboxSetByThePanelWhileShrinkingGrowsFromThere) {
  for (int i = 0; i < 8; ++i) press('l');  // 1 ... 6, 5, 4
  ASSERT_EQ(settings.letterbox, 4);
  settings.letterbox = 3;  // the panel's slider
  press('l');
  EXPECT_EQ(settings.letterbox, 4);
  EXPECT_STREQ(textRenderer.messageText, "Letterbox: 4");
}

TEST_F(InputKeysGl, ResetKeyRestoresStartValuesAndCancelsTheExit) {
  elapsedSeconds = 20;
  press(27);
  ASSERT_EQ(exiting, 1);
  ASSERT_EQ(exitStartTime, 20.0f);
  press('t');
  press('l');
  clearNextFrame = 0;
  press('r');
  EXPECT_EQ(exiting, 0);
  EXPECT_EQ(settings.texturesOn, 1);
  EXPECT_EQ(settings.letterbox, 0);
  EXPECT_STREQ(textRenderer.messageText, "Reset");
  EXPECT_EQ(clearNextFrame, 1);
  // After a reset the letterbox cycle starts over.
  press('l');
  EXPECT_EQ(settings.letterbox, 1);
}

// Reset makes the flag full screen again without touching the window, and
// the cursor follows the flag: hidden, unless the panel is open.
TEST_F(InputKeysGl, AfterFThenRTheCursorIsTheFullScreenOne) {
  const struct {
    const char* name;
    bool panelOpen;
    int cursor;
  } cases[] = {{"panel closed", false, GLUT_CURSOR_NONE},
               {"panel open", true, GLUT_CURSOR_LEFT_ARROW}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gltest::resetWorld();
    press('f');
    ASSERT_EQ(settings.fullScreen, 0);
    if (c.panelOpen) press('`');
    // Start from the other cursor, so that a reset that leaves it fails.
    glutSetCursor(c.cursor == GLUT_CURSOR_NONE ? GLUT_CURSOR_LEFT_ARROW : GLUT_CURSOR_NONE);
    press('r');
    EXPECT_EQ(settings.fullScreen, 1);
    EXPECT_EQ(panelOpen, c.panelOpen ? 1 : 0);
    EXPECT_EQ(cursor(), c.cursor);
    gltest::pumpEvents();
    EXPECT_TRUE(windowIs(600, 600)) << "the window stays a window";
  }
}

// The clock comes from frames, as in the running system; the frame after the
// keys says whether the exit holds. A start time of 0 is a time like any
// other: a first key at the very start, or a second one five seconds in.
TEST_F(InputKeysGl, ExitKeysStartTheFadeThenEndItAtOnce) {
  const struct {
    const char* name;
    int firstMs, secondMs;  // secondMs < 0: one key only
    float startTime;
    int nextFrameMs;
    FrameEnd end;
  } cases[] = {
      {"one key: the fade runs", 20000, -1, 20.0f, 21000, FrameEnd::Continue},
      {"one key: ends after two seconds", 20000, -1, 20.0f, 22001, FrameEnd::Exit},
      {"second key: the next frame ends", 20000, 20500, 15.5f, 20520, FrameEnd::Exit},
      {"one key at the start: waits for the fade-in", 0, -1, 0.0f, 1000, FrameEnd::Continue},
      {"one key at the start: ends after two seconds", 0, -1, 0.0f, 2001, FrameEnd::Exit},
      {"second key five seconds in", 3000, 5000, 0.0f, 5020, FrameEnd::Exit},
      {"second key after one at the start", 0, 500, -4.5f, 2000, FrameEnd::Exit},
  };
  for (const auto& c : cases) {
    for (int code : {27, int{'q'}, int{'Q'}}) {
      const unsigned char key = static_cast<unsigned char>(code);
      SCOPED_TRACE(testing::Message() << c.name << ", key " << code);
      gltest::resetWorld();
      settings.starsOn = 0;
      settings.objectSize = 0;
      stepFrame(c.firstMs);
      helpShown = 1;
      markMessageLine();
      press(key);
      EXPECT_EQ(exiting, 1);
      EXPECT_EQ(helpShown, 0);
      if (c.secondMs >= 0) {
        stepFrame(c.secondMs);
        press(key);
        EXPECT_EQ(exiting, 1);
      }
      EXPECT_EQ(exitStartTime, c.startTime);
      EXPECT_STREQ(textRenderer.messageText, kNoMessage);
      EXPECT_TRUE(stepFrame(c.nextFrameMs) == c.end)
          << (c.end == FrameEnd::Exit ? "should end" : "should go on");
    }
  }
}

TEST_F(InputKeysGl, BackQuoteTogglesThePanelAndItsCursor) {
  settings.fullScreen = 1;
  press('`');
  EXPECT_EQ(panelOpen, 1);
  EXPECT_EQ(cursor(), GLUT_CURSOR_LEFT_ARROW);
  press('`');
  EXPECT_EQ(panelOpen, 0);
  EXPECT_EQ(cursor(), GLUT_CURSOR_NONE);
}

TEST_F(InputKeysGl, CameraKeyHidesTheCursorInAWindow) {
  settings.fullScreen = 0;
  updateCursor();
  ASSERT_EQ(cursor(), GLUT_CURSOR_LEFT_ARROW);
  press('v');
  EXPECT_EQ(settings.cameraMode, 1);
  EXPECT_EQ(cursor(), GLUT_CURSOR_NONE);
  press('v');
  EXPECT_EQ(cursor(), GLUT_CURSOR_LEFT_ARROW);
}

// Leaving full screen on this toolkit restores the size from before it over
// a 600 x 600 request; starting from a 300 x 300 window makes that visible.
TEST_F(InputKeysGl, FullScreenKeyGoesToFullScreenAndBackToA600Window) {
  ASSERT_TRUE(gltest::resizeWindow(300, 300));
  settings.fullScreen = 0;
  updateCursor();
  markMessageLine();
  const int screenW = glutGet(GLUT_SCREEN_WIDTH);
  const int screenH = glutGet(GLUT_SCREEN_HEIGHT);

  press('f');
  EXPECT_EQ(settings.fullScreen, 1);
  EXPECT_EQ(clearNextFrame, 1);
  EXPECT_EQ(cursor(), GLUT_CURSOR_NONE);
  EXPECT_TRUE(waitFor([&] { return windowIs(screenW, screenH); }))
      << glutGet(GLUT_WINDOW_WIDTH) << "x" << glutGet(GLUT_WINDOW_HEIGHT);

  clearNextFrame = 1;
  press('f');
  EXPECT_EQ(settings.fullScreen, 0);
  EXPECT_EQ(clearNextFrame, 0) << "only the way into full screen clears";
  EXPECT_EQ(cursor(), GLUT_CURSOR_LEFT_ARROW);
  EXPECT_TRUE(waitFor([] { return windowIs(600, 600); }))
      << glutGet(GLUT_WINDOW_WIDTH) << "x" << glutGet(GLUT_WINDOW_HEIGHT);
  // And it stays there.
  gltest::pumpEvents();
  EXPECT_TRUE(windowIs(600, 600));
  EXPECT_STREQ(textRenderer.messageText, kNoMessage);
}

TEST_F(InputKeysGl, WindowResizedByHandAfterTheSwitchIsLeftAlone) {
  settings.fullScreen = 1;
  press('f');
  ASSERT_TRUE(waitFor([] { return windowIs(600, 600); }));
  // Past the follow-up: the user drags the window to another size.
  std::this_thread::sleep_for(std::chrono::milliseconds(1600));
  glutReshapeWindow(420, 380);
  EXPECT_TRUE(waitFor([] { return windowIs(420, 380); }));
  gltest::pumpEvents();
  EXPECT_TRUE(windowIs(420, 380));
}
