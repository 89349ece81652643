// reset(): the start values of every parameter of the system.
//
// This file reaches into every subsystem on purpose: it is the one place
// that knows every start value, so it composes from app/, above them all,
// and the Settings record's own header stays free of the others. The order matters: the seed comes first so that the
// drifters restart from it, and the panel is rebuilt last so that every
// widget shows a freshly reset value.
#include "app/reset.h"

#include <GL/gl.h>

#include "core/frame_state.h"
#include "input/mouse.h"
#include "overlay/text_renderer.h"
#include "panel/panel_contents.h"
#include "scene/camera.h"
#include "scene/flower.h"
#include "settings/drifter.h"
#include "settings/random.h"
#include "settings/settings.h"
#include "textures/texture_table.h"

void reset() {
  seedRandom(static_cast<uint32_t>(elapsedMs));
  glClearColor(0, 0, 0, 1);

  Settings& s = settings;
  s.fovDegrees = 90;
  s.fullScreen = 1;
  s.letterbox = 0;
  s.tessellation = 10;
  s.starsOn = 1;
  s.blanking = 1;
  s.lightingOn = 1;
  s.texturesOn = 1;
  s.polygonMode = 0;
  s.cameraMode = 0;
  s.optionIndex = 0;
  s.imageIndex = 0;
  s.fpsClockOn = 0;
  s.fogOn = 0;
  s.universeRotateSpeed = 1.0f;
  s.universeMoveSpeed = 1.0f;
  s.cameraZ = 0.5f;
  s.objectSize = 1.0f;
  s.arrowX = 1.0f;
  s.arrowY = 1.0f;
  s.mainSpeed = 1.0f;
  s.petalFactor = 1.0f;
  s.f1f2Value = 1.0f;
  s.f3f4Value = 1.0f;
  s.f5f6Value = 1.0f;
  s.f7f8Value = 1.0f;
  s.fogDistance = 2.0f;
  s.blankingPercentage = 0.5f;
  s.lightRotateSpeed = 1.0f;

  paused = 0;
  exiting = 0;
  exitStartTime = 0;
  leftButtonDown = 0;

  camera.x = camera.y = camera.z = 0;
  camera.fov = static_cast<float>(s.fovDegrees);
  camera.pitch = camera.heading = camera.roll = 0;

  moveDrifter.initChannels(3);
  rotateDrifter.initChannels(3);
  mainDrifter.initChannels(5);

  // The light orbits with this channel: a steady 0.01 phase units a second.
  mainDrifter.seekingFlags[0] = 1;
  mainDrifter.velocities[0] = 0.01f;
  mainDrifter.heldFlags[0] = 1;

  updateCursor();

  textRenderer.alphaTestOn = 1;
  textRenderer.blendOn = 1;

  blendSrcIndex = 7;
  blendDstIndex = 6;
  petalTextureIndex = 4;

  ambientLevel = 0.2f;
  diffuseLevel = 0.5f;
  specularLevel = 0.99f;
  reflectiveLevel = 0.5f;
  shininess = 50;

  buildPanel();
}
