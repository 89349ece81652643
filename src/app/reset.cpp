// reset(): the start values of every record of the system.
//
// The order matters: the seed comes first so that the drifters restart
// from it, and the panel is rebuilt last so that every widget shows a
// freshly reset value.
#include "app/reset.h"

#include <GL/gl.h>

#include <cstdint>

#include "core/frame_state.h"
#include "core/start_options.h"
#include "input/mouse.h"
#include "overlay/text_renderer.h"
#include "panel/panel_contents.h"
#include "scene/camera.h"
#include "settings/controls.h"
#include "settings/drifter.h"
#include "settings/look.h"
#include "settings/random.h"

namespace {
void restartDrifters() {
  moveDrifter.initChannels(3);
  rotateDrifter.initChannels(3);
  mainDrifter.initChannels(5);

  // The light orbits with this channel: a steady 0.01 phase units a second.
  mainDrifter.seekingFlags[0] = 1;
  mainDrifter.velocities[0] = 0.01f;
  mainDrifter.heldFlags[0] = 1;
}
}  // namespace

void reset() {
  seedRandom(static_cast<uint32_t>(frameClock.elapsedMs));
  glClearColor(0, 0, 0, 1);

  // The look comes from the start look: the defaults, or what the command
  // line chose. The frame-rate line is kept as the command line set it.
  look = startLook;
  controls = Controls{};
  controls.fpsClockOn = startOptions.fps ? 1 : 0;
  // Meant full screen again; a --window window is left as it is.
  windowState.fullScreen = 1;
  pointer.leftButtonDown = 0;

  camera = Camera{};
  camera.fov = static_cast<float>(look.fovDegrees);

  restartDrifters();
  updateCursor();

  textRenderer.alphaTestOn = 1;
  textRenderer.blendOn = 1;

  buildPanel();
}
