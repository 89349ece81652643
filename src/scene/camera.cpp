// The camera and the order of the scene.
//
// Automatic mode looks down on the flower from 45 degrees and wanders by the
// camera drifters; while paused it keeps its last values, and since those
// drifters stand still too, the view resumes smoothly. Manual mode turns by
// the pointer offsets every frame, paused or not, and warps the pointer back
// to the centre once after each mouse event. Any other mode changes nothing
// but still applies the transform.
//
// Writes: camera (pitch, heading, roll, x, y, z), warpPending (clears it),
// lightAngle, animationTimer, lightRig's position and levels, and
// textRenderer.rememberText around the title.
#include "scene/camera.h"

#include <GL/freeglut.h>

#include <cmath>
#include <cstdint>

#include "app/frame.h"
#include "core/frame_state.h"
#include "platform/shell.h"
#include "input/mouse.h"
#include "overlay/text_renderer.h"
#include "panel/panel_contents.h"
#include "scene/flower.h"
#include "scene/light.h"
#include "scene/star_field.h"
#include "settings/drifter.h"
#include "settings/settings.h"
#include "textures/flare_texture.h"
#include "textures/texture_table.h"

float lightAngle = 0;
float animationTimer = 0;

namespace {
constexpr double kAnimationStepSeconds = 0.07;
constexpr float kTitleSeconds = 10.0f;
constexpr float kTitleCrossingSeconds = 8.0f;
constexpr float kTitleSize = 60.0f;
constexpr double kDegreesPerPixel = 0.1;
constexpr double kLightOrbitRadius = 2.0;
}  // namespace

bool advanceAnimationTimer(float& timer, float delta) {
  timer += delta;
  if (timer > kAnimationStepSeconds) {
    timer = 0;
    return true;
  }
  return false;
}

TitlePlacement titlePlacement(float seconds, int width, int height) {
  return {static_cast<int>(seconds / kTitleCrossingSeconds * width),
          static_cast<int>(height * 0.9)};
}

void applyCamera() {
  Camera& c = camera;
  if (settings.cameraMode == 0 && paused == 0) {
    c.pitch = 45;
    c.heading = rotateDrifter.oscillator(1, 2, 400, -200);
    c.roll = 0;
    c.x = moveDrifter.oscillator(0, 20, 0.2f, -0.1f);
    c.y = moveDrifter.oscillator(1, 20, 0.2f, -0.1f);
    c.z = moveDrifter.oscillator(2, 20, 0.2f, -0.1f);
  }
  if (settings.cameraMode == 1) {
    if (warpPending) {
      warpPending = 0;
      warpWindowPointer(kPointerCentreX, kPointerCentreY);
    }
    // No limits: turning on past 360 degrees keeps counting.
    c.pitch = static_cast<float>(c.pitch + pointerDY * kDegreesPerPixel);
    c.heading = static_cast<float>(c.heading + pointerDX * kDegreesPerPixel);
  }

  // A scene point is turned by the heading, tilted by the pitch, rolled,
  // then shifted.
  glTranslatef(-c.x, -c.y, -c.z);
  glRotatef(c.roll, 0, 0, 1);
  glRotatef(c.pitch, 1, 0, 0);
  glRotatef(c.heading, 0, 1, 0);
}

void drawScene() {
  if (settings.starsOn) {
    cubeField.draw();
    ballField.draw();
  }

  // The raw phase, not an oscillator value: the held channel turns at a
  // constant rate, so the light circles at a constant speed.
  lightAngle = 25 * mainDrifter.phases[0];
  lightRig.position[0] = kLightOrbitRadius * std::cos(static_cast<double>(lightAngle));
  lightRig.position[1] = 0;
  lightRig.position[2] = kLightOrbitRadius * std::sin(static_cast<double>(lightAngle));
  lightRig.ambient = ambientLevel;
  lightRig.diffuse = diffuseLevel;
  lightRig.specular = specularLevel;
  lightRig.reflective = reflectiveLevel;

  // Paused or not, the flare keeps turning.
  if (advanceAnimationTimer(animationTimer, frameDelta)) animateFlareTexture(flareTexture);

  lightRig.apply(0, static_cast<float>(lightRig.position[0]),
                 static_cast<float>(lightRig.position[1]), static_cast<float>(lightRig.position[2]),
                 1.0f);
  drawFlower();

  if (elapsedSeconds < kTitleSeconds) {
    beginOverlay();
    // The title must not become the message line.
    textRenderer.rememberText = 0;
    const WindowGeometry g = currentWindowGeometry();
    const TitlePlacement title = titlePlacement(elapsedSeconds, g.logicalWidth, g.logicalHeight);
    textRenderer.drawText("Orvel", static_cast<int16_t>(title.x), static_cast<int16_t>(title.y),
                          kTitleSize);
    textRenderer.rememberText = 1;
  }
}
