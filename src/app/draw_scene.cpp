// The order of the scene: stars, the light placed on its orbit and loaded,
// the animated flare texture stepped, the flower (which draws the flare
// first), and during the first ten seconds the flying title. It reaches
// into the scene, the textures, the panel's light levels and the text
// overlay, so it composes from above them.
//
// Writes: lightAngle, animationTimer, lightRig's position and levels, and
// textRenderer.rememberText around the title.
#include "app/draw_scene.h"

#include <cmath>
#include <cstdint>

#include "app/frame.h"
#include "core/frame_state.h"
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
