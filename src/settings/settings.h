#pragma once
// Settings: every parameter the user can change, in one record that all
// subsystems read and that the keys, special keys and panel write. The
// constructor leaves everything zero; reset() (app/reset.h) gives the
// start values, so a member read before the first reset reads 0.

class Settings {
 public:
  Settings() = default;
  virtual ~Settings() {}

  int fovDegrees = 0;             // whole-degree copy of the camera's fov
  int fullScreen = 0;             // the window is meant to be full-screen
  int letterbox = 0;              // bar height in 5 % steps, 0 to 6
  int tessellation = 0;           // grid steps of each petal, 3 to 100
  int starsOn = 0;                // draw the two star fields
  int blanking = 0;               // clear colour every frame; 0 gives trails
  int lightingOn = 0;             // light the flower
  int texturesOn = 0;             // texture the petals
  int polygonMode = 0;            // 0 filled, 1 lines, 2 points
  int cameraMode = 0;             // 0 automatic, 1 manual (mouse)
  int optionIndex = 0;            // option shown by the o key (always 0)
  int imageIndex = 0;             // image shown by the i key, 0 to 9
  int fpsClockOn = 0;             // show the frames-per-second line
  int fogOn = 0;                  // depth-cue fog
  float universeRotateSpeed = 0;  // speed factor of rotateDrifter
  float universeMoveSpeed = 0;    // speed factor of moveDrifter
  float cameraZ = 0;              // eye distance from the origin along +z
  float objectSize = 0;           // scale of the flower and the flare
  float arrowX = 0;               // reported by Left/Right only
  float arrowY = 0;               // petal spread factor (Up/Down)
  float mainSpeed = 0;            // speed factor of mainDrifter
  float petalFactor = 0;          // petal count / 20 (Home/End)
  float f1f2Value = 0;            // reported by F1/F2 only
  float f3f4Value = 0;            // reported by F3/F4 only
  float f5f6Value = 0;            // reported by F5/F6 only
  float f7f8Value = 0;            // reported by F7/F8 only
  float fogDistance = 0;          // fog start to fog end, 0.01 to 4
  float blankingPercentage = 0;   // trail darkening strength, 0 to 1
  float lightRotateSpeed = 0;     // reported by ( and ) only
};

extern Settings settings;
