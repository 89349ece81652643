// The character keys carried out on a real window: their messages on the
// message line, the reset they ask for, the exit the frames then end, and
// the real window's size and cursor after the f key. What each key does to
// the records and leaves in its outcome is the unit level's
// (input_keys_test.cpp).
#include <GL/freeglut.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>

#include "app/commands.h"
#include "app/frame.h"
#include "core/frame_state.h"
#include "gl/gl_support.h"
#include "input/mouse.h"
#include "overlay/text_renderer.h"
#include "settings/controls.h"
#include "settings/look.h"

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
         windowState.windowWidth == width && windowState.windowHeight == height;
}
}  // namespace

// What a key leaves in its outcome reaches the message line: drawn at once
// at the message place, or kept from the place of the last drawn message;
// either way for three seconds. A key without a message leaves the line.
TEST_F(InputKeysGl, KeyMessagesReachTheMessageLine) {
  const struct {
    unsigned char key;
    const char* message;  // nullptr: the line stays as it was
    bool drawn;
  } cases[] = {
      {'t', "Textures Off", true}, {'(', "Light Rotate Speed: 0.90\n", true},
      {'1', "Image 1/1: ", false}, {'o', "No Options", false},
      {'x', nullptr, false},       {'/', nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "key '" << c.key << "'");
    gltest::resetWorld();
    frameClock.elapsedSeconds = 10;
    markMessageLine();
    textRenderer.lastX = 77;
    textRenderer.lastY = 66;
    press(c.key);
    if (c.message != nullptr) {
      EXPECT_STREQ(textRenderer.messageText, c.message);
      EXPECT_DOUBLE_EQ(textRenderer.messageExpiry, 13.0) << "shown for 3 seconds";
    } else {
      EXPECT_STREQ(textRenderer.messageText, kNoMessage);
      EXPECT_EQ(textRenderer.messageExpiry, 0);
    }
    EXPECT_EQ(textRenderer.lastX, c.drawn ? textRenderer.messageX : 77);
    EXPECT_EQ(textRenderer.lastY, c.drawn ? textRenderer.messageY : 66);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
}

TEST_F(InputKeysGl, ResetKeyRestoresStartValuesAndCancelsTheExit) {
  frameClock.elapsedSeconds = 20;
  press(27);
  ASSERT_EQ(controls.exiting, 1);
  ASSERT_EQ(controls.exitStartTime, 20.0f);
  press('t');
  press('l');
  session.clearNextFrame = 0;
  press('r');
  EXPECT_EQ(controls.exiting, 0);
  EXPECT_EQ(look.texturesOn, 1);
  EXPECT_EQ(look.letterbox, 0);
  EXPECT_STREQ(textRenderer.messageText, "Reset");
  EXPECT_EQ(session.clearNextFrame, 1);
  // After a reset the letterbox cycle starts over.
  press('l');
  EXPECT_EQ(look.letterbox, 1);
}

namespace {
Look keeperSaw;
bool keeperKeeps = true;
bool recordingKeeper(const Look& kept, char* message, int size) {
  keeperSaw = kept;
  std::snprintf(message, static_cast<size_t>(size),
                keeperKeeps ? "Look kept in F" : "Look not kept: R");
  return keeperKeeps;
}
}  // namespace

// k hands the look on the screen to the keeper; once kept it is what r gives
// back, and a look not kept leaves the start look as it was.
TEST_F(InputKeysGl, KeepKeyKeepsTheLookAndMakesItTheStartLook) {
  installLookKeeper(recordingKeeper);
  const Look before = startLook;
  for (const bool keeps : {false, true}) {
    SCOPED_TRACE(keeps ? "kept" : "not kept");
    keeperKeeps = keeps;
    gltest::resetWorld();
    press('l');
    press('u');
    press(keeps ? 'K' : 'k');
    EXPECT_EQ(keeperSaw.letterbox, 1);
    EXPECT_EQ(keeperSaw.starsOn, 0);
    EXPECT_STREQ(textRenderer.messageText, keeps ? "Look kept in F" : "Look not kept: R");
    press('t');
    press('r');
    EXPECT_EQ(look.letterbox, keeps ? 1 : 0);
    EXPECT_EQ(look.starsOn, keeps ? 0 : 1);
    EXPECT_EQ(look.texturesOn, 1);
  }
  installLookKeeper(nullptr);
  press('k');
  EXPECT_EQ(std::strncmp(textRenderer.messageText, "Look not kept", 13), 0);
  startLook = before;
}

namespace {
int picturesTaken = 0;
bool recordingTaker(const Look& shown, char* message, int size) {
  ++picturesTaken;
  keeperSaw = shown;
  std::snprintf(message, static_cast<size_t>(size), "Picture in P");
  return true;
}
}  // namespace

// g asks; the picture is taken once, at the end of the next frame, of the
// look on the screen then.
TEST_F(InputKeysGl, PictureKeyIsTakenOnceAtTheFramesEnd) {
  installPictureTaker(recordingTaker);
  picturesTaken = 0;
  markMessageLine();
  press('G');
  EXPECT_EQ(picturesTaken, 0);
  EXPECT_STREQ(textRenderer.messageText, kNoMessage);
  press('u');
  takeOwedPicture();
  EXPECT_EQ(picturesTaken, 1);
  EXPECT_EQ(keeperSaw.starsOn, 0);
  EXPECT_STREQ(textRenderer.messageText, "Picture in P");
  takeOwedPicture();
  EXPECT_EQ(picturesTaken, 1);
  installPictureTaker(nullptr);
  press('g');
  EXPECT_STREQ(textRenderer.messageText, "No picture: no window");
  takeOwedPicture();
  EXPECT_EQ(picturesTaken, 1);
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
    ASSERT_EQ(windowState.fullScreen, 0);
    if (c.panelOpen) press('`');
    // Start from the other cursor, so that a reset that leaves it fails.
    glutSetCursor(c.cursor == GLUT_CURSOR_NONE ? GLUT_CURSOR_LEFT_ARROW : GLUT_CURSOR_NONE);
    press('r');
    EXPECT_EQ(windowState.fullScreen, 1);
    EXPECT_EQ(session.panelOpen, c.panelOpen ? 1 : 0);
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
      look.starsOn = 0;
      look.objectSize = 0;
      stepFrame(c.firstMs);
      session.helpShown = 1;
      markMessageLine();
      press(key);
      EXPECT_EQ(controls.exiting, 1);
      EXPECT_EQ(session.helpShown, 0);
      if (c.secondMs >= 0) {
        stepFrame(c.secondMs);
        press(key);
        EXPECT_EQ(controls.exiting, 1);
      }
      EXPECT_EQ(controls.exitStartTime, c.startTime);
      EXPECT_STREQ(textRenderer.messageText, kNoMessage);
      EXPECT_TRUE(stepFrame(c.nextFrameMs) == c.end)
          << (c.end == FrameEnd::Exit ? "should end" : "should go on");
    }
  }
}

