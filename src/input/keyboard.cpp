// Character keys, as a table: each row names its keys, an action and the
// message it leaves. Toggles and multiplicative steps are rows of data;
// the keys with a rule of their own have an action each.
//
// Writes: the look, the controls (camera mode, selectors, the values the
// keys only report, pause and exit), camera.fov and the session (help,
// panel, letterbox cycle, one-time clear). Everything runs in GLUT's
// callback, between frames.
#include "input/keyboard.h"

#include <cstdlib>
#include <cstring>

#include "core/frame_state.h"
#include "core/window.h"
#include "input/input_rules.h"
#include "input/mouse.h"
#include "overlay/message.h"
#include "scene/camera.h"
#include "settings/controls.h"
#include "settings/look.h"

namespace {
constexpr double kQuickExitSeconds = 5.0;  // puts the exit fade past its end

void toggle(const KeyCommand& row, unsigned char, Outcome& out) {
  *row.flag = !*row.flag;
  if (row.message != nullptr) showText(out, *row.flag ? row.message : row.offMessage);
}

// A step of the look stops at the end of its member's range; a control's
// value has only the float's.
void step(const KeyCommand& row, unsigned char, Outcome& out) {
  *row.value = scaled(*row.value, row.factor);
  holdInLookRange(look, *row.value);
  showFloat(out, row.message, *row.value);
}

// Exit keys: the first starts the fade, a second one ends it at once. The
// flag, not the start time, says whether an exit is under way: any time,
// 0 included, can be a start time.
void requestExit(const KeyCommand&, unsigned char, Outcome&) {
  if (!controls.exiting) {
    controls.exiting = 1;
    controls.exitStartTime = frameClock.elapsedSeconds;
  } else {
    controls.exitStartTime = static_cast<float>(frameClock.elapsedSeconds - kQuickExitSeconds);
  }
  session.helpShown = 0;
}

// The camera's field of view stops where the look's whole degrees do.
void stepFov(const KeyCommand& row, unsigned char, Outcome& out) {
  LookRange range{};
  lookRangeOf(look, &look.fovDegrees, range);
  camera.fov += static_cast<float>(row.direction);
  if (camera.fov > range.highest) camera.fov = range.highest;
  if (camera.fov < range.lowest) camera.fov = range.lowest;
  look.fovDegrees = static_cast<int>(camera.fov);
  showFloat(out, "FOV: %3.0f Degrees\n", camera.fov);
}

void stepTessellation(const KeyCommand& row, unsigned char, Outcome& out) {
  int& t = look.tessellation;
  t += row.direction;
  holdInLookRange(look, t);
  showInt(out, "Tesselation: %d\n", t);
}

void stepCameraZ(const KeyCommand& row, unsigned char, Outcome& out) {
  look.cameraZ = static_cast<float>(look.cameraZ + row.direction * kCameraZStep);
  holdInLookRange(look, look.cameraZ);
  showFloat(out, "CameraZ: %4.2f\n", look.cameraZ);
}

void toggleFullScreen(const KeyCommand&, unsigned char, Outcome&) {
  windowState.fullScreen = !windowState.fullScreen;
  if (windowState.fullScreen == 0) {
    switchToWindowed();
  } else {
    switchToFullScreen();
    session.clearNextFrame = 1;
  }
  updateCursor();
}

void stepLetterbox(const KeyCommand&, unsigned char, Outcome& out) {
  session.letterboxStep = nextLetterboxStep(session.letterboxStep, look.letterbox);
  look.letterbox = std::abs(session.letterboxStep);
  session.clearNextFrame = 1;
  showInt(out, "Letterbox: %d", look.letterbox);
}

void setImageMessage(Outcome& out) {
  if (controls.imageIndex == 0) setText(out, "No Image Options");
  if (controls.imageIndex == 1) setText(out, "Image 1/1: ");
}

// One image choice only: every press lands on 0.
void nextImage(const KeyCommand&, unsigned char, Outcome& out) {
  controls.imageIndex = controls.imageIndex < 0 ? controls.imageIndex + 1 : 0;
  setImageMessage(out);
}

void chooseImage(const KeyCommand&, unsigned char key, Outcome& out) {
  controls.imageIndex = key - '0';
  setImageMessage(out);
}

void nextOption(const KeyCommand&, unsigned char, Outcome& out) {
  controls.optionIndex = controls.optionIndex < 0 ? controls.optionIndex + 1 : 0;
  if (controls.optionIndex == 0) setText(out, "No Options");
  if (controls.optionIndex == 1) setText(out, "Option 1/1: ");
}

void askReset(const KeyCommand&, unsigned char, Outcome& out) {
  out.resetAsked = true;
  showText(out, "Reset");
  session.clearNextFrame = 1;
}

void nextCameraMode(const KeyCommand&, unsigned char, Outcome& out) {
  controls.cameraMode = (controls.cameraMode + 1) % 2;
  showText(out, controls.cameraMode == 0 ? "Camera 1: Auto"
                                         : "Camera 2: Manual Mouse/Arrow Key Control");
  updateCursor();
}

void nextPolygonMode(const KeyCommand&, unsigned char, Outcome& out) {
  int& mode = look.polygonMode;
  mode = mode == 2 ? 0 : mode + 1;
  if (mode == 0) showText(out, "PolyMode 1/3: Polygons");
  if (mode == 1) showText(out, "PolyMode 2/3: Lines");
  if (mode == 2) showText(out, "PolyMode 3/3: Points");
}

// The file is written above this layer (app/commands): only asked here.
void askKeepLook(const KeyCommand&, unsigned char, Outcome& out) {
  out.keepLookAsked = true;
}

void askPicture(const KeyCommand&, unsigned char, Outcome& out) {
  out.pictureAsked = true;
}

void togglePanel(const KeyCommand&, unsigned char, Outcome&) {
  session.panelOpen = !session.panelOpen;
  updateCursor();
}

// The selectors wrap to 0 after their last row (row.direction).
void nextIndex(const KeyCommand& row, unsigned char, Outcome& out) {
  int& index = *row.flag;
  index = index < row.direction ? index + 1 : 0;
  showInt(out, row.message, index);
}

constexpr KeyCommand toggleRow(const char* keys, int* flag, const char* on, const char* off) {
  return {keys, toggle, flag, nullptr, 0, 0, on, off};
}
constexpr KeyCommand stepRow(const char* keys, float* value, double factor, const char* format) {
  return {keys, step, nullptr, value, factor, 0, format, nullptr};
}
constexpr KeyCommand actionRow(const char* keys, KeyAction action, int direction = 0) {
  return {keys, action, nullptr, nullptr, 0, direction, nullptr, nullptr};
}
constexpr KeyCommand indexRow(const char* keys, int* index, int last, const char* format) {
  return {keys, nextIndex, index, nullptr, 0, last, format, nullptr};
}
}  // namespace

