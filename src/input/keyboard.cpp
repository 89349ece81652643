// Character keys. onKeyboard carries out its own table and then always hands
// the key to onKeyboardExtra, so every key is handled by exactly one of the
// two tables or by neither. Messages go out through the text renderer at
// once; the frame driver keeps drawing them for three seconds.
//
// Writes: the Settings record, camera.fov, paused, exiting, exitStartTime,
// clearNextFrame, panelOpen, helpShown, blendSrcIndex, blendDstIndex,
// petalTextureIndex and letterboxStep. Everything runs in GLUT's callback,
// between frames.
#include "input/keyboard.h"

#include <cstdlib>

#include "app/reset.h"
#include "core/frame_state.h"
#include "core/window.h"
#include "input/input_rules.h"
#include "input/mouse.h"
#include "overlay/text_renderer.h"
#include "scene/camera.h"
#include "scene/flower.h"
#include "settings/settings.h"
#include "textures/texture_table.h"

int letterboxStep = 0;

namespace {
constexpr float kMaxFov = 179;
constexpr float kMinFov = 1;
constexpr int kMinTessellation = 3;
constexpr int kMaxTessellation = 100;
constexpr double kQuickExitSeconds = 5.0;  // puts the exit fade past its end

void showToggle(int on, const char* onText, const char* offText) {
  textRenderer.showMessage(on ? onText : offText);
}

// Exit keys: the first starts the fade, a second one ends it at once. The
// flag, not the start time, says whether an exit is under way: any time,
// 0 included, can be a start time.
void requestExit() {
  if (!exiting) {
    exiting = 1;
    exitStartTime = elapsedSeconds;
  } else {
    exitStartTime = static_cast<float>(elapsedSeconds - kQuickExitSeconds);
  }
  helpShown = 0;
}

void stepFov(float delta) {
  if (delta > 0) {
    camera.fov = camera.fov < kMaxFov ? camera.fov + delta : kMaxFov;
  } else {
    camera.fov = camera.fov > kMinFov ? camera.fov + delta : kMinFov;
  }
  settings.fovDegrees = static_cast<int>(camera.fov);
  textRenderer.showMessageFloat("FOV: %3.0f Degrees\n", camera.fov);
}

void toggleFullScreen() {
  settings.fullScreen = !settings.fullScreen;
  if (settings.fullScreen == 0) {
    switchToWindowed();
  } else {
    switchToFullScreen();
    clearNextFrame = 1;
  }
  updateCursor();
}

void stepLetterbox() {
  letterboxStep = nextLetterboxStep(letterboxStep, settings.letterbox);
  settings.letterbox = std::abs(letterboxStep);
  clearNextFrame = 1;
  textRenderer.showMessageInt("Letterbox: %d", settings.letterbox);
}

void showCameraMode() {
  textRenderer.showMessage(settings.cameraMode == 0 ? "Camera 1: Auto"
                                                    : "Camera 2: Manual Mouse/Arrow Key Control");
}

void showPolygonMode() {
  if (settings.polygonMode == 0) textRenderer.showMessage("PolyMode 1/3: Polygons");
  if (settings.polygonMode == 1) textRenderer.showMessage("PolyMode 2/3: Lines");
  if (settings.polygonMode == 2) textRenderer.showMessage("PolyMode 3/3: Points");
}

// The selectors wrap to 0 after their last row.
int nextIndex(int index, int last) {
  return index < last ? index + 1 : 0;
}
}  // namespace