// Leaving full screen on this toolkit restores the size from before it over
// a 600 x 600 request; starting from a 300 x 300 window makes that visible.
// The cursor is read back from the window as the key leaves it and once the
// switch is done, so that the toolkit's switch cannot put another one there.
TEST_F(InputKeysGl, FullScreenKeyGoesToFullScreenAndBackToA600Window) {
  ASSERT_TRUE(gltest::resizeWindow(300, 300));
  windowState.fullScreen = 0;
  updateCursor();
  const int screenW = glutGet(GLUT_SCREEN_WIDTH);
  const int screenH = glutGet(GLUT_SCREEN_HEIGHT);

  press('f');
  EXPECT_EQ(cursor(), GLUT_CURSOR_NONE);
  EXPECT_TRUE(waitFor([&] { return windowIs(screenW, screenH); }))
      << glutGet(GLUT_WINDOW_WIDTH) << "x" << glutGet(GLUT_WINDOW_HEIGHT);
  EXPECT_EQ(cursor(), GLUT_CURSOR_NONE);

  press('f');
  EXPECT_EQ(cursor(), GLUT_CURSOR_LEFT_ARROW);
  EXPECT_TRUE(waitFor([] { return windowIs(600, 600); }))
      << glutGet(GLUT_WINDOW_WIDTH) << "x" << glutGet(GLUT_WINDOW_HEIGHT);
  EXPECT_EQ(cursor(), GLUT_CURSOR_LEFT_ARROW);
  // And it stays there.
  gltest::pumpEvents();
  EXPECT_TRUE(windowIs(600, 600));
}

TEST_F(InputKeysGl, WindowResizedByHandAfterTheSwitchIsLeftAlone) {
  windowState.fullScreen = 1;
  press('f');
  ASSERT_TRUE(waitFor([] { return windowIs(600, 600); }));
  // Past the follow-up: the user drags the window to another size.
  std::this_thread::sleep_for(std::chrono::milliseconds(1600));
  glutReshapeWindow(420, 380);
  EXPECT_TRUE(waitFor([] { return windowIs(420, 380); }));
  gltest::pumpEvents();
  EXPECT_TRUE(windowIs(420, 380));
}
