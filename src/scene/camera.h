#pragma once
// Camera and scene composition: the view orientation in its automatic and
// manual modes, and the order in which the 3-D scene is drawn each frame.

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

extern float lightAngle;      // light orbit angle, radians, per frame
extern float animationTimer;  // seconds toward the next flare-texture step

// Moves the camera on (by mode) and multiplies its transform onto the view.
void applyCamera();
// Stars, light, animated texture, flower and, early on, the flying title.
void drawScene();

// Adds delta to the animation timer; true when the flare texture is due a
// step, in which case the timer starts again from 0 (the remainder above
// the step time is dropped).
bool advanceAnimationTimer(float& timer, float delta);

// Where the flying title is drawn at a time, in drawText's coordinates
// (x from the left, y from the top to the glyphs' bottom edge).
struct TitlePlacement {
  int x;
  int y;
};
TitlePlacement titlePlacement(float seconds, int width, int height);
