// The camera.
//
// Automatic mode looks down on the flower from 45 degrees and wanders by the
// camera drifters; while paused it keeps its last values, and since those
// drifters stand still too, the view resumes smoothly. Manual mode turns by
// the pointer offsets every frame, paused or not, and warps the pointer back
// to the centre once after each mouse event. Any other mode changes nothing
// but still applies the transform.
//
// Writes: camera (pitch, heading, roll, x, y, z) and warpPending (clears it).
#include "scene/camera.h"

#include <GL/gl.h>

#include "core/frame_state.h"
#include "core/window.h"
#include "settings/controls.h"
#include "settings/drifter.h"
#include "settings/look.h"

namespace {
constexpr double kDegreesPerPixel = 0.1;
}  // namespace

void applyCamera() {
  Camera& c = camera;
  if (controls.cameraMode == 0 && controls.paused == 0) {
    c.pitch = 45;
    c.heading = rotateDrifter.oscillator(1, 2, 400, -200);
    c.roll = 0;
    c.x = moveDrifter.oscillator(0, 20, 0.2f, -0.1f);
    c.y = moveDrifter.oscillator(1, 20, 0.2f, -0.1f);
    c.z = moveDrifter.oscillator(2, 20, 0.2f, -0.1f);
  }
  if (controls.cameraMode == 1) {
    if (pointer.warpPending) {
      pointer.warpPending = 0;
      warpWindowPointer(kPointerCentreX, kPointerCentreY);
    }
    // No limits: turning on past 360 degrees keeps counting.
    c.pitch = static_cast<float>(c.pitch + pointer.pointerDY * kDegreesPerPixel);
    c.heading = static_cast<float>(c.heading + pointer.pointerDX * kDegreesPerPixel);
  }

  // A scene point is turned by the heading, tilted by the pitch, rolled,
  // then shifted.
  glTranslatef(-c.x, -c.y, -c.z);
  glRotatef(c.roll, 0, 0, 1);
  glRotatef(c.pitch, 1, 0, 0);
  glRotatef(c.heading, 0, 1, 0);
}
