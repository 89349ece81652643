#pragma once
// The camera: the view orientation in its automatic and manual modes. The
// order of the scene it looks at is app/draw_scene.h's.

class Camera {
 public:
  Camera() = default;
  virtual ~Camera() {}

  float fov = 0;              // field of view, degrees
  float pitch = 0;            // rotation about x, degrees
  float heading = 0;          // rotation about y, degrees
  float roll = 0;             // rotation about z, degrees (always 0)
  float x = 0, y = 0, z = 0;  // the scene is moved by (-x, -y, -z)
};

extern Camera camera;

// Moves the camera on (by mode) and multiplies its transform onto the view.
void applyCamera();