const KeyCommand kKeyCommands[] = {
    actionRow("\x1bQq", requestExit),
    toggleRow(" ", &look.blanking, nullptr, nullptr),
    stepRow("(", &controls.lightRotateSpeed, kStepDown, "Light Rotate Speed: %4.2f\n"),
    stepRow(")", &controls.lightRotateSpeed, kStepUp, "Light Rotate Speed: %4.2f\n"),
    stepRow("+", &look.universeMoveSpeed, kStepUp, "Movement Speed: %4.2f\n"),
    actionRow(",", stepFov, 1),
    stepRow("-", &look.universeRotateSpeed, kStepDown, "Rotate Speed: %4.2f\n"),
    actionRow(".", stepFov, -1),
    toggleRow("/?", &session.helpShown, nullptr, nullptr),
    actionRow("<", stepTessellation, -1),
    stepRow("=", &look.universeRotateSpeed, kStepUp, "Rotate Speed: %4.2f\n"),
    actionRow(">", stepTessellation, 1),
    toggleRow("Cc", &controls.fpsClockOn, "Frame/Second Clock On", "Frame/Second Clock Off"),
    toggleRow("Dd", &look.fogOn, "DepthCue Fog On", "DepthCue Fog Off"),
    actionRow("Ff", toggleFullScreen),
    actionRow("Ii", nextImage),
    actionRow("Ll", stepLetterbox),
    actionRow("Oo", nextOption),
    toggleRow("Pp", &controls.paused, "Pause Motion", "Continue Motion"),
    actionRow("Rr", askReset),
    toggleRow("Ss", &look.lightingOn, "SpotLights On", "SpotLights Off"),
    toggleRow("Tt", &look.texturesOn, "Textures On", "Textures Off"),
    toggleRow("Uu", &look.starsOn, "Universe On", "Universe Off"),
    actionRow("Vv", nextCameraMode),
    actionRow("Ww", nextPolygonMode),
    stepRow("[", &look.objectSize, kSizeStepDown, "Object Size: %4.2f\n"),
    stepRow("]", &look.objectSize, kSizeStepUp, "Object Size: %4.2f\n"),
    stepRow("_", &look.universeMoveSpeed, kStepDown, "Movement Speed: %4.2f\n"),
    actionRow("{", stepCameraZ, -1),
    actionRow("}", stepCameraZ, 1),
    actionRow("0123456789", chooseImage),
    actionRow("`", togglePanel),
    actionRow("kK", askKeepLook),
    actionRow("gG", askPicture),
    indexRow("B", &look.blendDstIndex, 7, "B: %d"),
    indexRow("b", &look.blendSrcIndex, 8, "b: %d"),
    indexRow("n", &look.petalTextureIndex, 8, "n: %d"),
};
const int kKeyCommandCount = sizeof kKeyCommands / sizeof kKeyCommands[0];

const KeyCommand* keyCommandFor(unsigned char key) {
  if (key == '\0') return nullptr;  // every row's keys end in one
  for (const KeyCommand& row : kKeyCommands) {
    if (std::strchr(row.keys, key) != nullptr) return &row;
  }
  return nullptr;
}

Outcome pressKey(unsigned char key) {
  Outcome out;
  session.clearNextFrame = 0;
  if (const KeyCommand* row = keyCommandFor(key)) row->action(*row, key, out);
  return out;
}
