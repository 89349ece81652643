// The order of the scene: stars, the light placed on its orbit and loaded,
// the animated flare texture stepped, the flower (which draws the flare
// first), and during the first ten seconds the flying title. It reaches
// into the scene, the textures, the panel's light levels and the text
// overlay, so it composes from above them.
//
// Writes: lightRig's angle, position and levels, flareSprite's animation
// timer, and textRenderer.rememberText around the title.
#include "app/draw_scene.h"

#include <cmath>
#include <cstdint>

#include "app/frame_rules.h"
#include "app/overlay_projection.h"
#include "core/frame_state.h"
#include "core/start_options.h"
#include "core/window_geometry.h"
#include "overlay/text_renderer.h"
#include "scene/flower.h"
#include "scene/light.h"
#include "scene/star_field.h"
#include "settings/drifter.h"
#include "settings/look.h"
#include "textures/flare_texture.h"
#include "textures/texture_table.h"

namespace {
constexpr float kTitleSeconds = 10.0f;
constexpr float kTitleSize = 60.0f;
constexpr double kLightOrbitRadius = 2.0;
}  // namespace

void drawScene() {
  if (look.starsOn) {
    cubeField.draw();
    ballField.draw();
  }

  // The raw phase, not an oscillator value: the held channel turns at a
  // constant rate, so the light circles at a constant speed.
  const float angle = lightRig.lightAngle = 25 * mainDrifter.phases[0];
  lightRig.position[0] = kLightOrbitRadius * std::cos(static_cast<double>(angle));
  lightRig.position[1] = 0;
  lightRig.position[2] = kLightOrbitRadius * std::sin(static_cast<double>(angle));
  lightRig.ambient = look.ambientLevel;
  lightRig.diffuse = look.diffuseLevel;
  lightRig.specular = look.specularLevel;
  lightRig.reflective = look.reflectiveLevel;

  // Paused or not, the flare keeps turning.
  if (advanceAnimationTimer(flareSprite.animationTimer, frameClock.frameDelta)) {
    animateFlareTexture(textureTable.flareTexture);
  }

  lightRig.apply(0, static_cast<float>(lightRig.position[0]),
                 static_cast<float>(lightRig.position[1]), static_cast<float>(lightRig.position[2]),
                 1.0f);
  drawFlower();

  if (frameClock.elapsedSeconds < kTitleSeconds && showsTitle(startOptions)) {
    beginOverlay();
    // The title must not become the message line.
    textRenderer.rememberText = 0;
    const WindowGeometry g = currentWindowGeometry();
    const TitlePlacement title =
        titlePlacement(frameClock.elapsedSeconds, g.logicalWidth, g.logicalHeight);
    textRenderer.drawText("Orvel", static_cast<int16_t>(title.x), static_cast<int16_t>(title.y),
                          kTitleSize);
    textRenderer.rememberText = 1;
  }
}
