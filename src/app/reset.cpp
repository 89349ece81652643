// reset(): the start values of every parameter of the system.
//
// This file reaches into every subsystem on purpose: it is the one place
// that knows every start value, so it composes from app/, above them all,
// and the Settings record's own header stays free of the others. The
// looks take the start look's values (app/start_settings.h), the rest
// their fixed start values. The order matters: the seed comes first so that the
// drifters restart from it, and the panel is rebuilt last so that every
// widget shows a freshly reset value.
#include "app/reset.h"

#include <GL/gl.h>

#include "app/start_settings.h"
#include "core/frame_state.h"
#include "core/start_options.h"
#include "input/mouse.h"
#include "overlay/text_renderer.h"
#include "panel/panel_contents.h"
#include "scene/camera.h"
#include "scene/flower.h"
#include "scene/petal_count.h"
#include "settings/drifter.h"
#include "settings/random.h"
#include "settings/settings.h"
#include "textures/texture_table.h"

void reset() {
  seedRandom(static_cast<uint32_t>(elapsedMs));
  glClearColor(0, 0, 0, 1);

  // The looks come from the start look: the defaults, or what the command
  // line chose. The frame-rate line is kept as the command line set it too.
  const StartLook& look = startLook;
  Settings& s = settings;
  s.fovDegrees = look.fovDegrees;
  s.fullScreen = 1;
  s.letterbox = look.letterbox;
  s.tessellation = look.tessellation;
  s.starsOn = look.starsOn;
  s.blanking = look.blanking;
  s.lightingOn = look.lightingOn;
  s.texturesOn = look.texturesOn;
  s.polygonMode = look.polygonMode;
  s.cameraMode = 0;
  s.optionIndex = 0;
  s.imageIndex = 0;
  s.fpsClockOn = startOptions.fps ? 1 : 0;
  s.fogOn = look.fogOn;
  s.universeRotateSpeed = look.universeRotateSpeed;
  s.universeMoveSpeed = look.universeMoveSpeed;
  s.cameraZ = look.cameraZ;
  s.objectSize = look.objectSize;
  s.arrowX = 1.0f;
  s.arrowY = look.arrowY;
  s.mainSpeed = look.mainSpeed;
  s.petalFactor = petalFactorFor(look.petals);
  s.f1f2Value = 1.0f;
  s.f3f4Value = 1.0f;
  s.f5f6Value = 1.0f;
  s.f7f8Value = 1.0f;
  s.fogDistance = look.fogDistance;
  s.blankingPercentage = look.blankingPercentage;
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

  blendSrcIndex = look.blendSrcIndex;
  blendDstIndex = look.blendDstIndex;
  petalTextureIndex = look.petalTextureIndex;

  ambientLevel = look.ambientLevel;
  diffuseLevel = look.diffuseLevel;
  specularLevel = look.specularLevel;
  reflectiveLevel = look.reflectiveLevel;
  shininess = look.shininess;

  buildPanel();
}
