#pragma once
// The one light circling the flower and the additive flare drawn at it.

struct Look;
class Camera;

class LightRig {
 public:
  LightRig() = default;
  virtual ~LightRig() {}

  // Loads the light (GL_LIGHT0 + lightIndex) at (x, y, z) of the current
  // modelview frame, with every colour scaled by brightness.
  void apply(int lightIndex, float x, float y, float z, float brightness);

  float lightAngle = 0;  // orbit angle, radians, set every frame
  double position[3] = {0, 0, 0};
  double ambient = 0.25;
  double diffuse = 0.5;
  double specular = 0.75;
  double reflective = 0.99;
  double spotExponent = 1.0;
  double spotCutoff = 180.0;
  float color[3] = {1, 1, 1};
  float intensity = 1.0f;
};

class FlareSprite {
 public:
  FlareSprite() = default;
  virtual ~FlareSprite() {}

  // The yellow additive billboard at the light, facing the viewer.
  void draw(float brightness, const LightRig& lightRig, const Look& look, const Camera& camera);

  unsigned int texture = 0;  // the animated flare texture (slot 3)
  float sizeFactor = 0.3f;   // half edge in units of objectSize
  float animationTimer = 0;  // seconds toward the texture's next step
};

// One textured square centred at (x, y, z), turned to face the camera.
void drawBillboard(unsigned int texture, float x, float y, float z, float halfSize,
                   const Camera& camera);

extern LightRig lightRig;
extern FlareSprite flareSprite;