void onKeyboard(unsigned char key, int, int) {
  clearNextFrame = 0;
  Settings& s = settings;
  switch (key) {
    case 27:
    case 'Q':
    case 'q':
      requestExit();
      break;
    case ' ':
      s.blanking = !s.blanking;
      break;
    case '(':
      s.lightRotateSpeed = scaled(s.lightRotateSpeed, kStepDown);
      textRenderer.showMessageFloat("Light Rotate Speed: %4.2f\n", s.lightRotateSpeed);
      break;
    case ')':
      s.lightRotateSpeed = scaled(s.lightRotateSpeed, kStepUp);
      textRenderer.showMessageFloat("Light Rotate Speed: %4.2f\n", s.lightRotateSpeed);
      break;
    case '+':
      s.universeMoveSpeed = scaled(s.universeMoveSpeed, kStepUp);
      textRenderer.showMessageFloat("Movement Speed: %4.2f\n", s.universeMoveSpeed);
      break;
    case ',':
      stepFov(1);
      break;
    case '-':
      s.universeRotateSpeed = scaled(s.universeRotateSpeed, kStepDown);
      textRenderer.showMessageFloat("Rotate Speed: %4.2f\n", s.universeRotateSpeed);
      break;
    case '.':
      stepFov(-1);
      break;
    case '/':
    case '?':
      helpShown = !helpShown;
      break;
    case '<':
      s.tessellation = s.tessellation == kMinTessellation ? kMinTessellation : s.tessellation - 1;
      textRenderer.showMessageInt("Tesselation: %d\n", s.tessellation);
      break;
    case '=':
      s.universeRotateSpeed = scaled(s.universeRotateSpeed, kStepUp);
      textRenderer.showMessageFloat("Rotate Speed: %4.2f\n", s.universeRotateSpeed);
      break;
    case '>':
      s.tessellation = s.tessellation == kMaxTessellation ? kMaxTessellation : s.tessellation + 1;
      textRenderer.showMessageInt("Tesselation: %d\n", s.tessellation);
      break;
    case 'C':
    case 'c':
      s.fpsClockOn = !s.fpsClockOn;
      showToggle(s.fpsClockOn, "Frame/Second Clock On", "Frame/Second Clock Off");
      break;
    case 'D':
    case 'd':
      s.fogOn = !s.fogOn;
      showToggle(s.fogOn, "DepthCue Fog On", "DepthCue Fog Off");
      break;
    case 'F':
    case 'f':
      toggleFullScreen();
      break;
    case 'I':
    case 'i':
      // One image choice only: every press lands on 0.
      s.imageIndex = s.imageIndex < 0 ? s.imageIndex + 1 : 0;
      showImageMessage();
      break;
    case 'L':
    case 'l':
      stepLetterbox();
      break;
    case 'O':
    case 'o':
      s.optionIndex = s.optionIndex < 0 ? s.optionIndex + 1 : 0;
      showOptionMessage();
      break;
    case 'P':
    case 'p':
      paused = !paused;
      showToggle(paused, "Pause Motion", "Continue Motion");
      break;
    case 'R':
    case 'r':
      reset();
      textRenderer.showMessage("Reset");
      clearNextFrame = 1;
      break;
    case 'S':
    case 's':
      s.lightingOn = !s.lightingOn;
      showToggle(s.lightingOn, "SpotLights On", "SpotLights Off");
      break;
    case 'T':
    case 't':
      s.texturesOn = !s.texturesOn;
      showToggle(s.texturesOn, "Textures On", "Textures Off");
      break;
    case 'U':
    case 'u':
      s.starsOn = !s.starsOn;
      showToggle(s.starsOn, "Universe On", "Universe Off");
      break;
    case 'V':
    case 'v':
      s.cameraMode = (s.cameraMode + 1) % 2;
      showCameraMode();
      updateCursor();
      break;
    case 'W':
    case 'w':
      s.polygonMode = s.polygonMode == 2 ? 0 : s.polygonMode + 1;
      showPolygonMode();
      break;
    case '[':
      s.objectSize = scaled(s.objectSize, kSizeStepDown);
      textRenderer.showMessageFloat("Object Size: %4.2f\n", s.objectSize);
      break;
    case ']':
      s.objectSize = scaled(s.objectSize, kSizeStepUp);
      textRenderer.showMessageFloat("Object Size: %4.2f\n", s.objectSize);
      break;
    case '_':
      s.universeMoveSpeed = scaled(s.universeMoveSpeed, kStepDown);
      textRenderer.showMessageFloat("Movement Speed: %4.2f\n", s.universeMoveSpeed);
      break;
    case '{':
      s.cameraZ = static_cast<float>(s.cameraZ - kCameraZStep);
      textRenderer.showMessageFloat("CameraZ: %4.2f\n", s.cameraZ);
      break;
    case '}':
      s.cameraZ = static_cast<float>(s.cameraZ + kCameraZStep);
      textRenderer.showMessageFloat("CameraZ: %4.2f\n", s.cameraZ);
      break;
    default:
      break;
  }
  onKeyboardExtra(key);
}

void onKeyboardExtra(unsigned char key) {
  if (key >= '0' && key <= '9') {
    settings.imageIndex = key - '0';
    showImageMessage();
    return;
  }
  switch (key) {
    case '`':
      panelOpen = !panelOpen;
      updateCursor();
      break;
    case 'B':
      blendDstIndex = nextIndex(blendDstIndex, 7);
      textRenderer.showMessageInt("B: %d", blendDstIndex);
      break;
    case 'b':
      blendSrcIndex = nextIndex(blendSrcIndex, 8);
      textRenderer.showMessageInt("b: %d", blendSrcIndex);
      break;
    case 'n':
      petalTextureIndex = nextIndex(petalTextureIndex, 8);
      textRenderer.showMessageInt("n: %d", petalTextureIndex);
      break;
    default:
      break;
  }
}

void showImageMessage() {
  if (settings.imageIndex == 0) textRenderer.setMessage("No Image Options");
  if (settings.imageIndex == 1) textRenderer.setMessage("Image 1/1: ");
}

void showOptionMessage() {
  if (settings.optionIndex == 0) textRenderer.setMessage("No Options");
  if (settings.optionIndex == 1) textRenderer.setMessage("Option 1/1: ");
}
