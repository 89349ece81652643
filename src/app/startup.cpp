// The start-up sequence, in the one order that makes the set-up's
// pictures the same on every run: the textures and star fields draw from
// the random generator before the first reset seeds it from the clock.
//
// Writes: the one-time OpenGL state, textureTable (through appendTexture),
// textRenderer.fontTexture, ballField, cubeField, flareSprite.texture, and
// what the start options change after the first reset.
#include "app/startup.h"

#include <GL/gl.h>

#include "app/reset.h"
#include "app/trails.h"
#include "core/frame_state.h"
#include "core/start_options.h"
#include "core/window.h"
#include "input/mouse.h"
#include "overlay/text_renderer.h"
#include "scene/light.h"
#include "scene/star_field.h"
#include "settings/look.h"
#include "textures/texture_table.h"

void createStartUpAssets() {
  createTextures();
  buildStarFields();
  flareSprite.texture = textureTable.flareTexture;
}

void initialise() {
  frameClock.elapsedMs = windowClockMs();

  // Lighting and blending state that holds for the whole run; each drawing
  // routine enables only what it needs.
  glEnable(GL_COLOR_MATERIAL);
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);
  glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, 50);
  glShadeModel(GL_SMOOTH);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glAlphaFunc(GL_GREATER, 0.0f);

  // Fog stays disabled until the flower enables it; the frame driver
  // replaces start and end every frame while fog is on.
  const GLfloat fogColour[4] = {0, 0, 0, 1};
  glFogi(GL_FOG_MODE, GL_LINEAR);
  glFogfv(GL_FOG_COLOR, fogColour);
  glFogf(GL_FOG_START, 0.1f);
  glFogf(GL_FOG_END, 10.0f);
  glFogf(GL_FOG_DENSITY, 0.1f);
  glHint(GL_FOG_HINT, GL_NICEST);

  appendTexture(loadBmpTexture("font1.bmp", -1, 0, 0, 128));
  textRenderer.fontTexture = textureTable.textureNames[0];

  createStartUpAssets();
  // The first reset gives the start look and the frame-rate line as the
  // command line chose them, and so does every later one.
  reset();
  // The window is a start choice only: reset never touches the window, so
  // a later reset brings back the full-screen flag as always.
  if (startOptions.window) {
    windowState.fullScreen = 0;
    updateCursor();
  }

  // A screensaver reads no keys, so the hint would only be noise; and a
  // moved pointer could wake the screen it is saving.
  if (startOptions.given == GivenWindow::Own) {
    textRenderer.showMessage("Press ? key for Help Screen");
    warpWindowPointer(450, 350);
  }
}

void shutdown() {
  ballField.destroy();
  cubeField.destroy();
  if (textureTable.textureCount != 0) {
    glDeleteTextures(textureTable.textureCount, textureTable.textureNames);
  }
  trailsDestroy();
}
